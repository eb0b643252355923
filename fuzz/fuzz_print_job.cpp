// The print job file as the printer programs of the common form read and check it: the input is
// one job, run through every such program up to the opening of its display (there is none here,
// so each run ends there).
#include <cstdlib>

#include "fuzz/harness.hpp"
#include "printers/core/char_sheet.hpp"
#include "printers/core/sheets.hpp"

namespace {

int chars_large(int c, char** v) { return char_sheet_main(c, v, CharSheet::large); }
int chars_medium(int c, char** v) { return char_sheet_main(c, v, CharSheet::medium); }
int chars_small(int c, char** v) { return char_sheet_main(c, v, CharSheet::small); }
int colours_large(int c, char** v) { return colour_sheet_main(c, v, true); }
int colours_small(int c, char** v) { return colour_sheet_main(c, v, false); }
int screen_large(int c, char** v) { return screen_sheet_main(c, v, true); }
int screen_small(int c, char** v) { return screen_sheet_main(c, v, false); }
int map_large(int c, char** v) { return map_sheet_main(c, v, true); }
int map_small(int c, char** v) { return map_sheet_main(c, v, false); }

int (*const kPrograms[])(int, char**) = {chars_large,  chars_medium, chars_small, colours_large,
                                          colours_small, screen_large, screen_small, obj_seq_sheet_main,
                                          panel_sheet_main, map_large, map_small};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    unsetenv("DISPLAY");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::string job = fuzz::scratch_file("job");
    static std::string program = "print", printer = "lp";
    for (auto main : kPrograms) {
        fuzz::put_file(job, data, size);
        char* argv[] = {program.data(), job.data(), printer.data(), nullptr};
        fuzz::returns([&] { main(3, argv); });
    }
    return 0;
}
