// roomdecl: writes one declaration line for each of the 50 NPC room tables npc_room001.ffo to
// npc_room050.ffo into m_npc_room_debug.decl.
#include <cstdio>
#include <string>

#include "buildtools/file_io.hpp"
#include "buildtools/room_table.hpp"
#include "common/replace_file.hpp"
#include "common/terminal_text.hpp"

namespace {

constexpr int kRooms = 50;
const char kOutput[] = "m_npc_room_debug.decl";

std::string get_before_comma(const std::string& line) { return buildtools::get_fg(line); }

void buf_copy(std::string& to, const std::string& from) { to = from; }

// Reads the n-th file of the fixed list (counted from 1) whole; false after the message.
bool open_read_fiel(int n, std::string& name, buildtools::TextLines& in)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "npc_room%03d.ffo", n);
    name = buf;
    return buildtools::read_input(name, in.text, {"roomdecl", "cannot open file [%s]\n"});
}

}  // namespace

int main(int argc, char**)
{
    // A TERM, INT or HUP that ends the run takes the temporary of an output in progress with it.
    discard_replacements_on_termination();
    if (argc != 1) {
        std::fputs(term_text("書式が違います\n"), stderr);
        return 1;
    }
    // The declarations are written only when every table has been read: a missing or damaged
    // table leaves an earlier output as it was.
    std::string text;
    for (int n = 1; n <= kRooms; ++n) {
        std::string name;
        buildtools::TextLines in;
        if (!open_read_fiel(n, name, in)) return 1;
        std::string first, second;
        buildtools::get_fg_name(name, 0, first);
        buildtools::get_fg_name(name, 1, second);
        std::string line3, line4, value3, value4;
        bool whole = buildtools::skip_header(in, 2) && buildtools::read_table_line(in, line3) &&
                     buildtools::read_table_line(in, line4);
        if (!whole) {
            std::fprintf(stderr, "roomdecl: %s: the header ends before its fourth line\n", name.c_str());
            return 1;
        }
        buf_copy(value3, get_before_comma(line3));
        buf_copy(value4, get_before_comma(line4));
        text += "decl( " + first + ", " + second + ", " + value3 + ", " + value4 + ")\n";
    }
    switch (buildtools::replace_file(kOutput, text)) {
    case buildtools::WriteResult::ok: return 0;
    case buildtools::WriteResult::not_a_file: buildtools::say_not_a_file("roomdecl", kOutput); return 1;
    // A full disk is no file that could not be opened.
    case buildtools::WriteResult::cannot_write: buildtools::say_write_failed("roomdecl", kOutput); return 1;
    case buildtools::WriteResult::cannot_open: std::fprintf(stderr, "cannot open file [%s]\n", kOutput); return 1;
    }
}
