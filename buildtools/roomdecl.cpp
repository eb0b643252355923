// roomdecl: writes one declaration line for each of the 50 NPC room tables npc_room001.ffo to
// npc_room050.ffo into m_npc_room_debug.decl.
// Compiled with an EUC-JP execution character set for its Japanese messages.
#include <cstdio>
#include <string>

#include "buildtools/file_io.hpp"
#include "buildtools/room_table.hpp"

namespace {

constexpr int kRooms = 50;
const char kOutput[] = "m_npc_room_debug.decl";

std::string get_before_comma(const std::string& line) { return buildtools::get_fg(line); }

void buf_copy(std::string& to, const std::string& from) { to = from; }

// Opens the n-th file of the fixed list (counted from 1).
FILE* open_read_fiel(int n, std::string& name)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "npc_room%03d.ffo", n);
    name = buf;
    return std::fopen(buf, "rb");
}

// Writes what has been made so far; false after the message when that fails.
bool finish(const std::string& text)
{
    if (buildtools::replace_file(kOutput, text) == buildtools::WriteResult::ok) return true;
    std::fprintf(stderr, "cannot open file [%s]\n", kOutput);
    return false;
}

}  // namespace

int main(int argc, char**)
{
    if (argc != 1) {
        std::fprintf(stderr, "書式が違います\n");
        return 1;
    }
    std::string text;
    for (int n = 1; n <= kRooms; ++n) {
        std::string name;
        FILE* in = open_read_fiel(n, name);
        if (!in) {
            std::fprintf(stderr, "cannot open file [%s]\n", name.c_str());
            finish(text);
            return 1;
        }
        std::string first, second;
        buildtools::get_fg_name(name, 0, first);
        buildtools::get_fg_name(name, 1, second);
        std::string line3, line4, value3, value4;
        bool whole = buildtools::skip_header(in, 2) && buildtools::read_table_line(in, line3) &&
                     buildtools::read_table_line(in, line4);
        std::fclose(in);
        if (!whole) {
            std::fprintf(stderr, "roomdecl: %s: the header ends before its fourth line\n", name.c_str());
            finish(text);
            return 1;
        }
        buf_copy(value3, get_before_comma(line3));
        buf_copy(value4, get_before_comma(line4));
        text += "decl( " + first + ", " + second + ", " + value3 + ", " + value4 + ")\n";
    }
    return finish(text) ? 0 : 1;
}
