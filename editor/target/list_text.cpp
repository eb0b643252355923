// Parsing of the program list, the address table and the transfer list.
#include "editor/target/list_text.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstdio>

#include "common/whole_input.hpp"
#include "editor/target/address_line.hpp"

namespace {

constexpr size_t NAME_MAX_CHARS = 99;  // a 100-byte record with its terminating zero
constexpr size_t PGLIST_NAME_MAX = 50;

// The whole word must be a decimal number from 0 to 255: "12x" fails because strtol stops before
// the end, and "256" fails on the range. `*value` is written only on success, so a refused word
// leaves the caller's field as it was.
bool to_int(const std::string& word, int* value)
{
    const char* p = word.c_str();
    char* end = nullptr;
    // strtol sets errno on overflow but never clears it, so an earlier ERANGE would otherwise
    // refuse a good number.
    errno = 0;
    long v = std::strtol(p, &end, 10);
    if (end == p || *end != '\0' || errno == ERANGE || v < 0 || v > 255) return false;
    *value = static_cast<int>(v);
    return true;
}

}  // namespace

int read_lines(const std::string& path, std::vector<std::string>& lines)
{
    // A FIFO or a device in the list's place would block the dialog or never end.
    InputResult opened;
    std::FILE* in = fopen_input(path.c_str(), opened);
    if (!in) return -1;
    // Cleared only once the file is open: a failed open leaves the caller's lines alone, while a
    // failed read returns -1 with the lines read so far.
    lines.clear();
    size_t comments = 0, others = 0;
    std::string line;
    bool open_line = false;
    // A line is kept to one character past the longest the lists take, so that it is still seen
    // as too long; no list takes more lines than are kept, nor looks at a comment.
    auto keep = [&] {
        const bool comment = !line.empty() && line[0] == '#';
        // Comments have their own count, so a long comment block cannot use up the room of the
        // data lines. Past the limit comments are dropped, whereas the loop below ends at the last
        // permitted data line.
        if (comment ? comments++ < LIST_MAX_LINES : others++ < LIST_MAX_LINES) lines.push_back(line);
        line.clear();
        open_line = false;
    };
    int c;
    while (others < LIST_MAX_LINES && (c = std::getc(in)) != EOF) {
        if (c == '\n') {
            keep();
            continue;
        }
        open_line = true;
        if (line.size() <= LIST_LINE_MAX) line += static_cast<char>(c);
    }
    // A last line without a newline still counts; text ending in a newline adds no empty line
    // after it.
    if (open_line) keep();
    const bool failed = std::ferror(in) != 0;
    std::fclose(in);
    return failed ? -1 : 0;
}

std::vector<std::string> parse_pglist(const std::vector<std::string>& lines, bool* refused)
{
    std::vector<std::string> names;
    if (refused) *refused = false;
    for (const std::string& line : lines) {
        if (names.size() == 10) break;
        if (line.empty() || line[0] == '#') continue;
        size_t i = line.find_first_not_of(" \t");
        if (i == std::string::npos) continue;
        std::string name = line.substr(i);
        // Both lengths are tested because read_lines cuts long lines: 120 blanks and a
        // 60-character name arrive as 128 characters with only 8 of the name, which would pass the
        // name test alone.
        if (line.size() > LIST_LINE_MAX || name.size() > PGLIST_NAME_MAX) {
            if (refused) *refused = true;
            continue;
        }
        names.push_back(name);
    }
    return names;
}

int parse_addtbl(const std::vector<std::string>& lines, std::vector<std::string>& table)
{
    table.clear();
    for (const std::string& line : lines) {
        if (table.size() == 513) break;
        // Blank lines are kept and count towards the 513, unlike in parse_pglist.
        if (!line.empty() && line[0] == '#') continue;
        if (line.size() > LIST_LINE_MAX) {
            table.clear();
            return -2;
        }
        table.push_back(line);
    }
    return table.size() == 513 ? 0 : -1;
}

std::string strip_extension(const std::string& name)
{
    size_t slash = name.rfind('/');
    size_t dot = name.rfind('.');
    // A dot before the last slash belongs to a directory: "a.d/file" stays whole, while
    // "a.d/file.x.y" becomes "a.d/file.x".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return name;
    return name.substr(0, dot);
}

int parse_lstfile(const std::vector<std::string>& lines, TransferListText& out)
{
    std::vector<const std::string*> body;
    for (const std::string& line : lines)
        if (line.empty() || line[0] != '#') body.push_back(&line);
    // Two header lines, then 8 groups of one mark line and 64 entries: 2 + 8 * 65 = 522. This
    // exact count keeps every `at` index below inside `body`, so it must change together with the
    // loops.
    if (body.size() != 522) return -1;
    for (const std::string* line : body)
        if (line->size() > LIST_LINE_MAX) return -2;

    // Everything is parsed into a local and moved out at the end, so on any error `out` keeps its
    // former content.
    TransferListText t;
    std::vector<std::string> w;
    // Splits one body line into the shared `w`, replacing the previous line's words. `count` is a
    // minimum; further words are ignored.
    auto fields = [&](size_t index, size_t count) {
        w.clear();
        split_words(*body[index], w);
        return w.size() >= count;
    };
    if (!fields(0, 2) || !to_int(w[0], &t.lst_flag) || !to_int(w[1], &t.lst_ext)) return -2;
    if (!fields(1, 3) || !to_int(w[1], &t.prg_flag) || !to_int(w[2], &t.prg_ext)) return -2;
    t.prg_path = strip_extension(w[0]);
    if (t.prg_path.size() > NAME_MAX_CHARS) return -2;
    size_t at = 2;
    for (int k = 0; k < 8; ++k) {
        if (!fields(at++, 1) || !to_int(w[0], &t.top_marks[k])) return -2;
        for (int p = 0; p < 64; ++p) {
            ListEntryText& e = t.entries[k][p];
            if (!fields(at++, 3) || !to_int(w[1], &e.mark) || !to_int(w[2], &e.attr)) return -2;
            // The placeholder gives an empty name, but its mark and attribute must still be valid
            // numbers.
            e.name = w[0] == "*****" ? std::string() : strip_extension(w[0]);
            if (e.name.size() > NAME_MAX_CHARS) return -2;
        }
    }
    out = std::move(t);
    return 0;
}
