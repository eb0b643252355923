// The four state backups as the editor's start-up takes them: the input is one backup, chosen
// when the harness is built (KIV_FUZZ_BACKUP 0-3: kivbak .. kivbak4), in a settings directory of
// its own, read by the start-up's own reading of the four with their defaults and bounding. The
// harness fails when a value the start-up goes on with is out of its range: by the start-up's
// own check, and by this file's, which asks the same of the values that index the editor's
// tables or go to the X server.
#include <cstring>

#include "editor/files/backup_bounds.hpp"
#include "editor/files/files_state.hpp"
#include "editor/files/state_backup.hpp"
#include "editor/target/target_state.hpp"
#include "fuzz/editor_pools.hpp"
#include "fuzz/harness.hpp"

namespace {

// The first value out of range, or null. The harness's own check is no code under test: no
// coverage of it.
__attribute__((no_sanitize("coverage"))) const char* out_of_range() {
    auto in = [](long v, long lo, long hi) { return v >= lo && v <= hi; };
    // A colour cell of a 256-cell colormap; the delay of the option screen's field.
    if (!in(optparam.fore_cell, 0, 255) || !in(optparam.back_cell, 0, 255)) return "optparam colour cell";
    if (!in(optparam.delay, 0, 9999)) return "optparam delay";
    for (const auto& path : fname_tbl)
        if (!std::memchr(path, 0, sizeof path)) return "fname_tbl without its end";
    for (const BankRecord* banks : {cgbank, scbank, plbank})
        for (int b = 0; b < kBanks; ++b) {
            const BankRecord& r = banks[b];
            if (!in(r.bitmode, 0, 2)) return "bank bit mode";
            if (!in(r.half, 0, 1) || !in(r.quarter, 0, 3)) return "bank colour half or quarter";
        }
    for (int b = 0; b < kBanks; ++b) {
        if (!in(scbank[b].charbank, 0, 3) || !in(plbank[b].charbank, 0, 3)) return "bank character bank";
        if (!in(map_pbank[b], 0, 3)) return "map_pbank";
        for (const ColorEntry& c : color_data[b].colours)
            if (c.red > 31 || c.green > 31 || c.blue > 31) return "colour component";
    }
    auto cell_ok = [](const ScreenCell* c) { return c->character <= 1023 && c->palette <= 7 && c->flip <= 3; };
    for (const ScreenCell* c : scchar)
        if (!cell_ok(c)) return "screen cell";
    for (const ScreenCell* c : plchar)
        if (!cell_ok(c)) return "panel cell";
    for (const MapCell* c : mpchar)
        if (c->column > 31 || c->row > 511) return "map cell";
    for (uint8_t v : {col_bank, objq_bank, colz_bank, objz_bank})
        if (v > 3) return "target colour or OBJ bank";
    for (uint8_t v : bankdat)
        if (v > 3) return "bankdat";
    for (uint8_t v : bankdat2)
        if (v > 3) return "bankdat2";
    return nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::editor_pools();
    // The settings directory as a fresh start finds it: this backup alone (a refused one of an
    // earlier input kept as .BAD would be there otherwise).
    fuzz::remove_tree(fuzz::settings_dir());
    static const char* const names[4] = {"kivbak", "kivbak2", "kivbak3", "kivbak4"};
    fuzz::put_file(fuzz::settings_dir() + names[KIV_FUZZ_BACKUP], data, size);
    fuzz::returns([] { read_state_backups(); });
    if (!backup_state_in_range()) fuzz::fail("backup harness: the start-up's check finds a value out of range after its bounding");
    if (const char* field = out_of_range()) fuzz::fail("backup harness: %s out of range after the bounding", field);
    return 0;
}
