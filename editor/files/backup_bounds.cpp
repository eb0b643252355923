// The ranges of the values the four state backups hold, and their defaults. One walk over every
// value either only checks or also sets each out-of-range value to its default, so that the
// check and the bounding can never disagree.
#include "editor/files/backup_bounds.hpp"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "editor/cge/cge_state.hpp"
#include "editor/files/files_state.hpp"
#include "editor/obj2/obj2_state.hpp"
#include "editor/shell/shell_state.hpp"
#include "editor/target/target_state.hpp"

namespace {

// Walks over the globals that the state backups fill and checks each value against its range,
// giving Walk a default and a name for the report. Each walk_ function sets the current file and
// sends its values through the helpers; a failed check ends in note, which counts it and, given a
// report, records it. bound_backup_state walks with fixing on and then calls finish, while
// backup_state_in_range takes the same walk with fixing off. A check that depends on another
// field, as the colour bank does on the bit mode, comes after that field's own check.
enum BackupFile { kKivbak, kKivbak2, kKivbak3, kKivbak4 };

// Carries the mode and findings of one pass. An object serves a single pass, since found and seen
// are not cleared.
struct Walk {
    Walk(bool fix_values, BackupBoundReport* to) : fix(fix_values), report(to) {}
    // The report's field lists, from what the walk saw.
    void finish() {
        if (!report) return;
        for (int f = 0; f < 4; ++f)
            for (const Seen& s : seen[f]) {
                // Appends to what the report already holds, as note adds to its counts, so a
                // report meant for one run must start empty.
                std::string& line = report->fields[f];
                if (!line.empty()) line += ", ";
                line += s.what + " " + s.first;
                // The first value is already in the line, so the rest is count - 1: screen cells
                // read as 1500, 2000 and 1030 give "screen cell 1500 and 2 more".
                if (s.count > 1) line += " and " + std::to_string(s.count - 1) + " more";
            }
    }
    bool fix;
    BackupBoundReport* report;
    int file = kKivbak;
    int found = 0;
    // Each field out of range, once, with the first value read and how many there were.
    struct Seen {
        std::string what, first;
        int count;
    };
    std::vector<Seen> seen[4];

    void note(const char* what, const std::string& value) {
        // Counted with or without a report, because both entry points answer from this total.
        ++found;
        if (!report) return;
        // The walk_ function must have set file before its first check, or the finding is booked
        // under the previous backup.
        ++report->count[file];
        // Names are compared by their text, so members checked under one name share an entry, and
        // the first bad value met stands for all of them.
        for (Seen& s : seen[file])
            if (s.what == what) {
                ++s.count;
                return;
            }
        seen[file].push_back({what, value, 1});
    }
    // The caller works out ok before the call. T is deduced from both v and def, so the default
    // must have the field's exact type: a plain 0 for a byte field would not compile, hence
    // uint8_t{0} and 254u.
    template <typename T>
    void pick(T& v, bool ok, T def, const char* what) {
        if (ok) return;
        note(what, std::to_string(static_cast<int64_t>(v)));
        if (fix) v = def;
    }
    template <typename T>
    void range(T& v, int64_t lo, int64_t hi, T def, const char* what) {
        // Compares in 64 bits, so that unsigned fields keep their value: 0xffffffff in a palette
        // table entry is 4294967295 and fails the limit of 255.
        const auto x = static_cast<int64_t>(v);
        pick(v, x >= lo && x <= hi, def, what);
    }
    // A text field ends within its bytes; one that does not is ended at its last byte.
    void text(char* s, size_t size, const char* what) {
        // A zero byte anywhere in the field is enough, and what follows it is not looked at. A
        // 128-byte field without one gets its zero at byte 127 and keeps 127 characters.
        if (std::memchr(s, 0, size)) return;
        note(what, "without its end");
        if (fix) s[size - 1] = '\0';
    }
};

// The colour bank of a bank record: 0-3; an 8-bit bank may instead name direct-colour table 0-7.
void colour_bank(Walk& w, BankRecord& b, const char* what) {
    const int32_t v = b.colbank;
    // With 0x83, bit mode 2 keeps the value and bit mode 1 makes it 0. A bit mode of 5 fails 0x83
    // in both kinds of pass: fixing has already made the mode 0, and in checking 5 is still not 2.
    w.pick(b.colbank, (v >= 0 && v <= 3) || (b.bitmode == 2 && v >= 0x80 && v <= 0x87), 0, what);
}

// Members are judged one by one: a character of 1500 becomes 0 while the cell's flip, priority and
// palette stay.
void screen_cell(Walk& w, ScreenCell& c, const char* what) {
    w.range(c.flip, 0, 3, uint8_t{0}, what);
    w.range(c.priority, 0, 1, uint8_t{0}, what);
    w.range(c.palette, 0, 7, uint8_t{0}, what);
    w.range(c.character, 0, 1023, uint16_t{0}, what);
}

// Words 0-7 of a screen or panel bank record.
void cell_bank(Walk& w, BankRecord& b, const char* bits, const char* chars, const char* colours,
               const char* half, const char* quarter, const char* size, const char* clear) {
    w.range(b.bitmode, 0, 2, 0, bits);
    w.range(b.charbank, 0, 3, 0, chars);
    colour_bank(w, b, colours);
    w.range(b.half, 0, 1, 0, half);
    w.range(b.quarter, 0, 3, 0, quarter);
    w.range(b.charsize, 0, 1, 0, size);
    w.range(b.clrchar, 0, 1023, 0, clear);
}

// A bad object number becomes object 0; the step's other members are not checked here.
void sequence(Walk& w, Sequence& s, const char* what) {
    for (SeqStep& step : s.step) w.range(step.object, 0, kObjObjects - 1, uint8_t{0}, what);
}

// A switch of a parameter block, on (1) or off (0).
void block_switch(Walk& w, uint8_t& v, const char* what) { w.range(v, 0, 1, uint8_t{0}, what); }

void walk_kivbak(Walk& w) {
    w.file = kKivbak;
    for (auto& path : fname_tbl) w.text(path, kSlotPath, "fname_tbl");
    for (uint8_t& m : mark_flags) w.range(m, 0, 1, uint8_t{0}, "mark_flags");
    w.text(lst_dat.name, sizeof lst_dat.name, "lst_dat name");
    w.range(lst_dat.ext, 0, 1, uint8_t{0}, "lst_dat extension");
    w.text(prg_dat.name, sizeof prg_dat.name, "prg_dat name");
    w.range(prg_dat.ext, 0, 1, uint8_t{0}, "prg_dat extension");
    for (int k = 0; k < kTransferLists; ++k) {
        int n = 0;
        // Follows the chain to its end or for kTransferLines entries, whichever comes first. An
        // empty list has a null head and is passed over.
        for (TransferListEntry* e = fdat_top[k]; e && n < kTransferLines; e = e->next, ++n) {
            w.text(e->name, sizeof e->name, "transfer-list name");
            // The OBJ list's bit 7 chooses the .OBX file; bit 0 is the case in every list.
            const unsigned others = k == KIND_OBJ ? 0x7eu : 0xfeu;
            // 0x81 passes in the OBJ list, as 0x81 & 0x7e is 0. In another list 0x81 & 0xfe leaves
            // 0x80, and the whole attribute becomes 0, its case bit included.
            w.pick(e->attribute, (e->attribute & others) == 0, uint8_t{0}, "transfer-list attribute");
            w.range(e->mark, 0, 1, uint8_t{0}, "transfer-list mark");
        }
    }
    for (uint8_t& m : top_marks) w.range(m, 0, 1, uint8_t{0}, "top_marks");
    for (auto& line : addtbl) w.text(line, sizeof line, "addtbl");

    OptParam& o = optparam;
    w.range(o.cursor, 0, 1, uint8_t{0}, "optparam cursor");
    // Two separate bits are allowed, so 0, 1, 0x10 and 0x11 pass; a range of 0 to 0x11 would also
    // let 2 to 15 through.
    w.pick(o.list_order, (o.list_order & ~0x11) == 0, uint8_t{0}, "optparam list order");
    // A default has to pass its own check, so 0 will not do here; otherwise a second pass would
    // report the value again.
    w.range(o.back_cell, 128, 255, 254u, "optparam back_cell");
    w.range(o.fore_cell, 128, 255, 255u, "optparam fore_cell");
    w.range(o.tablet, 0, 1, uint8_t{0}, "optparam tablet");
    w.range(o.obj_transmit, 0, 1, uint8_t{0}, "optparam OBJ transmit");
    w.range(o.delay, 0, 9999, 0, "optparam delay");

    for (ColorBankData& d : color_data) {
        for (ColorEntry& c : d.colours) {
            w.range(c.red, 0, 31, uint8_t{0}, "colour");
            w.range(c.green, 0, 31, uint8_t{0}, "colour");
            w.range(c.blue, 0, 31, uint8_t{0}, "colour");
        }
        for (auto& row : d.palette)
            for (uint32_t& v : row) w.range(v, 0, 255, 0u, "palette table");
    }
    for (BankRecord& b : cgbank) {
        w.range(b.bitmode, 0, 2, 0, "cgbank bit mode");
        colour_bank(w, b, "cgbank colour bank");
        w.range(b.half, 0, 1, 0, "cgbank colour half");
        w.range(b.quarter, 0, 3, 0, "cgbank colour quarter");
    }
    for (BankRecord& b : scbank)
        cell_bank(w, b, "scbank bit mode", "scbank character bank", "scbank colour bank",
                  "scbank colour half", "scbank colour quarter", "scbank character size",
                  "scbank clear character");
    for (BankRecord& b : plbank) {
        cell_bank(w, b, "plbank bit mode", "plbank character bank", "plbank colour bank",
                  "plbank colour half", "plbank colour quarter", "plbank character size",
                  "plbank clear character");
        w.range(b.pnl_w, 0, 5, 0, "plbank panel width");
        w.range(b.pnl_h, 0, 5, 0, "plbank panel height");
    }
    for (ScreenCell* c : scchar) screen_cell(w, *c, "screen cell");
    for (ScreenCell* c : plchar) screen_cell(w, *c, "panel cell");
    for (MapCell* c : mpchar) {
        w.range(c->used, 0, 1, uint8_t{0}, "map cell");
        w.range(c->column, 0, 31, uint16_t{0}, "map cell");
        w.range(c->row, 0, 511, uint16_t{0}, "map cell");
    }
    for (int& p : map_pbank) w.range(p, 0, 3, 0, "map_pbank");
    for (int k = 0; k < kBanks * kObjObjects; ++k)
        for (ObjPart* p : objchr[k]) {
            w.range(p->flip, 0, 3, uint8_t{0}, "OBJ part");
            w.range(p->priority, 0, 3, uint8_t{0}, "OBJ part");
            w.range(p->palette, 0, 7, uint8_t{0}, "OBJ part");
            w.range(p->character, 0, 511, uint16_t{0}, "OBJ part");
        }
    for (int s = 0; s < kBanks * kSequences; ++s) sequence(w, *seqdata[s], "OBJ sequence object");
    for (ObjBankRecord& b : objbk) {
        w.range(b.charbank, 0, 3, 0, "objbk character bank");
        w.range(b.namebase1, 0, 3, 0, "objbk name base");
        // The second name base falls back to 1, not 0, so two bad values do not end on the same
        // page.
        w.range(b.namebase2, 0, 3, 1, "objbk name base");
        w.range(b.colbank, 0, 3, 0, "objbk colour bank");
        w.range(b.half, 0, 1, 1, "objbk colour half");
        w.range(b.sizepair, 0, 5, 0, "objbk size pair");
        w.range(b.vmode, 0, 1, 0, "objbk V mode");
    }
    for (Obj2BankData& d : OBJ2Data) {
        for (Sequence& s : d.seq) sequence(w, s, "OBJ2 sequence object");
        // Bits 6 to 4 must be clear and the other five are free. A bad byte at index 2 becomes
        // 0x82, its own index with bit 7 set.
        for (int i = 0; i < kSequences; ++i)
            w.pick(d.disp[i], (d.disp[i] & 0x70) == 0, static_cast<uint8_t>(0x80 + i), "OBJ2 display byte");
    }
    for (Obj2BankRecord& b : obj2param) {
        w.range(b.charbank, 0, 3, 0, "obj2param character bank");
        w.range(b.colbank, 0, 3, 0, "obj2param colour bank");
        w.range(b.half, 0, 1, 1, "obj2param colour half");
        w.range(b.sizemode, 0, 5, 0, "obj2param size mode");
        w.range(b.vmode, 0, 1, 0, "obj2param V mode");
    }
}

void walk_kivbak2(Walk& w) {
    w.file = kKivbak2;
    uint8_t* b = zefdat.b;
    for (int at : {1, 16, 31, 46, 61}) block_switch(w, b[at], "zefdat transfer switch");
    w.range(b[105], 0, 15, uint8_t{15}, "zefdat fade");
    for (int at : {107, 108, 109, 116}) block_switch(w, b[at], "zefdat switch");
    for (uint8_t& v : bankdat) w.range(v, 0, 3, uint8_t{0}, "bankdat");
    w.range(col_bank, 0, 3, uint8_t{0}, "col_bank");
    w.range(objq_bank, 0, 3, uint8_t{0}, "objq_bank");  // the OBJ bank every start begins in
    w.range(AutoTransmitSW, 0, 1, 0, "AutoTransmitSW");
    // The inverted mask covers the upper bits of the int too, so negative values and those above
    // 0x8f fail.
    for (int i = 0; i < 16; ++i)
        w.pick(OBJZEFDispSW[i], (OBJZEFDispSW[i] & ~0x8f) == 0, i | 0x80, "OBJZEFDispSW");
}

void walk_kivbak3(Walk& w) {
    w.file = kKivbak3;
    // The walk leaves masks 0 to 12 out.
    for (int m = 13; m < 16; ++m)
        for (uint8_t& dot : DotMaskData[m]) w.range(dot, 0, 1, uint8_t{0}, "user dot mask");
}

void walk_kivbak4(Walk& w) {
    w.file = kKivbak4;
    uint8_t* b = zef2dat.b;
    // Follows walk_kivbak2 with one transfer switch fewer and the later bytes 44 lower: the fade
    // moves from 105 to 61 and the last switch from 116 to 72.
    for (int at : {1, 16, 31, 46}) block_switch(w, b[at], "zef2dat transfer switch");
    w.range(b[61], 0, 15, uint8_t{15}, "zef2dat fade");
    for (int at : {63, 64, 65, 72}) block_switch(w, b[at], "zef2dat switch");
    for (uint8_t& v : bankdat2) w.range(v, 0, 3, uint8_t{0}, "bankdat2");
    w.range(colz_bank, 0, 3, uint8_t{0}, "colz_bank");
    w.range(objz_bank, 0, 3, uint8_t{0}, "objz_bank");  // the OBJ2 bank every start begins in
    for (auto& name : bgchr_name) {
        // The path in bytes 0-127, then the extension: ".CGX" (0) or ".cgx" (7) of `extn`.
        w.text(name, 128, "bgchr_name");
        // An unsigned copy, so that a byte above 127 is reported as 128 to 255 and not as a
        // negative number. The store after the check puts it back; in a checking pass that writes
        // the same byte.
        auto ext = static_cast<uint8_t>(name[128]);
        w.pick(ext, ext == 0 || ext == 7, uint8_t{0}, "bgchr_name extension");
        name[128] = static_cast<char>(ext);
    }
}

int walk(Walk& w) {
    walk_kivbak(w);
    walk_kivbak2(w);
    walk_kivbak3(w);
    walk_kivbak4(w);
    return w.found;
}

}  // namespace

// finish must come after the walk, since it turns what note gathered into text. The result counts
// values, not fields: three bad cells under one name count 3.
int bound_backup_state(BackupBoundReport* report) {
    Walk w(true, report);
    const int changed = walk(w);
    w.finish();
    return changed;
}

// Goes through every value even after a bad one, then compares the total with 0.
bool backup_state_in_range() {
    Walk w(false, nullptr);
    return walk(w) == 0;
}
