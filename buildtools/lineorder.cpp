// lineorder: sorts the lines of standard input by their text from a given column on
// ("+column", counted from 1) and writes them to standard output.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "buildtools/buildtools_state.hpp"
#include "buildtools/file_io.hpp"
#include "buildtools/line_reader.hpp"

size_t buildtools::offset = 0;

namespace {

using buildtools::offset;

// Byte-wise comparison (unsigned) of the texts from the column on; short lines have an empty key.
bool cmp(const std::string& a, const std::string& b)
{
    std::string_view ka = a.size() > offset ? std::string_view(a).substr(offset) : std::string_view();
    std::string_view kb = b.size() > offset ? std::string_view(b).substr(offset) : std::string_view();
    return ka < kb;
}

// All lines of `in`, each without its newline.
std::vector<std::string> sort(buildtools::TextLines& in)
{
    std::vector<std::string> lines;
    std::string line;
    while (buildtools::read_line(in, line)) {
        if (!line.empty() && line.back() == '\n') line.pop_back();
        lines.push_back(line);
    }
    std::stable_sort(lines.begin(), lines.end(), cmp);
    return lines;
}

}  // namespace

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
        offset = column > 1 ? size_t(column - 1) : 0;
    }
    // Standard input is most often a pipe; it is read whole (a directory refused, an endless
    // stream cut off at the bound) before anything is written.
    buildtools::TextLines in;
    InputResult r = read_whole_stream(0, in.text, buildtools::kMaxInputSize);
    if (!r) {
        std::fprintf(stderr, "lineorder: standard input: %s\n", r.cause().c_str());
        return 1;
    }
    std::vector<std::string> lines = sort(in);
    // Every line ends with a newline, so a last input line without one cannot run into the next.
    for (const std::string& l : lines) {
        std::fwrite(l.data(), 1, l.size(), stdout);
        std::fputc('\n', stdout);
    }
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "lineorder: cannot write standard output\n");
        return 1;
    }
    return 0;
}
