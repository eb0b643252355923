// The print files that are not jobs, chosen when the harness is built (KIV_FUZZ_PRINT_LIST):
// 0 the PRINT sub-menu's printer list KIV_prn.dat, 1 the printers' command table, looked up for
// a printer named after the input's first line, 2 the print queue's "lpq -l" lines as the
// PRINT sub-menu reads them, for a user named by the first line.
#include <cstdio>
#include <optional>
#include <string>

#include "editor/files/print_settings.hpp"
#include "editor/files/print_spooler.hpp"
#include "fuzz/harness.hpp"
#include "printers/core/printer_table.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string first = text.substr(0, text.find('\n'));
    fuzz::returns([&] {
        switch (KIV_FUZZ_PRINT_LIST) {
        case 0:
            fuzz::settings_dir();
            fuzz::put_file(printer_list_path(), data, size);
            copy_read_printers();
            break;
        case 1: {
            const std::string table = fuzz::scratch_file("printers");
            fuzz::put_file(table, data, size);
            std::optional<std::string> command;
            read_printer_table(table, first.substr(0, 40), command);
            break;
        }
        default: {
            FILE* f = fmemopen(const_cast<uint8_t*>(data), size, "r");
            if (f) {
                parse_lpq(f, first.substr(0, 40));
                std::fclose(f);
            }
            break;
        }
        }
    });
    return 0;
}
