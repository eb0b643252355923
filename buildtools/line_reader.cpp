// Line reading for the build tools: lines of any length, nothing but the line end removed.
#include "buildtools/line_reader.hpp"

namespace buildtools {

bool read_line(FILE* in, std::string& line)
{
    line.clear();
    int c;
    while ((c = std::getc(in)) != EOF) {
        line.push_back(char(c));
        if (c == '\n') return true;
    }
    return !line.empty();
}

void strip_line_end(std::string& line)
{
    if (!line.empty() && line.back() == '\n') line.pop_back();
    if (!line.empty() && line.back() == '\r') line.pop_back();
}

}  // namespace buildtools
