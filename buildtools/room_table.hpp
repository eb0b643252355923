// Reading ".ffo" room tables and writing them as initialiser text: the steps roomsplit, roomdecl
// and listinit share.
#pragma once

#include <cstdio>
#include <string>

#include "buildtools/line_reader.hpp"

namespace buildtools {

// A buffer set to zero: here, an empty string.
inline void clear_buf(std::string& buf) { buf.clear(); }

// An empty line or one that begins with a blank holds no entry.
bool is_skipped_line(const std::string& line);

// The value of an entry line: its text before the first comma when that is shorter than 50
// characters; empty without a comma or with 50 or more characters before it.
std::string get_fg(const std::string& line);

// The table name of a file's first (half 0) or second (half 1) part: "FG_NPC_RM", the three
// characters after "npc_room", and "_e" or "_2_e"; empty when the name has no "npc_room".
// False when fewer than three characters follow "npc_room".
bool get_fg_name(const std::string& file, int half, std::string& name);

// The input name up to its first "." followed by `suffix`; empty when nothing stands before the ".".
std::string change_file_name(const std::string& input, const std::string& suffix);

// Reads the next line of `in` without its line end; false at the end of the file.
bool read_table_line(TextLines& in, std::string& line);

// Reads and drops `count` header lines; false when the file ends first.
bool skip_header(TextLines& in, int count);

// One initialiser body of at most 256 entries read from `in`, appended to `out`; the opening,
// the line breaks and the closing also go to `echo` when it is given.
struct BodyResult {
    int entries = 0;
    bool saw_door = false;  // an entry with the value STR_DR0
};
BodyResult write_body(TextLines& in, const std::string& table_name, std::string& out, FILE* echo = nullptr);

// Counts the entry lines left in `in` (those a full table leaves out).
int count_remaining_entries(TextLines& in);

}  // namespace buildtools
