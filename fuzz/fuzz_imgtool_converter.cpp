// What a failing converter writes, as the image tool takes its reason from it: the tool runs a
// stand-in converter (a shell) that writes the input's two parts on its standard error and its
// standard output and then ends as the input's first byte chooses (status 0 without a result,
// 1, 127 or killed by a signal); the tool passes both on, keeps the first line of more than
// blanks and shows it, converted from the terminal's character set and cut, under its message.
#include <cstdlib>

#include "fuzz/harness.hpp"
#include "imagetool/filters.hpp"
#include "imagetool/imgtool_state.hpp"

namespace {

// The tool's users write EUC-JP in their terminals: the converters' lines come in it.
const bool eucjp_terminal = setenv("LC_ALL", "ja_JP.eucJP", 1) == 0;

// The message window's lines arrive converted; nothing draws them here.
void shown(const char*, int, bool) {}

}  // namespace

// Each input forks, and a fork costs with the memory the process holds: a quarantine of freed
// memory that grew to its default 256 MB would make every later input several times slower.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=16"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    (void)eucjp_terminal;
    imgtool_state_reset();
    imgtool_message_hook = shown;
    const std::vector<std::string_view> p = fuzz::parts(data + 1, size - 1, 2);
    static const std::string err = fuzz::scratch_file("said.err"), out = fuzz::scratch_file("said.out"),
                             result = fuzz::scratch_file("result");
    fuzz::put_file(err, p[0]);
    fuzz::put_file(out, p[1]);
    static const char* const kEnds[4] = {"0", "1", "127", "kill"};
    const std::vector<std::string> args = {
        "/bin/sh", "-c", "cat -- \"$0\" >&2; cat -- \"$1\"; [ \"$2\" = kill ] && kill -9 $$; exit \"$2\"", err, out,
        kEnds[data[0] % 4]};
    fuzz::returns([&] {
        std::vector<uint8_t> bytes;
        run_converter(args, result, kRawRgbBytes, kRawRgbBytes, bytes);
    });
    return 0;
}
