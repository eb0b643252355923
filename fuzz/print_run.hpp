// A printer program run on a job as its process runs it, from the state a fresh process has,
// its page drawn through the page target in memory and the page written handed to xwdprint's
// filter, as the printer's command would.
#pragma once

#include <cstdio>

#include "fuzz/harness.hpp"
#include "fuzz/page_memory.hpp"
#include "printers/core/mark2_job.hpp"
#include "printers/core/print_core.hpp"
#include "printers/core/print_state.hpp"
#include "printers/xwdprint/xwd_stream.hpp"

namespace fuzz {

// The job's tables and the page's colour cells as a fresh process has them: a short job leaves
// the rest of the tables as a new process has them, not as the last input left them.
inline void fresh_print_state() {
    static const FreshGlobals job(fp, fd, pr_st, coldt, CHAR, SCHR, obj, seq, PCHR, MPNL, fore, back, col_r, col_g,
                                  col_b, col_c, col_m, col_y, OBJMarkII_FileName, OBJMarkII_Color_FileName,
                                  OBJMarkII_Char0_FileName, OBJMarkII_Char1_FileName, OBJMarkII_Char2_FileName,
                                  OBJMarkII_Char3_FileName, OBJMarkII_ColorFlag, OBJMarkII_OBJSizeFlag,
                                  OBJMarkII_VModeFlag, OBJMarkII_StartNumber, OBJMarkII_EndNumber,
                                  OBJMarkII_ChrNumFlag, OBJMarkII_BorderFlag, OBJMarkII_BackFlag, OBJMarkII_RealFlag,
                                  OBJMarkII_PosFlag, OBJMarkII_TitleFlag, OBJMarkII_Mag, OBJMarkII_Char,
                                  OBJMarkII_Data, OBJMarkII_SEQ);
    job.restore();
    std::string().swap(filename);
    std::string().swap(printername);
    page_out = PageFile{};
    page_memory_reset();
}

// Runs the program's main on the job (its printer "DISPLAY": the page stays in the job's place).
// Every check of the job comes before the display opens; a run that opened it and then did not
// write the page whole, or wrote other rows than the header promised, is a fault of the sheet.
inline void print_program(int (*main)(int, char**), const uint8_t* job, size_t size) {
    fresh_print_state();
    static std::string path = scratch_file("job"), program = "print", printer = "DISPLAY";
    put_file(path, job, size);
    char* argv[] = {program.data(), path.data(), printer.data(), nullptr};
    const bool returned = returns([&] { main(3, argv); });
    if (page_memory_opened() && (!returned || page_out.rows_written() != page_out.promised_height())) {
        fail("print harness: the page has %u rows of the %u its header promised%s", page_out.rows_written(),
             page_out.promised_height(), returned ? "" : ", and the program ended");
    }
    // A page written goes on to the printer's filter, which must take it whole.
    if (page_memory_opened()) {
        FILE* page = std::fopen(path.c_str(), "rb");
        FILE* sink = std::fopen("/dev/null", "wb");
        const int status = page && sink ? xwdprint_run(page, sink, sink, Pr801Settings{}) : -1;
        const bool at_end = page && std::fgetc(page) == EOF;
        if (page) std::fclose(page);
        if (sink) std::fclose(sink);
        if (status != 0 || !at_end) fail("print harness: the printer's filter %s the page", status ? "refuses" : "leaves bytes of");
    }
}

}  // namespace fuzz
