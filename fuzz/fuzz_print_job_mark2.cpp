// The Mark II print job as print_sprites2 (even first byte) or print_sprite2_seqs (odd) reads,
// checks and prints it, the rest of the input being the job whole, or with bit 7 of the first
// byte the compact job of compact_job.hpp; the page is drawn in memory and checked as
// fuzz_print_job.cpp checks it.
#include "fuzz/compact_job.hpp"
#include "fuzz/print_run.hpp"
#include "printers/core/sheets.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    int (*const program)(int, char**) = data[0] & 1 ? obj2_seq_sheet_main : obj2_sheet_main;
    if (data[0] & fuzz::kCompactForm) {
        static std::string job;
        fuzz::expand_mark2_job(data[0] & 1, data + 1, size - 1, job);
        fuzz::print_program(program, reinterpret_cast<const uint8_t*>(job.data()), job.size());
    } else {
        fuzz::print_program(program, data + 1, size - 1);
    }
    return 0;
}
