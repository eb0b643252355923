// The four state backups as the editor's start-up reads them from the settings directory; the
// input is one backup, chosen when the harness is built (KIV_FUZZ_BACKUP 0-3: kivbak ..
// kivbak4).
#include "editor/files/files_state.hpp"
#include "editor/files/state_backup.hpp"
#include "fuzz/editor_pools.hpp"
#include "fuzz/harness.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::editor_pools();
    static const char* const names[4] = {"kivbak", "kivbak2", "kivbak3", "kivbak4"};
    const std::string path = fuzz::settings_dir() + names[KIV_FUZZ_BACKUP];
    fuzz::put_file(path, data, size);
    fuzz::returns([] {
        switch (KIV_FUZZ_BACKUP) {
        case 0:
            // A refused main backup is kept aside and the defaults are taken.
            if (file_bkrs(0) < 0) {
                kivbak_refusal();
                kivbak_keep_refused();
                default_settings();
            }
            break;
        case 1: zefdat_bkrs(0); break;
        case 2: paintpt_bkrs(0); break;
        default: zef2dat_bkrs(0); break;
        }
    });
    return 0;
}
