// Test helpers: the pools allocated once, filled with random values in the ranges the files
// keep, and the whole kept state dumped field by field for comparisons.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "editor/cge/cge_state.hpp"
#include "editor/files/files_state.hpp"
#include "editor/map/map_state.hpp"
#include "editor/obj2/obj2_state.hpp"
#include "editor/target/target_state.hpp"

namespace filetest {

// The flag is set only when alloc_pools returns 0, so a failed allocation is tried again on the
// next call. The defaults are applied on each of those attempts. After a success, later calls
// change nothing, so state written by an earlier test stays, unlike with fresh_pools.
inline void ensure_pools() {
    static bool done = false;
    if (!done) {
        done = alloc_pools() == 0;
        default_mode_state();
        default_settings();
    }
}

// The pools as a fresh start leaves them, whatever an earlier test put into them.
inline void fresh_pools() {
    alloc_pools();
    default_mode_state();
    default_settings();
}

// One seed gives one sequence: mt19937's output is fixed by the C++ standard, and the modulo in
// upto avoids the standard distributions, whose results differ between libraries.
struct Rand {
    std::mt19937 g;
    explicit Rand(uint32_t seed) : g(seed) {}
    // The bound is inclusive, so upto(3) computes g() % 4 and gives 0..3. n must be at least 0,
    // since -1 would divide by zero, and below the largest int, since n + 1 would overflow.
    int upto(int n) { return static_cast<int>(g() % static_cast<uint32_t>(n + 1)); }  // 0..n
    uint8_t byte() { return static_cast<uint8_t>(g()); }
    void bytes(void* p, size_t n) {
        auto* b = static_cast<uint8_t*>(p);
        for (size_t i = 0; i < n; ++i) b[i] = byte();
    }
    // A zero-padded text of 0..max printable characters.
    void text(char* field, size_t size, size_t max) {
        // Clears the whole field first, because dump_state copies these arrays in full and old
        // bytes behind a shorter text would count as differences. max has to stay below size for a
        // terminating zero to remain.
        std::fill(field, field + size, '\0');
        size_t n = static_cast<size_t>(upto(static_cast<int>(max)));
        // '!' is 33, so adding 0..93 gives 33..126, that is '!' to '~', with no spaces.
        for (size_t i = 0; i < n; ++i) field[i] = static_cast<char>('!' + upto(93));
    }
};

inline void random_bank(Rand& r, BankRecord& b, bool panel) {
    // Starts from the defaults because a bank that is not a panel never gets pnl_w and pnl_h
    // below, yet dump_bank writes them for both kinds.
    b = BankRecord{};
    b.bitmode = r.upto(2);
    b.spare = r.upto(255);
    b.charsize = r.upto(1);
    b.charbank = r.upto(3);
    b.colbank = r.upto(3);
    b.half = r.upto(1);
    b.quarter = r.upto(3);
    b.clrchar = r.upto(65535);
    if (panel) {
        b.pnl_w = r.upto(5);
        b.pnl_h = r.upto(5);
    }
}

// Every value the main and target backups keep.
inline void randomise_state(uint32_t seed) {
    // A single generator feeds everything below, so adding, removing or moving one draw changes
    // all later values for the same seed.
    Rand r(seed);
    for (Character* c : chars) r.bytes(c->dot, 64);
    for (int n = 0; n < 4; ++n) {
        for (ColorEntry& c : color_data[n].colours) {
            c.word = static_cast<uint16_t>(r.upto(0xffff));
            // Splits the word into three five-bit parts, red lowest: 0x7C1F gives red 31, green 0
            // and blue 31. Bit 15 is kept only in word.
            c.red = c.word & 31;
            c.green = (c.word >> 5) & 31;
            c.blue = (c.word >> 10) & 31;
            c.spare = 0;
        }
        for (auto& row : color_data[n].palette)
            for (uint32_t& v : row) v = static_cast<uint32_t>(r.g());
        cgbank[n] = BankRecord{};
        cgbank[n].bitmode = r.upto(2);
        cgbank[n].colbank = r.upto(3);
        cgbank[n].half = r.upto(1);
        cgbank[n].quarter = r.upto(3);
        random_bank(r, scbank[n], false);
        random_bank(r, plbank[n], true);
        map_pbank[n] = r.upto(3);
        // Elements of a braced list are evaluated left to right, so the draws land in the same
        // members with each compiler. Function arguments would not guarantee that.
        objbk[n] = {r.upto(3), r.upto(3), r.upto(3), r.upto(3), r.upto(1), r.upto(5), r.upto(1)};
        obj2param[n] = {r.upto(3), r.upto(3), r.upto(1), r.upto(5), r.upto(1)};
    }
    auto cell = [&](ScreenCell* c) {
        *c = {static_cast<uint8_t>(r.upto(3)), static_cast<uint8_t>(r.upto(1)), static_cast<uint8_t>(r.upto(7)),
              static_cast<uint8_t>(r.upto(1)), static_cast<uint16_t>(r.upto(1023))};
    };
    for (ScreenCell* c : scchar) cell(c);
    for (ScreenCell* c : plchar) cell(c);
    for (MapCell* c : mpchar)
        *c = {static_cast<uint8_t>(r.upto(1)), 0, static_cast<uint16_t>(r.upto(31)), static_cast<uint16_t>(r.upto(511))};
    // Objects of the four banks lie in one flat array, indexed by bank * kObjObjects + object.
    for (int k = 0; k < 4 * kObjObjects; ++k)
        for (ObjPart* p : objchr[k])
            *p = {r.byte(), static_cast<uint8_t>(r.upto(3)), static_cast<uint8_t>(r.upto(3)), static_cast<uint8_t>(r.upto(7)),
                  r.byte(), static_cast<int8_t>(r.byte()), static_cast<int8_t>(r.byte()), 0, static_cast<uint16_t>(r.upto(511))};
    for (int s = 0; s < 4 * kSequences; ++s) r.bytes(seqdata[s]->step, 128);
    for (Obj2BankData& d : OBJ2Data) {
        for (Obj2Object* o : d.obj) r.bytes(o, sizeof *o);
        for (Sequence& s : d.seq) r.bytes(s.step, 128);
        r.bytes(d.disp, 16);
    }
    for (auto& p : fname_tbl) r.text(p, kSlotPath, 99);
    for (uint16_t& f : file_para) f = static_cast<uint16_t>(r.upto(0xffff));
    r.bytes(mark_flags, sizeof mark_flags);
    for (ProgramRecord* p : {&prg_dat, &lst_dat}) {
        // The raw fill has to come before the text, or it would overwrite the zero-padded name
        // with arbitrary bytes.
        r.bytes(p, sizeof *p);
        r.text(p->name, sizeof p->name, 99);
    }
    // Refills the entries already linked and leaves next alone, so the lists keep their lengths.
    // An empty list takes no draws.
    for (TransferListEntry* e = nullptr; TransferListEntry* head : fdat_top)
        for (e = head; e; e = e->next) {
            r.text(e->name, sizeof e->name, 99);
            e->attribute = r.byte();
            e->mark = r.byte();
        }
    r.bytes(top_marks, sizeof top_marks);
    r.bytes(addtbl, sizeof addtbl);
    r.bytes(&optparam, sizeof optparam);
    // Only masks 13 to 15 are randomised, the same three that dump_state writes.
    for (int m = 13; m < 16; ++m) r.bytes(DotMaskData[m], 64);
    r.bytes(&zefdat, sizeof zefdat);
    r.bytes(bankdat, sizeof bankdat);
    for (int32_t& v : adofset) v = static_cast<int32_t>(r.g());
    col_bank = static_cast<uint8_t>(r.upto(3));
    objq_bank = static_cast<uint8_t>(r.upto(3));
    AutoTransmitSW = r.upto(1);
    for (int& v : OBJZEFDispSW) v = static_cast<int>(r.g());
    r.bytes(&zef2dat, sizeof zef2dat);
    r.bytes(bankdat2, sizeof bankdat2);
    for (int32_t& v : adofset2) v = static_cast<int32_t>(r.g());
    colz_bank = static_cast<uint8_t>(r.upto(3));
    objz_bank = static_cast<uint8_t>(r.upto(3));
    for (auto& n : bgchr_name) r.text(n, sizeof n, 128);
}

// Values are appended without tags or lengths, so a byte has meaning only by its position. Two
// dumps compare only if the same code wrote them in the same order.
struct Dump {
    std::vector<uint8_t> b;
    template <typename T>
    void add(const T& v) {
        // Copies the object's memory in host byte order. For a struct with padding that would
        // include the padding, which is why most records are added member by member.
        const auto* p = reinterpret_cast<const uint8_t*>(&v);
        b.insert(b.end(), p, p + sizeof v);
    }
    void add_bytes(const void* p, size_t n) {
        const auto* q = static_cast<const uint8_t*>(p);
        b.insert(b.end(), q, q + n);
    }
};

inline void dump_bank(Dump& d, const BankRecord& r) {
    // Each member is widened or kept as int32_t, so one record takes 10 * 4 = 40 bytes.
    for (int32_t v : {r.bitmode, r.charbank, r.colbank, r.half, r.quarter, r.spare, r.charsize, r.clrchar, r.pnl_w, r.pnl_h})
        d.add(v);
}

// The kept state, field by field (no padding bytes, no derived colour tables).
inline std::vector<uint8_t> dump_state() {
    Dump d;
    // An index from first_difference can be traced through this order: 130 = 2 * 64 + 2 is dot
    // byte 2 of the third character.
    for (Character* c : chars) d.add_bytes(c->dot, 64);
    for (int n = 0; n < 4; ++n) {
        for (const ColorEntry& c : color_data[n].colours) {
            d.add(c.red); d.add(c.green); d.add(c.blue); d.add(c.word);
        }
        d.add_bytes(color_data[n].palette, sizeof color_data[n].palette);
        dump_bank(d, cgbank[n]);
        dump_bank(d, scbank[n]);
        dump_bank(d, plbank[n]);
        d.add(map_pbank[n]);
        d.add(objbk[n]);
        d.add(obj2param[n]);
    }
    for (ScreenCell* c : scchar) { d.add(c->flip); d.add(c->priority); d.add(c->palette); d.add(c->set); d.add(c->character); }
    for (ScreenCell* c : plchar) { d.add(c->flip); d.add(c->priority); d.add(c->palette); d.add(c->set); d.add(c->character); }
    for (MapCell* c : mpchar) { d.add(c->used); d.add(c->row); d.add(c->column); }
    for (int k = 0; k < 4 * kObjObjects; ++k)
        for (ObjPart* p : objchr[k]) {
            d.add(p->flags); d.add(p->flip); d.add(p->priority); d.add(p->palette); d.add(p->group);
            d.add(p->y); d.add(p->x); d.add(p->character);
        }
    for (int s = 0; s < 4 * kSequences; ++s) d.add_bytes(seqdata[s]->step, 128);
    for (const Obj2BankData& b : OBJ2Data) {
        for (Obj2Object* o : b.obj) d.add_bytes(o, sizeof *o);
        d.add_bytes(b.seq, sizeof b.seq);
        d.add_bytes(b.disp, 16);
    }
    d.add_bytes(fname_tbl, sizeof fname_tbl);
    d.add_bytes(file_para, sizeof file_para);
    d.add_bytes(mark_flags, sizeof mark_flags);
    d.add_bytes(&prg_dat, sizeof prg_dat);
    d.add_bytes(&lst_dat, sizeof lst_dat);
    // Writes the contents but not the next pointers, whose addresses say nothing about the kept
    // state.
    for (TransferListEntry* head : fdat_top)
        for (TransferListEntry* e = head; e; e = e->next) {
            d.add_bytes(e->name, 100); d.add(e->attribute); d.add(e->mark);
        }
    // Only the first 8 bytes count, although randomise_state fills the whole array. bankdat and
    // bankdat2 below are likewise cut, to 9 and 8 bytes, so changes past those points do not show.
    d.add_bytes(top_marks, 8);
    d.add_bytes(addtbl, sizeof addtbl);
    d.add_bytes(&optparam, sizeof optparam);
    // Reads three masks in one run, relying on rows of 64 bytes that follow each other directly.
    d.add_bytes(DotMaskData[13], 3 * 64);
    d.add_bytes(&zefdat, sizeof zefdat);
    d.add_bytes(bankdat, 9);
    d.add_bytes(adofset, sizeof adofset);
    d.add(col_bank); d.add(objq_bank); d.add(AutoTransmitSW);
    d.add_bytes(OBJZEFDispSW, sizeof OBJZEFDispSW);
    d.add_bytes(&zef2dat, sizeof zef2dat);
    d.add_bytes(bankdat2, 8);
    d.add_bytes(adofset2, sizeof adofset2);
    d.add(colz_bank); d.add(objz_bank);
    d.add_bytes(bgchr_name, sizeof bgchr_name);
    return d.b;
}

// The first index where two dumps differ, or -1.
inline long first_difference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    // Dumps of unequal length report 0, the same result as a difference in the first byte.
    if (a.size() != b.size()) return 0;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return static_cast<long>(i);
    return -1;
}

}  // namespace filetest
