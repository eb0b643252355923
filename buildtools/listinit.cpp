// listinit: writes any ".ffo" table as one initialiser under a given name: listinit table output name.
// Compiled with an EUC-JP execution character set for its Japanese messages.
#include <cstdio>
#include <string>

#include "buildtools/file_io.hpp"
#include "buildtools/room_table.hpp"

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "書式が違います\n");
        return 1;
    }
    FILE* in = std::fopen(argv[1], "rb");
    if (!in) {
        std::fprintf(stderr, "cannot open file [%s]\n", argv[1]);
        return 1;
    }
    buildtools::skip_header(in, 5);
    std::string text;
    buildtools::write_body(in, argv[3], text, stdout);
    int left = buildtools::count_remaining_entries(in);
    std::fclose(in);
    std::fflush(stdout);
    if (buildtools::replace_file(argv[2], text) != buildtools::WriteResult::ok) {
        std::fprintf(stderr, "cannot open file [%s]\n", argv[2]);
        return 1;
    }
    if (left) {
        std::fprintf(stderr, "listinit: %s: %d entries after the 256th were left out\n", argv[1], left);
        return 1;
    }
    return 0;
}
