// Seeds of the editor's readers: its own writers of every data file, state backup, exchange
// file and the usage log, over pools filled at random in the ranges the files keep.
#include <sys/stat.h>

#include <cstdlib>

#include "editor/files/data_files.hpp"
#include "editor/files/state_backup.hpp"
#include "editor/files/tests/pool_helpers.hpp"
#include "editor/shell/settings_dir.hpp"
#include "editor/shell/usage_log.hpp"
#include "fuzz/seeds.hpp"

namespace seeds {

namespace {

// The settings directory of the seed maker's own HOME (made by its main).
std::string settings() { return settings_path(""); }

// Two pool states (bank n of each) written by `write` to a file of the extension.
Files written(int (*write)(const char*, int), const char* ext) {
    Files out;
    for (uint32_t seed : {1u, 2u}) {
        filetest::fresh_pools();
        filetest::randomise_state(seed);
        const std::string path = scratch(std::string("D") + ext);
        if (write(path.c_str(), static_cast<int>(seed)) != 0) return {};
        out.push_back(slurp(path));
    }
    return out;
}

Files backup(int (*write)(int), const char* name) {
    Files out;
    for (uint32_t seed : {4u, 5u}) {
        filetest::fresh_pools();
        filetest::randomise_state(seed);
        const std::string dir = settings();
        if (write(1) != 0) return {};
        out.push_back(slurp(dir + name));
    }
    return out;
}

}  // namespace

Files editor_cgx() {
    Files out;
    for (int mode = 0; mode < 3; ++mode) {
        filetest::fresh_pools();
        filetest::randomise_state(7 + mode);
        cgbank[0].bitmode = static_cast<uint8_t>(mode);
        const std::string path = scratch("D.CGX");
        if (cgx_write(path.c_str(), 0) != 0) return {};
        out.push_back(slurp(path));
    }
    return out;
}
Files editor_col() { return written(col_write, ".COL"); }
Files editor_scr() { return written(scr_write, ".SCR"); }
Files editor_pnl() { return written(pnl_write, ".PNL"); }
Files editor_map() { return written(map_write, ".MAP"); }
Files editor_obj() { return written(obj_write, ".OBJ"); }
Files editor_obx() { return written(obx_write, ".OBX"); }
Files editor_obz() { return written(obz_write, ".OBZ"); }
Files editor_fls() {
    return written([](const char* name, int) { return fls_write(name); }, ".FLS");
}

Files editor_kivbak() { return backup(file_bkrs, "kivbak"); }
Files editor_kivbak2() { return backup(zefdat_bkrs, "kivbak2"); }
Files editor_kivbak3() { return backup(paintpt_bkrs, "kivbak3"); }
Files editor_kivbak4() { return backup(zef2dat_bkrs, "kivbak4"); }

Files editor_exchange() {
    filetest::fresh_pools();
    filetest::randomise_state(9);
    const std::string dir = settings();
    if (img_data_save() != 0) return {};
    return {part(slurp(dir + "KIV-1.CGX")) + slurp(dir + "KIV-1.COL")};
}

Files editor_usage_log() {
    const std::string path = settings() + "kivoprf.dat";
    Files out;
    usage_log_update(path.c_str(), 1, 0, 3, 5);
    out.push_back(slurp(path) + "\x04\x02");
    usage_log_update(path.c_str(), 2, 3, 3, 5);
    usage_log_update(path.c_str(), 1, 0, 3, 6);
    usage_log_update(path.c_str(), 3, 1, 3, 6);
    out.push_back(slurp(path) + "\x05\x02");
    return out;
}

}  // namespace seeds
