// The print job file as a printer program of the common form reads, checks and prints it: the
// input's first byte chooses one of the eleven programs, the rest is the job. The page is drawn
// through the print core's page target in memory (page_memory.cpp) and written where the job
// was, as the program writes it; a page whose rows are not the height its header promised fails.
#include "fuzz/print_run.hpp"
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

// In the order of the print types 0-6 and 8-11 (type 7 has no program).
int (*const kPrograms[])(int, char**) = {chars_large,  chars_medium, chars_small, colours_large,
                                          colours_small, screen_large, screen_small, obj_seq_sheet_main,
                                          panel_sheet_main, map_large, map_small};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    fuzz::print_program(kPrograms[data[0] % (sizeof kPrograms / sizeof kPrograms[0])], data + 1, size - 1);
    return 0;
}
