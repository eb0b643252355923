// Address-table lines: the three fields after the label, as numbers or as command words.
#include "editor/target/address_line.hpp"

#include <cctype>
#include <cerrno>
#include <cstdlib>

namespace {

// Carriage return and newline do not count as blanks, so a line that still carries its line end
// fails in the third field when read as numbers.
bool is_blank(char c) { return c == ' ' || c == '\t'; }

// An empty text counts as blank too, which is how "1,,3" is refused.
bool all_blank(std::string_view s)
{
    for (char c : s)
        if (!is_blank(c)) return false;
    return true;
}

// One hexadecimal field: optional blanks, digits, optional blanks; nothing else.
bool hex_field(const std::string& text, long* value)
{
    const char* p = text.c_str();
    while (is_blank(*p)) ++p;
    // A digit first: strtol would pass over other white space and take a sign behind it.
    if (!std::isxdigit(static_cast<unsigned char>(*p))) return false;
    char* end = nullptr;
    // strtol sets errno only on failure, so an old ERANGE left here would reject a good number.
    errno = 0;
    // Base 16 also takes a "0x" prefix: "0x10" and "10" both give 16.
    long v = std::strtol(p, &end, 16);
    if (end == p || errno == ERANGE) return false;
    while (is_blank(*end)) ++end;
    // Text behind the number, as in "12 34", refuses the whole field.
    if (*end != '\0') return false;
    *value = v;
    return true;
}

}  // namespace

int address_field_texts(std::string_view line, std::string fields[3])
{
    size_t colon = line.find(':');
    if (colon == std::string_view::npos) return -2;
    std::string_view rest = line.substr(colon + 1);
    size_t i = 0;
    while (i < rest.size() && is_blank(rest[i])) ++i;
    rest = rest.substr(i);
    // From here positions count within `rest`: "a: 0,18000,200" gives c1 = 1 and c2 = 7, hence
    // "0", "18000" and "200".
    size_t c1 = rest.find(',');
    if (c1 == std::string_view::npos) return -2;
    size_t c2 = rest.find(',', c1 + 1);
    if (c2 == std::string_view::npos) return -2;
    // A third comma is optional; it ends the size field, and what follows it is ignored.
    size_t c3 = rest.find(',', c2 + 1);
    std::string_view f[3] = {rest.substr(0, c1), rest.substr(c1 + 1, c2 - c1 - 1),
                             rest.substr(c2 + 1, c3 == std::string_view::npos ? std::string_view::npos
                                                                               : c3 - c2 - 1)};
    // All three are checked before the first is stored, so the caller's fields stay unchanged on
    // -2.
    for (int k = 0; k < 3; ++k)
        if (all_blank(f[k])) return -2;
    for (int k = 0; k < 3; ++k) fields[k] = std::string(f[k]);
    return 0;
}

int address_fields(std::string_view line, long* r, long* w, long* s)
{
    std::string f[3];
    if (address_field_texts(line, f) != 0) return -2;
    // Collected here first, so that r, w and s are written together or not at all.
    long v[3];
    for (int k = 0; k < 3; ++k)
        if (!hex_field(f[k], &v[k])) return -2;
    *r = v[0];
    *w = v[1];
    *s = v[2];
    return 0;
}

void split_words(std::string_view text, std::vector<std::string>& words)
{
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && is_blank(text[i])) ++i;
        size_t start = i;
        while (i < text.size() && !is_blank(text[i])) ++i;
        // After trailing blanks `start` is already at the end, and no empty word is added.
        if (i > start) words.emplace_back(text.substr(start, i - start));
    }
}

int address_field_words(std::string_view line, std::vector<std::string>& words)
{
    std::string f[3];
    if (address_field_texts(line, f) != 0) return -2;
    // Blanks before the first field are already gone, so "-r" keeps its value attached, while the
    // other two fields may split off: "a: 0, 18000,200" gives "-r0", "-w", "18000", "-s200".
    split_words("-r" + f[0] + " -w" + f[1] + " -s" + f[2], words);
    return 0;
}
