// roomsplit: writes one ".ffo" room table as two initialiser files of up to 256 entries each.
#include <cstdio>
#include <string>

#include "buildtools/file_io.hpp"
#include "buildtools/room_table.hpp"
#include "common/replace_file.hpp"
#include "common/terminal_text.hpp"

int main(int argc, char** argv)
{
    // A TERM, INT or HUP that ends the run takes the temporary of an output in progress with it.
    discard_replacements_on_termination();
    if (argc != 2) {
        std::fputs(term_text("書式が違います\n"), stderr);
        return 1;
    }
    const std::string input = argv[1];
    buildtools::TextLines in;
    if (!buildtools::read_input(input, in.text, {"roomsplit", "cannot open file [%s]\n"})) return 1;
    std::string names[2];
    if (!buildtools::get_fg_name(input, 0, names[0]) || !buildtools::get_fg_name(input, 1, names[1])) {
        std::fprintf(stderr, "roomsplit: %s: three characters must follow \"npc_room\"\n", input.c_str());
        return 1;
    }
    buildtools::skip_header(in, 4);

    bool door = false;
    std::string out_names[2], texts[2];
    for (int half = 0; half < 2; ++half) {
        out_names[half] = buildtools::change_file_name(input, half ? "_2.c" : ".c");
        std::printf("write file [%s]\n", out_names[half].c_str());
        buildtools::BodyResult r = buildtools::write_body(in, names[half], texts[half]);
        door = door || r.saw_door;
    }
    std::fflush(stdout);
    // Both halves or neither: a second file that cannot be written leaves the first as it was.
    size_t failed = 0;
    switch (buildtools::replace_files({{out_names[0], texts[0].data(), texts[0].size()},
                                       {out_names[1], texts[1].data(), texts[1].size()}},
                                      failed)) {
    case buildtools::WriteResult::ok: break;
    case buildtools::WriteResult::not_a_file: buildtools::say_not_a_file("roomsplit", out_names[failed]); return 1;
    // A full disk is no file that could not be opened.
    case buildtools::WriteResult::cannot_write: buildtools::say_write_failed("roomsplit", out_names[failed]); return 1;
    case buildtools::WriteResult::cannot_open:
        std::fprintf(stderr, "cannot open file [%s]\n", out_names[failed].c_str());
        return 1;
    }
    int status = 0;
    int left = buildtools::count_remaining_entries(in);
    if (left) {
        std::fprintf(stderr, "roomsplit: %s: %d entries after the 512th were left out\n", input.c_str(), left);
        status = 1;
    }
    if (!door) {
        std::fputs(term_text("**************** どあない？  ****************\n"), stdout);
        status = 1;
    }
    return status;
}
