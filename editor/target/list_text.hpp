// The text of the target link's three list files, parsed without touching the editor's state:
// the program list, the address table and the transfer list.
#pragma once

#include <string>
#include <vector>

// Longest line the files may hold (the address table keeps lines in 128-byte records).
constexpr size_t LIST_LINE_MAX = 127;

// More lines than any of the lists holds, comments apart.
constexpr size_t LIST_MAX_LINES = 1024;

// Reads the lines of a regular file, newline stripped, each kept to LIST_LINE_MAX + 1
// characters (a longer line stays too long), up to LIST_MAX_LINES lines that are no comment ('#'
// first) and as many comments; the rest is not read. Returns 0, or -1 when the file cannot be
// opened, is not a regular file or cannot be read.
int read_lines(const std::string& path, std::vector<std::string>& lines);

// Up to 10 program names of at most 50 characters: '#' lines and lines empty after their leading
// blanks are skipped. A line that does not fit a name is skipped and *refused set.
std::vector<std::string> parse_pglist(const std::vector<std::string>& lines, bool* refused);

// The address-table lines: every line not beginning with '#', at most 513.
// Returns 0; -1 with fewer than 513 lines (those read are in `table`); -2 when one of them is
// longer than LIST_LINE_MAX (`table` then empty).
int parse_addtbl(const std::vector<std::string>& lines, std::vector<std::string>& table);

struct ListEntryText {
    std::string name;  // without extension; empty for "*****"
    int mark = 0;
    int attr = 0;
};

struct TransferListText {
    int lst_flag = 0, lst_ext = 0;
    std::string prg_path;  // without extension
    int prg_flag = 0, prg_ext = 0;
    int top_marks[8] = {};
    ListEntryText entries[8][64];
};

// The transfer list from its lines: exactly 522 lines not beginning with '#'.
// Returns 0; -1 for another line count; -2 for a line that is too long, lacks a field, holds a
// number that is not one, or a name that does not fit the editor's 100-byte records.
int parse_lstfile(const std::vector<std::string>& lines, TransferListText& out);

// A name with its extension cut off at the last '.' of its file part (kept whole without one).
std::string strip_extension(const std::string& name);
