// lineorder on its standard input, sorted from the column the input's first byte gives; what it
// writes must be what a plain stable sort of the lines gives (sorted, stable, every line once, the
// last one's missing newline kept only where it stays last).
#define main lineorder_main
#include "buildtools/lineorder.cpp"
#undef main

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "buildtools/tests/plain_lineorder.hpp"
#include "fuzz/harness.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    buildtools::offset = 0;  // as a fresh process has it
    const std::string in = fuzz::scratch_file("lines"), out = fuzz::scratch_file("sorted");
    fuzz::put_file(in, data + 1, size - 1);
    const int column = data[0] % 40;
    std::string args[2] = {"lineorder", "+" + std::to_string(column)};
    char* argv[] = {args[0].data(), args[1].data(), nullptr};
    int status = -1;
    // Its standard output goes to a file here, in place of the /dev/null with_streams gives.
    fuzz::with_streams(in, [&] {
        const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0 || dup2(fd, 1) < 0) std::abort();
        ::close(fd);
        fuzz::returns([&] { status = lineorder_main(2, argv); });
    });
    if (status != 0) fuzz::fail("lineorder harness: status %d", status);
    std::ostringstream got;
    got << std::ifstream(out, std::ios::binary).rdbuf();
    const std::string want =
        bttest::plain_lineorder(std::string(reinterpret_cast<const char*>(data + 1), size - 1), column > 1 ? column - 1 : 0);
    if (got.str() != want) {
        const std::string g = got.str();
        size_t at = 0;
        while (at < g.size() && at < want.size() && g[at] == want[at]) ++at;
        fuzz::fail("lineorder harness: the output (%zu bytes) differs from a plain stable sort (%zu bytes) at byte %zu",
                   g.size(), want.size(), at);
    }
    return 0;
}
