// lineorder's result the plain way, the reference of its tests and its fuzz harness: every line
// a string of its own with its newline, a stable sort of their keys (the text from the column
// on, newline included; a line shorter than the column has the empty key), and a newline after
// a last line that had none only where another line follows it.
#pragma once

#include <algorithm>
#include <string>
#include <utility>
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
    // Each line's key beside it; std::string compares its bytes as unsigned characters.
    std::vector<std::pair<std::string, size_t>> keyed;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const size_t text = line.size() - (line.back() == '\n');
        keyed.emplace_back(text > offset ? line.substr(offset) : std::string(), i);
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string out;
    for (size_t i = 0; i < keyed.size(); ++i) {
        const std::string& line = lines[keyed[i].second];
        out += line;
        if (line.back() != '\n' && i + 1 < keyed.size()) out += '\n';
    }
    return out;
}

}  // namespace bttest
