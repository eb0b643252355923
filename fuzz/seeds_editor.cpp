// Seeds of the editor's readers: its own writers of every data file, state backup, exchange
// file and the usage log, over pools filled at random in the ranges the files keep; each file in
// every form its reader takes (the older screen and object layouts, a main backup without its
// trailer, files cut where a reader's parts end) and with the values its reader bounds at the
// ends of their ranges and just past them.
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "editor/files/data_files.hpp"
#include "editor/files/file_info.hpp"
#include "editor/files/state_backup.hpp"
#include "editor/files/tests/pool_helpers.hpp"
#include "editor/shell/settings_dir.hpp"
#include "editor/shell/usage_log.hpp"
#include "fuzz/seeds.hpp"

namespace seeds {

namespace {

// The settings directory of the seed maker's own HOME (made by its main).
std::string settings() { return settings_path(""); }

// Which edge of its range edge_state gives each value: the upper end, one past it, or the
// lower side (one below the lower end where the value can go lower, else the largest value its
// bytes hold).
enum Edge { kAtEnd, kPastEnd, kBelow };

template <typename T>
void edge(T& v, Edge e, int64_t lo, int64_t hi) {
    const int64_t below = lo > int64_t{std::numeric_limits<T>::min()} ? lo - 1 : int64_t{std::numeric_limits<T>::max()};
    v = static_cast<T>(e == kAtEnd ? hi : e == kPastEnd ? hi + 1 : below);
}

// A value checked by its bits: the largest accepted pattern, the next one, another refused one.
template <typename T>
void edge_bits(T& v, Edge e, int64_t at, int64_t past, int64_t below) {
    v = static_cast<T>(e == kAtEnd ? at : e == kPastEnd ? past : below);
}

// A text field: full to its last byte but one (its end in that byte), full without an end, empty.
void edge_text(char* s, size_t size, Edge e) {
    std::memset(s, 0, size);
    if (e != kBelow) std::memset(s, 'E', e == kAtEnd ? size - 1 : size);
}

void edge_bank(BankRecord& b, Edge e, bool cells, bool panel) {
    edge(b.bitmode, e, 0, 2);
    // 0-3, or for an 8-bit bank (the upper end's bit mode) direct-colour tables 0x80-0x87.
    edge_bits(b.colbank, e, 0x87, 0x88, 4);
    edge(b.half, e, 0, 1);
    edge(b.quarter, e, 0, 3);
    if (!cells) return;
    edge(b.charbank, e, 0, 3);
    edge(b.charsize, e, 0, 1);
    edge(b.clrchar, e, 0, 1023);
    if (!panel) return;
    edge(b.pnl_w, e, 0, 5);
    edge(b.pnl_h, e, 0, 5);
}

// Every value the four backups (and the data files' settings) hold that the start-up bounds, at
// the edge `e` of its range.
void edge_state(Edge e) {
    for (uint8_t& m : mark_flags) edge(m, e, 0, 1);
    for (ProgramRecord* p : {&lst_dat, &prg_dat}) {
        edge_text(p->name, sizeof p->name, e);
        edge(p->ext, e, 0, 1);
    }
    for (int k = 0; k < kTransferLists; ++k)
        for (TransferListEntry* t = fdat_top[k]; t; t = t->next) {
            edge_text(t->name, sizeof t->name, e);
            // Bit 0 is the case; the OBJ list's bit 7 its .OBX file, a bit no other list has.
            edge_bits(t->attribute, e, k == KIND_OBJ ? 0x81 : 0x01, 0x02, k == KIND_OBJ ? 0xff : 0x80);
            edge(t->mark, e, 0, 1);
        }
    for (uint8_t& m : top_marks) edge(m, e, 0, 1);
    for (auto& line : addtbl) edge_text(line, sizeof line, e);
    OptParam& o = optparam;
    edge(o.cursor, e, 0, 1);
    edge_bits(o.list_order, e, 0x11, 0x12, 0xff);
    edge(o.back_cell, e, 128, 255);
    edge(o.fore_cell, e, 128, 255);
    edge(o.tablet, e, 0, 1);
    edge(o.obj_transmit, e, 0, 1);
    edge(o.delay, e, 0, 9999);
    for (ColorBankData& d : color_data)
        for (auto& row : d.palette)
            for (uint32_t& v : row) edge(v, e, 0, 255);
    for (int n = 0; n < 4; ++n) {
        edge_bank(cgbank[n], e, false, false);
        edge_bank(scbank[n], e, true, false);
        edge_bank(plbank[n], e, true, true);
        edge(map_pbank[n], e, 0, 3);
        ObjBankRecord& b = objbk[n];
        for (int32_t* v : {&b.charbank, &b.namebase1, &b.namebase2, &b.colbank}) edge(*v, e, 0, 3);
        edge(b.half, e, 0, 1);
        edge(b.sizepair, e, 0, 5);
        edge(b.vmode, e, 0, 1);
        Obj2BankRecord& r = obj2param[n];
        edge(r.charbank, e, 0, 3);
        edge(r.colbank, e, 0, 3);
        edge(r.half, e, 0, 1);
        edge(r.sizemode, e, 0, 5);
        edge(r.vmode, e, 0, 1);
        for (uint8_t& d : OBJ2Data[n].disp) edge_bits(d, e, 0x8f, 0x90, 0x70);
        for (Sequence& s : OBJ2Data[n].seq)
            for (SeqStep& step : s.step) edge(step.object, e, 0, kObjObjects - 1);
    }
    for (Sequence* s : seqdata)
        for (SeqStep& step : s->step) edge(step.object, e, 0, kObjObjects - 1);
    for (int at : {1, 16, 31, 46, 61, 107, 108, 109, 116}) edge(zefdat.b[at], e, 0, 1);
    edge(zefdat.b[105], e, 0, 15);
    for (uint8_t& v : bankdat) edge(v, e, 0, 3);
    edge(col_bank, e, 0, 3);
    edge(objq_bank, e, 0, 3);
    edge(AutoTransmitSW, e, 0, 1);
    for (int& v : OBJZEFDispSW) edge_bits(v, e, 0x8f, 0x90, 0x70);
    for (int m = 13; m < 16; ++m)
        for (uint8_t& dot : DotMaskData[m]) edge(dot, e, 0, 1);
    for (int at : {1, 16, 31, 46, 63, 64, 65, 72}) edge(zef2dat.b[at], e, 0, 1);
    edge(zef2dat.b[61], e, 0, 15);
    for (uint8_t& v : bankdat2) edge(v, e, 0, 3);
    edge(colz_bank, e, 0, 3);
    edge(objz_bank, e, 0, 3);
    for (auto& name : bgchr_name) {
        edge_text(name, 128, e);
        // The extension: ".CGX" (0) or ".cgx" (7).
        edge_bits(name[128], e, 7, 8, 1);
    }
    // A slot path of the longest length that comes back whole.
    edge_text(fname_tbl[0], kSlotPath, e == kBelow ? kBelow : kAtEnd);
}

// Two pool states (bank n of each) written by `write` to a file of the extension: one at random,
// one with the settings at the upper ends of their ranges.
Files written(int (*write)(const char*, int), const char* ext) {
    Files out;
    for (uint32_t seed : {1u, 2u}) {
        filetest::fresh_pools();
        filetest::randomise_state(seed);
        if (seed == 2) edge_state(kAtEnd);
        const std::string path = scratch(std::string("D") + ext);
        if (write(path.c_str(), static_cast<int>(seed)) != 0) return {};
        out.push_back(slurp(path));
    }
    return out;
}

// A written file, cut before and at each length where its reader takes one more part.
void cuts(Files& out, const std::string file, std::initializer_list<size_t> lengths) {
    for (size_t n : lengths) out.push_back(file.substr(0, n));
}

Files backup(int (*write)(int), const char* name) {
    Files out;
    auto state = [&](uint32_t seed, int e) {
        filetest::fresh_pools();
        filetest::randomise_state(seed);
        if (e >= 0) edge_state(static_cast<Edge>(e));
        if (write(1) != 0) return false;
        out.push_back(slurp(settings() + name));
        return true;
    };
    for (uint32_t seed : {4u, 5u})
        if (!state(seed, -1)) return {};
    for (int e : {kAtEnd, kPastEnd, kBelow})
        if (!state(6, e)) return {};
    return out;
}

// A backup of a fixed size, and one byte short of it (refused).
Files small_backup(int (*write)(int), const char* name) {
    Files out = backup(write, name);
    if (!out.empty()) out.push_back(out[0].substr(0, out[0].size() - 1));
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
    // A bit mode past 2 in the 8-bit layout's block; headerless files of 2-bit characters, one
    // short of a character, of one, and one past the 1,024 read.
    out.push_back(patched(out[2], 1024 * 64 + kInfoCgx, "\x03"));
    cuts(out, out[0], {15, 16, 1024 * 16 + 1});
    return out;
}

Files editor_col() {
    Files out = written(col_write, ".COL");
    cuts(out, out[0], {1, 2, 513});
    return out;
}

Files editor_scr() {
    Files out = written(scr_write, ".SCR");
    // The older layout: the same cells with one flag word a cell, bit 15 the set flag.
    const std::string now = out[0];
    std::string old = now.substr(0, 8192 + kInfoBlock);
    old.resize(kScrOldSize, '\0');
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if ((static_cast<uint8_t>(now[8448 + y * 8 + x / 8]) >> (7 - x % 8)) & 1) {
                const size_t word = 8448 + ((y >= 32) * 2 + (x >= 32)) * 2048 + ((y & 31) * 32 + (x & 31)) * 2;
                old[word + 1] = '\x80';
            }
    out.push_back(old);
    // The bit mode past 2; cut one word short of the fourth quadrant, and at it.
    out.push_back(patched(now, 8192 + kInfoScr, "\x03"));
    cuts(out, now, {3 * 2048 + 1, 3 * 2048 + 2});
    return out;
}

Files editor_pnl() {
    Files out = written(pnl_write, ".PNL");
    // The bit mode past 2 and the panel's width and height past 5; cut to the bare block and
    // at its first map word.
    out.push_back(patched(out[0], kInfoPnl, "\x03"));
    out.push_back(patched(out[0], kInfoPnl + 9, "\x06\x06"));
    cuts(out, out[0], {257, 258});
    return out;
}

Files editor_map() {
    Files out = written(map_write, ".MAP");
    cuts(out, out[0], {0, 1});
    return out;
}

Files editor_obj() {
    Files out = written(obj_write, ".OBJ");
    // The older form: little-endian attribute words, 32 bytes more.
    std::string old = out[0];
    for (size_t e = 0; e < 12288; e += 6) std::swap(old[e + 4], old[e + 5]);
    out.push_back(old + std::string(kObjOldSize - kObjSize, '\x5a'));
    out.push_back(patched(out[0], 12288 + kInfoObj, "\x06"));  // the size pair past 5
    cuts(out, out[0], {5, 6});
    return out;
}

Files editor_obx() {
    Files out = written(obx_write, ".OBX");
    out.push_back(patched(out[0], 49152 + kInfoObj, "\x06"));
    cuts(out, out[0], {5, 6});
    return out;
}

Files editor_obz() {
    Files out = written(obz_write, ".OBZ");
    out.push_back(patched(out[0], 26880 + 3, "\x06"));  // the size mode past 5
    cuts(out, out[0], {5, 6});
    return out;
}

Files editor_fls() {
    Files out = written([](const char* name, int) { return fls_write(name); }, ".FLS");
    // Short of a path, at it; short of a flag word, at it; short of a mark, at it.
    cuts(out, out[0], {99, 100, 2801, 2802, 2856, 2857});
    return out;
}

Files editor_kivbak() {
    Files out = backup(file_bkrs, "kivbak");
    if (out.empty()) return {};
    // The first slot path one character past the longest kept whole; the older file without its
    // trailer, and one byte shorter still, which is refused.
    out.push_back("E" + out[2]);
    out.push_back(out[0].substr(0, out[0].size() - 6));
    out.push_back(out[0].substr(0, out[0].size() - 7));
    return out;
}
Files editor_kivbak2() { return small_backup(zefdat_bkrs, "kivbak2"); }
Files editor_kivbak3() { return small_backup(paintpt_bkrs, "kivbak3"); }
Files editor_kivbak4() { return small_backup(zef2dat_bkrs, "kivbak4"); }

Files editor_exchange() {
    filetest::fresh_pools();
    filetest::randomise_state(9);
    const std::string dir = settings();
    Files out;
    for (Edge e : {kAtEnd, kPastEnd}) {
        edge_state(e);
        if (img_data_save() != 0) return {};
        const std::string cgx = slurp(dir + "KIV-1.CGX"), col = slurp(dir + "KIV-1.COL");
        out.push_back(part(cgx) + col);
        // A pair one byte short, each file in turn; the settings bytes of the tool's trailer at
        // and past their ends (a direct-colour table of an 8-bit bank and of a 2-bit one, the
        // half, the bit mode) and colour components past 5 bits.
        if (e == kAtEnd) {
            out.push_back(part(cgx.substr(0, cgx.size() - 1)) + col);
            out.push_back(part(cgx) + col.substr(0, col.size() - 1));
            for (const char* t : {"\x87\x01\x02", "\x85\x01\x00", "\x88\x02\x03", "\x04\x00\x01"})
                out.push_back(part(patched(cgx, 65536, std::string(t, 3))) + col);
            out.push_back(part(cgx) + patched(col, 0, "\x20\xff\x1f"));
        }
    }
    return out;
}

Files editor_usage_log() {
    const std::string path = settings() + "kivoprf.dat";
    Files out;
    usage_log_update(path.c_str(), 1, 0, 3, 5);
    out.push_back(slurp(path) + "\x04\x02");
    usage_log_update(path.c_str(), 2, 3, 3, 5);
    usage_log_update(path.c_str(), 1, 0, 3, 6);
    usage_log_update(path.c_str(), 3, 1, 3, 6);
    const std::string log = slurp(path);
    out.push_back(log + "\x05\x02");
    // The header's day (byte 1) and its record's start count at the ends of their ranges and
    // past them, and a mode counter about to wrap; the date the harness takes from the last two
    // bytes is day 6 of month 3.
    const size_t record = kUsageHeaderBytes + 5 * kUsageRecordBytes;
    for (const auto& [day, count] : {std::pair{31, 8}, std::pair{31, 9}, std::pair{32, 1}, std::pair{0, 1}}) {
        std::string s = patched(log, 1, std::string(1, static_cast<char>(day)));
        s = patched(s, day >= 1 && day <= 31 ? kUsageHeaderBytes + (day - 1) * kUsageRecordBytes : record,
                    std::string(1, static_cast<char>(count)));
        out.push_back(s + "\x05\x02");
        // The same on the header's own date (day 31 of month 3): a start counts on that day.
        if (day == 31) out.push_back(patched(s, 0, "\x03") + "\x1e\x02");
    }
    out.push_back(patched(log, record + 2, "\xff") + "\x05\x02");
    return out;
}

}  // namespace seeds
