// The Mark II print job as print_sprites2 and print_sprite2_seqs read and check it, and the
// layouts of their sheets, which they compute from the job before they draw.
#include <cstdlib>

#include "fuzz/harness.hpp"
#include "printers/core/job_reader.hpp"
#include "printers/core/mark2_job.hpp"
#include "printers/core/print_state.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string job = fuzz::scratch_file("job");
    for (bool sequences : {false, true}) {
        fuzz::put_file(job, data, size);
        fuzz::returns([&] {
            filename = job;
            initial_color();
            OBJMarkII_Initial();
            OBJMarkII_Check(sequences);
            std::fclose(fp);
            fp = nullptr;
            // The fonts' widths and line heights of the printers' fonts.
            if (sequences) {
                const Mark2SeqSheet sheet = OBJMarkIISEQOutLine(OBJMarkII_Mag, 5 * 8, 8, mark2_divisor());
                mark2_seq_page_height(sheet, 19);
            } else {
                const Mark2Sheet sheet = OBJMarkIIOutLine(OBJMarkII_Mag, 18 * 6);
                mark2_page_height(sheet, 13, 19);
            }
        });
        if (fp) {
            std::fclose(fp);
            fp = nullptr;
        }
    }
    return 0;
}
