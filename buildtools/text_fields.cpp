// Word splitting and hex parsing shared by seglist and segtable.
#include "buildtools/text_fields.hpp"

namespace buildtools {

std::vector<std::string> split_words(const std::string& line)
{
    std::vector<std::string> words;
    size_t i = 0;
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    while (i < line.size()) {
        while (i < line.size() && blank(line[i])) ++i;
        size_t start = i;
        while (i < line.size() && !blank(line[i])) ++i;
        // Trailing blanks leave start at the end of the line, and this test keeps them from adding
        // an empty word; a blank line gives no words.
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

bool parse_hex32(const std::string& word, uint32_t& value)
{
    size_t i = 0;
    // A bare "0x" is too short to count as a prefix, so the loop refuses it at the 'x'.
    if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) i = 2;
    if (i >= word.size()) return false;
    uint64_t v = 0;
    for (; i < word.size(); ++i) {
        char c = word[i];
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else return false;
        v = v * 16 + uint64_t(d);
        // Checking after each digit keeps v below 2^36, so it cannot wrap however long the word
        // is; leading zeros are harmless.
        if (v > 0xFFFFFFFFull) return false;
    }
    value = uint32_t(v);
    return true;
}

}  // namespace buildtools
