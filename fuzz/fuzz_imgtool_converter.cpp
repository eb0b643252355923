// What a failing converter writes, as the image tool takes its reason from it: the tool runs a
// stand-in converter (a shell) that writes the input's two parts on its standard error and its
// standard output and then ends as the input's first byte chooses (status 0 without a result,
// 1, 127 or killed by a signal); the tool passes both on, keeps the first line of more than
// blanks and shows it, converted from the terminal's character set and cut, under its message.
// The line shown last must be that one: of the first 4,096 bytes of the standard error (or, with
// no such line there, of the standard output), control characters as blanks, blanks around it
// dropped, in UTF-8 cut to 180 bytes at a character's start.
#include <cstdlib>
#include <string>
#include <vector>

#include "common/terminal_text.hpp"
#include "common/text_convert.hpp"

#include "fuzz/harness.hpp"
#include "imagetool/filters.hpp"
#include "imagetool/imgtool_state.hpp"

namespace {

// The tool's users write EUC-JP in their terminals: the converters' lines come in it.
const bool eucjp_terminal = setenv("LC_ALL", "ja_JP.eucJP", 1) == 0;

// The message window's lines arrive converted; nothing draws them here.
std::vector<std::string> lines_shown;
void shown(const char* text, int, bool) { lines_shown.emplace_back(text); }

// The line a stream gives, or empty.
KIV_UNCHECKED std::string reason_in(std::string_view stream) {
    stream = stream.substr(0, 4096);
    size_t at = 0;
    while (at < stream.size()) {
        size_t end = stream.find('\n', at);
        if (end == std::string::npos) end = stream.size();
        std::string line(stream.substr(at, end - at));
        at = end + 1;
        for (char& c : line)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
        const size_t first = line.find_first_not_of(' ');
        if (first != std::string::npos) return line.substr(first, line.find_last_not_of(' ') + 1 - first);
    }
    return {};
}

KIV_UNCHECKED std::string reason_shown(std::string_view err, std::string_view out) {
    std::string said = reason_in(err);
    if (said.empty()) said = reason_in(out);
    if (said.empty()) return {};
    std::string utf8 = convert_text("UTF-8", terminal_charset(), said, "?");
    if (utf8.size() > 180) {
        size_t cut = 180;
        while (cut > 0 && (static_cast<unsigned char>(utf8[cut]) & 0xc0) == 0x80) --cut;
        utf8.resize(cut);
    }
    return to_eucjp(utf8.c_str());
}

}  // namespace

// Each input forks, and a fork costs with the memory the process holds: a quarantine of freed
// memory that grew to its default 256 MB would make every later input several times slower.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=16"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    (void)eucjp_terminal;
    imgtool_state_reset();
    imgtool_message_hook = shown;
    lines_shown.clear();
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
    const std::string reason = reason_shown(p[0], p[1]);
    if (lines_shown.empty() || (!reason.empty() && lines_shown.back() != reason) || lines_shown.size() > 2)
        fuzz::fail("harness: the converter's failure is not shown with its own first line");
    return 0;
}
