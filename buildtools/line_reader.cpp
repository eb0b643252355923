// Line reading for the build tools: lines of any length, nothing but the line end removed.
#include "buildtools/line_reader.hpp"

#include <algorithm>

namespace buildtools {

bool read_line(TextLines& in, std::string& line)
{
    line.clear();
    if (in.pos >= in.text.size()) return false;
    auto begin = in.text.begin() + long(in.pos);
    auto end = std::find(begin, in.text.end(), uint8_t('\n'));
    if (end != in.text.end()) ++end;
    line.assign(begin, end);
    in.pos += line.size();
    return true;
}

void strip_line_end(std::string& line)
{
    if (!line.empty() && line.back() == '\n') line.pop_back();
    if (!line.empty() && line.back() == '\r') line.pop_back();
}

}  // namespace buildtools
