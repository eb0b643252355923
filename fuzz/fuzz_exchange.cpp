// The image tool's exchange files as the editor reads them back after the tool: the input is a
// character file and a colour file (parts), written as all four banks' KIV-n.CGX and KIV-n.COL.
#include "editor/files/state_backup.hpp"
#include "fuzz/editor_pools.hpp"
#include "fuzz/harness.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::editor_pools();
    const std::vector<std::string_view> p = fuzz::parts(data, size, 2);
    const std::string dir = fuzz::settings_dir();
    for (int n = 0; n < 4; ++n) {
        fuzz::put_file(dir + "KIV-" + std::to_string(n) + ".CGX", p[0]);
        fuzz::put_file(dir + "KIV-" + std::to_string(n) + ".COL", p[1]);
    }
    fuzz::returns([] { img_data_load(); });
    return 0;
}
