// The image tool's exchange files as the editor reads them back after the tool: the input is a
// character file and a colour file (parts), written as all four banks' KIV-n.CGX and KIV-n.COL.
// A load that takes the banks must leave every colour of 5-bit components and its bank settings
// in their ranges; the banks then written for the tool again and read back must give the same
// files.
#include "editor/files/state_backup.hpp"
#include "fuzz/editor_pools.hpp"
#include "fuzz/file_bytes.hpp"
#include "fuzz/harness.hpp"

namespace {

std::string exchange_files() {
    std::string all;
    for (int n = 0; n < 4; ++n)
        for (const char* ext : {".CGX", ".COL"}) {
            all += fuzz::file_text(fuzz::settings_dir() + "KIV-" + std::to_string(n) + ext);
        }
    return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::editor_pools();
    const std::vector<std::string_view> p = fuzz::parts(data, size, 2);
    const std::string dir = fuzz::settings_dir();
    for (int n = 0; n < 4; ++n) {
        fuzz::put_file(dir + "KIV-" + std::to_string(n) + ".CGX", p[0]);
        fuzz::put_file(dir + "KIV-" + std::to_string(n) + ".COL", p[1]);
    }
    fuzz::returns([] {
        if (img_data_load() != 0) return;
        for (int b = 0; b < kBanks; ++b) {
            for (const ColorEntry& c : color_data[b].colours)
                if (c.red > 31 || c.green > 31 || c.blue > 31) fuzz::fail("harness: a colour of bank %d past 5 bits", b);
            const BankRecord& r = cgbank[b];
            if (r.bitmode < 0 || r.bitmode > 2 || r.half < 0 || r.half > 1 || r.colbank < 0 ||
                (r.colbank > 3 && !(r.bitmode == 2 && r.colbank >= 0x80 && r.colbank <= 0x87)))
                fuzz::fail("harness: bank %d's settings out of range", b);
        }
        if (img_data_save() != 0) fuzz::fail("harness: the banks taken cannot be written");
        const std::string first = exchange_files();
        if (img_data_load() != 0 || img_data_save() != 0) fuzz::fail("harness: the banks written cannot be read back");
        if (exchange_files() != first) fuzz::fail("harness: the banks written, read back and written again differ");
    });
    return 0;
}
