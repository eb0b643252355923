// The print job file as a printer program of the common form reads, checks and prints it: the
// input's first byte chooses one of the eleven programs (its low seven bits) and the form of the
// rest: the job whole, or with bit 7 the compact job of compact_job.hpp. The page is drawn
// through the print core's page target in memory (page_memory.cpp) and written where the job
// was, as the program writes it; a page whose rows are not the height its header promised fails.
#include "fuzz/compact_job.hpp"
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
const int kTypes[] = {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const size_t program = (data[0] & 0x7F) % (sizeof kPrograms / sizeof kPrograms[0]);
    if (data[0] & fuzz::kCompactForm) {
        static std::string job;
        fuzz::expand_print_job(kTypes[program], data + 1, size - 1, job);
        fuzz::print_program(kPrograms[program], reinterpret_cast<const uint8_t*>(job.data()), job.size());
    } else {
        fuzz::print_program(kPrograms[program], data + 1, size - 1);
    }
    return 0;
}
