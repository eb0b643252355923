// The shared reading and writing steps of the room-table converters.
#include "buildtools/room_table.hpp"

namespace buildtools {

namespace {
constexpr int kMaxEntries = 256;
constexpr int kEntriesPerLine = 16;
constexpr std::string::size_type kMaxValue = 50;
}  // namespace

bool is_skipped_line(const std::string& line) { return line.empty() || line[0] == ' ' || line[0] == '\t'; }

std::string get_fg(const std::string& line)
{
    // A value holds at most 49 characters; a longer text before the comma is no value.
    std::string::size_type comma = line.find(',');
    return comma == std::string::npos || comma >= kMaxValue ? std::string() : line.substr(0, comma);
}

// For "npc_room012.ffo", half 1 gives "FG_NPC_RM012_2_e". The name is cleared first, so neither
// early return leaves an old one behind.
bool get_fg_name(const std::string& file, int half, std::string& name)
{
    clear_buf(name);
    std::string::size_type at = file.find("npc_room");
    if (at == std::string::npos) return true;
    at += 8;
    if (file.size() < at + 3) return false;
    name = "FG_NPC_RM" + file.substr(at, 3) + (half ? "_2_e" : "_e");
    return true;
}

std::string change_file_name(const std::string& input, const std::string& suffix)
{
    // Without a "." find gives npos and the whole name is the stem; "a.b.ffo" gives "a".
    std::string stem = input.substr(0, input.find('.'));
    return stem.empty() ? std::string() : stem + suffix;
}

bool read_table_line(TextLines& in, std::string& line)
{
    if (!read_line(in, line)) return false;
    strip_line_end(line);
    return true;
}

bool skip_header(TextLines& in, int count)
{
    std::string line;
    for (int i = 0; i < count; ++i)
        if (!read_table_line(in, line)) return false;
    return true;
}

BodyResult write_body(TextLines& in, const std::string& table_name, std::string& out, FILE* echo)
{
    BodyResult r;
    std::string opening = "{ " + table_name + ",\n{\n";
    out += opening;
    if (echo) std::fputs(opening.c_str(), echo);
    std::string line;
    // The count is tested before the read, so a full table leaves the next line in `in` for
    // count_remaining_entries. Swapping the two would lose one entry from that count.
    while (r.entries < kMaxEntries && read_table_line(in, line)) {
        // This runs before the skip below, so a skipped line met at a multiple of 16 adds a
        // further line break.
        if (r.entries % kEntriesPerLine == 0) {
            out += "\n";
            if (echo) std::fputs("\n", echo);
        }
        if (is_skipped_line(line)) continue;
        std::string value = get_fg(line);
        if (value == "STR_DR0") r.saw_door = true;
        // An entry without a value still writes its comma and counts, so later entries keep their
        // positions.
        out += value + ",";
        ++r.entries;
    }
    out += "\n}\n},\n";
    if (echo) std::fputs("\n}\n},\n", echo);
    return r;
}

// This reads `in` to its end, so it has to come after write_body.
int count_remaining_entries(TextLines& in)
{
    int n = 0;
    std::string line;
    while (read_table_line(in, line))
        if (!is_skipped_line(line)) ++n;
    return n;
}

}  // namespace buildtools
