// The Mark II print job as print_sprites2 (even first byte) or print_sprite2_seqs (odd) reads,
// checks and prints it, the rest of the input being the job; the page is drawn in memory and
// checked as fuzz_print_job.cpp checks it.
#include "fuzz/print_run.hpp"
#include "printers/core/sheets.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    fuzz::print_program(data[0] & 1 ? obj2_seq_sheet_main : obj2_sheet_main, data + 1, size - 1);
    return 0;
}
