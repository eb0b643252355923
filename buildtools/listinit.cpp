// listinit: writes any ".ffo" table as one initialiser under a given name: listinit table output name.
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
    if (argc != 4) {
        std::fputs(term_text("書式が違います\n"), stderr);
        return 1;
    }
    buildtools::TextLines in;
    if (!buildtools::read_input(argv[1], in.text, {"listinit", "cannot open file [%s]\n"})) return 1;
    buildtools::skip_header(in, 5);
    std::string text;
    buildtools::write_body(in, argv[3], text, stdout);
    int left = buildtools::count_remaining_entries(in);
    std::fflush(stdout);
    switch (buildtools::replace_file(argv[2], text)) {
    case buildtools::WriteResult::ok: break;
    case buildtools::WriteResult::not_a_file: buildtools::say_not_a_file("listinit", argv[2]); return 1;
    // A full disk is no file that could not be opened.
    case buildtools::WriteResult::cannot_write: buildtools::say_write_failed("listinit", argv[2]); return 1;
    case buildtools::WriteResult::cannot_open: std::fprintf(stderr, "cannot open file [%s]\n", argv[2]); return 1;
    }
    if (left) {
        std::fprintf(stderr, "listinit: %s: %d entries after the 256th were left out\n", argv[1], left);
        return 1;
    }
    return 0;
}
