// The four state backups as the editor's start-up takes them: the input is one backup, chosen
// when the harness is built (KIV_FUZZ_BACKUP 0-3: kivbak .. kivbak4), in a settings directory of
// its own, read by the start-up's own reading of the four with their defaults and bounding. The
// harness fails when a value the start-up goes on with is not what the file held where that was
// in its range, or not its default where it was not: by a table of every bounded value of the
// four files with its range and default of this file's own (not the start-up's walk, whose
// ranges it checks), against the values the file's reader alone took; and by the start-up's
// own check.
#include <cstring>
#include <string>
#include <vector>

#include "editor/cge/cge_state.hpp"
#include "editor/files/backup_bounds.hpp"
#include "editor/files/files_state.hpp"
#include "editor/files/state_backup.hpp"
#include "editor/target/target_state.hpp"
#include "fuzz/editor_pools.hpp"
#include "fuzz/harness.hpp"

namespace {

// The harness's own check is no code under test: neither coverage nor address checks of it (it
// walks every record of the pools twice an input), and no call out of it that would have them.
#define KIV_UNCHECKED __attribute__((no_sanitize("coverage", "address")))
#define KIV_UNCHECKED_INLINE KIV_UNCHECKED __attribute__((always_inline)) inline

// What the start-up keeps of a value read: the values lo-hi, or also alt_lo-alt_hi, or (bits) a
// value of which only the bits of `lo` may be set.
struct Accept {
    int64_t lo, hi, alt_lo = 1, alt_hi = 0;
    bool bits = false;
};
KIV_UNCHECKED_INLINE bool accepts(const Accept& a, int64_t x) {
    if (a.bits) return (x & ~a.lo) == 0;
    return (x >= a.lo && x <= a.hi) || (x >= a.alt_lo && x <= a.alt_hi);
}

// Every bounded value of the backups, visited in one order: first to take the values the file's
// reader left (`compare` clear), then to compare the start-up's result with them. The values of
// the other three files (and all of a refused file) are their defaults: of those only the range
// is checked.
struct Table {
    static constexpr size_t kValues = 600000, kText = 160000;  // the main backup's 521,000 and 120,000
    bool compare = false;
    int read_file = -1;  // the file whose values were taken, or -1
    int file = 0;        // the file of the values visited now
    int64_t raw[kValues];
    char raw_text[kText];
    size_t at = 0, text_at = 0;
    const char* failed = nullptr;
    int64_t failed_read = 0, failed_now = 0;

    void start(bool comparing) {
        compare = comparing;
        at = text_at = 0;
        if (!comparing) failed = nullptr;
    }
    KIV_UNCHECKED_INLINE bool taken() const { return file == read_file; }

    // A value the start-up keeps when `a` accepts what was read, else sets to `def`.
    KIV_UNCHECKED_INLINE void value(const char* what, int64_t now, const Accept& a, int64_t def) {
        if (!compare) {
            if (taken() && at < kValues) raw[at++] = now;
            return;
        }
        const int64_t read = taken() && at < kValues ? raw[at++] : now;
        const int64_t expect = accepts(a, read) ? read : def;
        if (now != expect && !failed) {
            failed = what;
            failed_read = read;
            failed_now = now;
        }
    }
    KIV_UNCHECKED_INLINE void range(const char* what, int64_t v, int64_t lo, int64_t hi, int64_t def = 0) {
        value(what, v, Accept{lo, hi}, def);
    }
    // A value of which only the bits of `allowed` may be set.
    KIV_UNCHECKED_INLINE void bits(const char* what, int64_t v, int64_t allowed, int64_t def = 0) {
        value(what, v, Accept{allowed, 0, 1, 0, true}, def);
    }
    // A text field: kept when it ends within its bytes, else ended at its last byte.
    KIV_UNCHECKED_INLINE void text(const char* what, const char* s, size_t size) {
        if (!compare) {
            if (taken() && text_at + size <= kText) std::memcpy(raw_text + (text_at += size) - size, s, size);
            return;
        }
        const char* read = s;
        if (taken() && text_at + size <= kText) read = raw_text + (text_at += size) - size;
        const bool ended = std::memchr(read, 0, size) != nullptr;
        if ((std::memcmp(s, read, size - 1) != 0 || s[size - 1] != (ended ? read[size - 1] : 0)) && !failed) {
            failed = what;
            failed_read = failed_now = 0;
        }
    }
};

// The ranges as the editor's tables and the X server take them: banks 0-3, bit modes 0-2, colour
// halves 0-1 and quarters 0-3, switches 0-1, 1,024 characters of a bank, 512 of an OBJ bank, 64
// objects, sizes 0-5, panel powers 0-5, colour cells of the upper half 128-255, the delay's field
// of four digits, 5-bit colour components, palette entries of a byte.
KIV_UNCHECKED_INLINE void colour_bank(Table& t, const char* what, const BankRecord& b) {
    // An 8-bit bank may name direct-colour table 0-7 (bit 7); which holds of the bit mode kept.
    t.value(what, b.colbank, b.bitmode == 2 ? Accept{0, 3, 0x80, 0x87} : Accept{0, 3}, 0);
}

KIV_UNCHECKED void cells(Table& t, const char* what, ScreenCell* const* c, int n) {
    for (int i = 0; i < n; ++i) {
        t.range(what, c[i]->flip, 0, 3);
        t.range(what, c[i]->priority, 0, 1);
        t.range(what, c[i]->palette, 0, 7);
        t.range(what, c[i]->character, 0, 1023);
    }
}

KIV_UNCHECKED_INLINE void steps(Table& t, const char* what, const Sequence& s) {
    for (const SeqStep& step : s.step) t.range(what, step.object, 0, 63);
}

KIV_UNCHECKED void main_backup(Table& t) {
    for (const auto& path : fname_tbl) t.text("fname_tbl", path, kSlotPath);
    for (uint8_t m : mark_flags) t.range("mark_flags", m, 0, 1);
    t.text("lst_dat name", lst_dat.name, sizeof lst_dat.name);
    t.range("lst_dat extension", lst_dat.ext, 0, 1);
    t.text("prg_dat name", prg_dat.name, sizeof prg_dat.name);
    t.range("prg_dat extension", prg_dat.ext, 0, 1);
    for (int k = 0; k < kTransferLists; ++k) {
        int n = 0;
        for (const TransferListEntry* e = fdat_top[k]; e && n < kTransferLines; e = e->next, ++n) {
            t.text("transfer-list name", e->name, sizeof e->name);
            // Bit 0 the case of the extension; in the OBJ list bit 7 the .OBX form.
            t.bits("transfer-list attribute", e->attribute, k == KIND_OBJ ? 0x81 : 0x01);
            t.range("transfer-list mark", e->mark, 0, 1);
        }
    }
    for (uint8_t m : top_marks) t.range("top_marks", m, 0, 1);
    for (const auto& line : addtbl) t.text("addtbl", line, sizeof line);
    const OptParam& o = optparam;
    t.range("optparam cursor", o.cursor, 0, 1);
    t.bits("optparam list order", o.list_order, 0x11);
    t.range("optparam back_cell", o.back_cell, 128, 255, 254);
    t.range("optparam fore_cell", o.fore_cell, 128, 255, 255);
    t.range("optparam tablet", o.tablet, 0, 1);
    t.range("optparam OBJ transmit", o.obj_transmit, 0, 1);
    t.range("optparam delay", o.delay, 0, 9999);
    for (const ColorBankData& d : color_data) {
        for (const ColorEntry& c : d.colours)
        {
            t.range("colour red", c.red, 0, 31);
            t.range("colour green", c.green, 0, 31);
            t.range("colour blue", c.blue, 0, 31);
        }
        for (const auto& row : d.palette)
            for (uint32_t v : row) t.range("palette table", v, 0, 255);
    }
    for (const BankRecord& b : cgbank) {
        t.range("cgbank bit mode", b.bitmode, 0, 2);
        colour_bank(t, "cgbank colour bank", b);
        t.range("cgbank half", b.half, 0, 1);
        t.range("cgbank quarter", b.quarter, 0, 3);
    }
    for (int k = 0; k < 2 * kBanks; ++k) {
            const BankRecord* banks = k < kBanks ? scbank : plbank;
            const BankRecord& b = banks[k % kBanks];
            t.range("cell bank bit mode", b.bitmode, 0, 2);
            t.range("cell bank character bank", b.charbank, 0, 3);
            colour_bank(t, "cell bank colour bank", b);
            t.range("cell bank half", b.half, 0, 1);
            t.range("cell bank quarter", b.quarter, 0, 3);
            t.range("cell bank character size", b.charsize, 0, 1);
            t.range("cell bank clear character", b.clrchar, 0, 1023);
            if (banks == plbank) {
                t.range("plbank panel width", b.pnl_w, 0, 5);
                t.range("plbank panel height", b.pnl_h, 0, 5);
            }
        }
    cells(t, "screen cell", scchar, kBanks * kScreenCells);
    cells(t, "panel cell", plchar, kBanks * kPanelCells);
    for (int i = 0; i < kBanks * kMapCells; ++i) {
        t.range("map cell used", mpchar[i]->used, 0, 1);
        t.range("map cell column", mpchar[i]->column, 0, 31);
        t.range("map cell row", mpchar[i]->row, 0, 511);
    }
    for (int p : map_pbank) t.range("map_pbank", p, 0, 3);
    for (int k = 0; k < kBanks * kObjObjects; ++k)
        for (const ObjPart* p : objchr[k]) {
            t.range("OBJ part flip", p->flip, 0, 3);
            t.range("OBJ part priority", p->priority, 0, 3);
            t.range("OBJ part palette", p->palette, 0, 7);
            t.range("OBJ part character", p->character, 0, 511);
        }
    for (int s = 0; s < kBanks * kSequences; ++s) steps(t, "OBJ sequence object", *seqdata[s]);
    for (const ObjBankRecord& b : objbk) {
        t.range("objbk character bank", b.charbank, 0, 3);
        t.range("objbk first name base", b.namebase1, 0, 3);
        t.range("objbk second name base", b.namebase2, 0, 3, 1);
        t.range("objbk colour bank", b.colbank, 0, 3);
        t.range("objbk colour half", b.half, 0, 1, 1);
        t.range("objbk size pair", b.sizepair, 0, 5);
        t.range("objbk V mode", b.vmode, 0, 1);
    }
    for (const Obj2BankData& d : OBJ2Data) {
        for (const Sequence& s : d.seq) steps(t, "OBJ2 sequence object", s);
        // Bit 7 shown, bits 0-3 the sequence; slot i's default shows sequence i.
        for (int i = 0; i < kSequences; ++i) t.bits("OBJ2 display byte", d.disp[i], 0x8f, 0x80 + i);
    }
    for (const Obj2BankRecord& b : obj2param) {
        t.range("obj2param character bank", b.charbank, 0, 3);
        t.range("obj2param colour bank", b.colbank, 0, 3);
        t.range("obj2param colour half", b.half, 0, 1, 1);
        t.range("obj2param size mode", b.sizemode, 0, 5);
        t.range("obj2param V mode", b.vmode, 0, 1);
    }
}

KIV_UNCHECKED void first_target(Table& t) {
    static const int kSwitches[] = {1, 16, 31, 46, 61, 107, 108, 109, 116};
    for (int at : kSwitches) t.range("zefdat switch", zefdat.b[at], 0, 1);
    t.range("zefdat fade", zefdat.b[105], 0, 15, 15);
    for (uint8_t v : bankdat) t.range("bankdat", v, 0, 3);
    t.range("col_bank", col_bank, 0, 3);
    t.range("objq_bank", objq_bank, 0, 3);
    t.range("AutoTransmitSW", AutoTransmitSW, 0, 1);
    // Bit 7 shown, bits 0-3 a number; switch i's default shows number i.
    for (int i = 0; i < 16; ++i) t.bits("OBJZEFDispSW", OBJZEFDispSW[i], 0x8f, 0x80 | i);
}

KIV_UNCHECKED void dot_masks(Table& t) {
    for (int m = 13; m < 16; ++m)
        for (uint8_t dot : DotMaskData[m]) t.range("user dot mask", dot, 0, 1);
}

KIV_UNCHECKED void second_target(Table& t) {
    static const int kSwitches[] = {1, 16, 31, 46, 63, 64, 65, 72};
    for (int at : kSwitches) t.range("zef2dat switch", zef2dat.b[at], 0, 1);
    t.range("zef2dat fade", zef2dat.b[61], 0, 15, 15);
    for (uint8_t v : bankdat2) t.range("bankdat2", v, 0, 3);
    t.range("colz_bank", colz_bank, 0, 3);
    t.range("objz_bank", objz_bank, 0, 3);
    for (const auto& name : bgchr_name) {
        t.text("bgchr_name", name, 128);
        // The extension: ".CGX" (0) or ".cgx" (7).
        t.value("bgchr_name extension", static_cast<uint8_t>(name[128]), Accept{0, 0, 7, 7}, 0);
    }
}

// A file not read holds the start-up's defaults, the same at every input: its values are
// checked at the first input that does not read it.
void every_value(Table& t) {
    void (*const sections[4])(Table&) = {main_backup, first_target, dot_masks, second_target};
    static bool defaults_checked[4];
    for (t.file = 0; t.file < 4; ++t.file)
        if (t.taken() || (t.compare && !defaults_checked[t.file])) {
            sections[t.file](t);
            if (t.compare && !t.taken()) defaults_checked[t.file] = true;
        }
}

int (*const kReaders[4])(int) = {file_bkrs, zefdat_bkrs, paintpt_bkrs, zef2dat_bkrs};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::editor_pools();
    // The settings directory as a fresh start finds it: this backup alone (a refused one of an
    // earlier input kept as .BAD would be there otherwise).
    fuzz::remove_tree(fuzz::settings_dir());
    static const char* const names[4] = {"kivbak", "kivbak2", "kivbak3", "kivbak4"};
    fuzz::put_file(fuzz::settings_dir() + names[KIV_FUZZ_BACKUP], data, size);
    // What the file held, as its reader alone takes it (the start-up reads it again as it was:
    // the reader takes only the file).
    static Table& table = *new Table;
    bool read = false;
    fuzz::returns([&] { read = kReaders[KIV_FUZZ_BACKUP](0) == 0; });
    table.read_file = read ? KIV_FUZZ_BACKUP : -1;
    table.start(false);
    every_value(table);
    fuzz::returns([] { read_state_backups(); });
    table.start(true);
    every_value(table);
    if (table.failed)
        fuzz::fail("backup harness: %s is %lld where the file held %lld", table.failed, static_cast<long long>(table.failed_now),
                   static_cast<long long>(table.failed_read));
    if (!backup_state_in_range()) fuzz::fail("backup harness: the start-up's check finds a value out of range after its bounding");
    // The FILE slots' bit modes come from the banks as bounded.
    if (KIV_FUZZ_BACKUP == 0 && read)
        for (int b = 0; b < kBanks; ++b)
            if (svbitmode[b] != cgbank[b].bitmode || svbitmode[8 + b] != scbank[b].bitmode ||
                svbitmode[20 + b] != plbank[b].bitmode)
                fuzz::fail("backup harness: the FILE slots' bit modes of bank %d are not its banks'", b);
    return 0;
}
