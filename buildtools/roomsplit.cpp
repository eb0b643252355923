// roomsplit: writes one ".ffo" room table as two initialiser files of up to 256 entries each.
// Compiled with an EUC-JP execution character set for its Japanese messages.
#include <cstdio>
#include <string>

#include "buildtools/file_io.hpp"
#include "buildtools/room_table.hpp"

namespace {

bool open_write_file(const std::string& name, const std::string& text)
{
    if (buildtools::replace_file(name, text) == buildtools::WriteResult::ok) return true;
    std::fprintf(stderr, "cannot open file [%s]\n", name.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "書式が違います\n");
        return 1;
    }
    const std::string input = argv[1];
    FILE* in = std::fopen(input.c_str(), "rb");
    if (!in) {
        std::fprintf(stderr, "cannot open file [%s]\n", input.c_str());
        return 1;
    }
    std::string names[2];
    if (!buildtools::get_fg_name(input, 0, names[0]) || !buildtools::get_fg_name(input, 1, names[1])) {
        std::fprintf(stderr, "roomsplit: %s: three characters must follow \"npc_room\"\n", input.c_str());
        std::fclose(in);
        return 1;
    }
    buildtools::skip_header(in, 4);

    bool door = false;
    int status = 0;
    for (int half = 0; half < 2; ++half) {
        std::string out_name = buildtools::change_file_name(input, half ? "_2.c" : ".c");
        std::printf("write file [%s]\n", out_name.c_str());
        std::string text;
        buildtools::BodyResult r = buildtools::write_body(in, names[half], text);
        door = door || r.saw_door;
        std::fflush(stdout);
        if (!open_write_file(out_name, text)) {
            std::fclose(in);
            return 1;
        }
    }
    int left = buildtools::count_remaining_entries(in);
    std::fclose(in);
    if (left) {
        std::fprintf(stderr, "roomsplit: %s: %d entries after the 512th were left out\n", input.c_str(), left);
        status = 1;
    }
    if (!door) {
        std::printf("**************** どあない？  ****************\n");
        status = 1;
    }
    return status;
}
