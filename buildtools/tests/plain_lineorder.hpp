// lineorder's result the plain way, the reference of its tests and its fuzz harness: every line
// a string of its own with its newline, a stable sort of their keys (the text from the column
// on, newline included; a line shorter than the column, newline counted, has the empty key), and
// a newline after a last line that had none only where another line follows it.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

namespace bttest {

inline std::string plain_lineorder(const std::string& input, size_t offset)
{
    std::vector<std::string> lines;
    for (size_t start = 0; start < input.size();) {
        const size_t nl = input.find('\n', start);
        const size_t end = nl == std::string::npos ? input.size() : nl + 1;
        lines.push_back(input.substr(start, end - start));
        start = end;
    }
    // Each line's key; std::string compares its bytes as unsigned characters.
    std::vector<std::string> keys;
    std::vector<size_t> order;
    for (const std::string& line : lines) {
        keys.push_back(line.size() > offset ? line.substr(offset) : std::string());
        order.push_back(order.size());
    }
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return keys[a] < keys[b]; });
    std::string out;
    for (size_t i = 0; i < order.size(); ++i) {
        const std::string& line = lines[order[i]];
        out += line;
        if (line.back() != '\n' && i + 1 < order.size()) out += '\n';
    }
    return out;
}

}  // namespace bttest
