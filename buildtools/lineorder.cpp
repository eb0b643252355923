// lineorder: sorts the lines of standard input by their text from a given column on
// ("+column", counted from 1) and writes them to standard output.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "buildtools/buildtools_state.hpp"
#include "buildtools/file_io.hpp"
#include "buildtools/line_sort.hpp"

size_t buildtools::offset = 0;

// The lines are kept as the offsets of their starts in the input, four bytes a line.
static_assert(buildtools::kMaxInputSize <= UINT32_MAX);

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] != '+') continue;
        char* end = nullptr;
        errno = 0;
        long column = std::strtol(argv[i] + 1, &end, 10);
        if (end == argv[i] + 1 || *end || errno == ERANGE) {
            std::fprintf(stderr, "lineorder: \"%s\" is not a column number\n", argv[i]);
            return 1;
        }
        // A column of 0 or less means the whole line.
        buildtools::offset = column > 1 ? size_t(column - 1) : 0;
    }
    // Standard input is most often a pipe; it is read whole (a directory refused, an endless
    // stream cut off at the bound) before anything is written.
    std::vector<uint8_t> input;
    InputResult r = read_whole_stream(0, input, buildtools::kMaxInputSize);
    if (!r) {
        std::fprintf(stderr, "lineorder: standard input: %s\n", r.cause().c_str());
        return 1;
    }
    const std::string_view text(reinterpret_cast<const char*>(input.data()), input.size());
    buildtools::write_sorted(text, buildtools::offset, buildtools::sort(text, buildtools::offset),
                             [](std::string_view piece) { std::fwrite(piece.data(), 1, piece.size(), stdout); });
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "lineorder: cannot write standard output\n");
        return 1;
    }
    return 0;
}
