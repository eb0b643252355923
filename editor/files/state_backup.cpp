// The state backups of the settings directory: "kivbak" (slots, target lists, address table,
// options, palette table and every bank), "kivbak2" and "kivbak4" (the target programs'
// parameters), "kivbak3" (the user dot masks). Each is written whole to a temporary file and
// moved into place; a file shorter than its layout reads as missing and changes nothing.
#include "editor/files/state_backup.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "common/set_aside.hpp"
#include "common/whole_input.hpp"
#include "editor/cge/cge_state.hpp"
#include "editor/files/backup_bounds.hpp"
#include "editor/files/byte_stream.hpp"
#include "editor/files/cell_words.hpp"
#include "editor/files/file_io.hpp"
#include "editor/files/files_state.hpp"
#include "editor/map/map_state.hpp"
#include "editor/obj2/obj2_state.hpp"
#include "editor/shell/option_record.hpp"
#include "editor/shell/settings_dir.hpp"
#include "editor/shell/shell_state.hpp"
#include "editor/shell/target_params.hpp"
#include "editor/target/target_state.hpp"

namespace {

// Sizes of the fixed part of kivbak after the slot lines: items 2-10, then the 28 bank records.
constexpr size_t kItemsBytes = 56 + 28 + 108 + 108 + 8 * 64 * 108 + 8 + 513 * 128 + 36 + 512;
constexpr size_t kBankRecordsBytes = 4 * (65540 + 1025 + 12297 + 8193 + 49163 + 51207 + 26645);
// The palette-table values the colour records leave out, kept after the last record.
constexpr size_t kTrailerBytes = 3 * 2;
constexpr size_t kBak2Bytes = 235;
constexpr size_t kBak3Bytes = 192;
constexpr size_t kBak4Bytes = 1143;
constexpr size_t kMaxBackup = size_t{4} << 20;  // far above any kivbak the writer makes

int write_backup(const char* file, const ByteWriter& w) {
    ensure_settings_dir();
    std::string name = settings_path(file);
    return safe_write(name.c_str(), w.data(), w.size(), false) == kFileOk ? 0 : -1;
}

// A backup file's bytes in one buffer of their size that the read fills directly: no copy
// through a second buffer, no zero fill, and one megabyte allocation per load, not two (two
// freed together can pass the allocator's trim threshold and cost fresh pages on every load).
class BackupBytes {
public:
    const uint8_t* data() const { return bytes_.get(); }
    size_t size() const { return size_; }
    const uint8_t& operator[](size_t i) const { return bytes_[i]; }
    // Room for n bytes, their values unset.
    uint8_t* room(size_t n) {
        bytes_.reset(new uint8_t[n ? n : 1]);
        size_ = n;
        return bytes_.get();
    }
    void keep(size_t n) { size_ = n; }

private:
    std::unique_ptr<uint8_t[]> bytes_;
    size_t size_ = 0;
};

// The whole backup file, at most `limit` bytes of it, or false (with errno) when it cannot be
// opened or read or is not a regular file.
bool read_backup(const char* file, BackupBytes& in, size_t limit) {
    const std::string name = settings_path(file);
    InputResult r;
    const int fd = open_input(name.c_str(), r);
    if (fd < 0) {
        errno = r.error ? r.error : EINVAL;
        return false;
    }
    struct stat st;
    if (fstat(fd, &st) != 0) st.st_size = 0;
    // Only as much as the file holds: the main backup's limit is far above its real size.
    const size_t want = std::min(static_cast<size_t>(st.st_size), limit);
    uint8_t* p = in.room(want);
    size_t got = 0;
    while (got < want) {
        const ssize_t n = read(fd, p + got, want - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int e = errno;
            close(fd);
            errno = e;
            return false;
        }
        if (n == 0) break;  // shorter than it was a moment ago: what it holds
        got += static_cast<size_t>(n);
    }
    close(fd);
    in.keep(got);
    return true;
}

void put_program(ByteWriter& w, const ProgramRecord& r) {
    w.bytes(r.name, sizeof r.name);
    w.u8(r.ext);
    w.u8(r.flag);
    w.bytes(r.spare, sizeof r.spare);
}

void get_program(ByteReader& r, ProgramRecord& p) {
    uint8_t raw[108];
    r.bytes(raw, sizeof raw);
    copy_field(p.name, raw, sizeof p.name);
    p.ext = raw[100];
    p.flag = raw[101];
    std::memcpy(p.spare, raw + 102, sizeof p.spare);
}

// Each cell as its map word and its set-flag byte.
void put_cells(ByteWriter& w, ScreenCell* const* cells, int count) {
    uint8_t* p = w.grab(3 * static_cast<size_t>(count));
    for (int i = 0; i < count; ++i, p += 3) {
        put16be(p, cell_map_word(*cells[i]));
        p[2] = cells[i]->set;
    }
}

void get_cells(ByteReader& r, ScreenCell* const* cells, int count) {
    const uint8_t* p = r.view(3 * static_cast<size_t>(count));
    for (int i = 0; i < count; ++i, p += 3) {
        cell_from_map_word(*cells[i], get16be(p));
        cells[i]->set = p[2];
    }
}

// Words 0, 5, 6, 1, 2, 3, 4 of a screen or panel bank record.
void put_bank7(ByteWriter& w, const BankRecord& b) {
    const int32_t v[7] = {b.bitmode, b.spare, b.charsize, b.charbank, b.colbank, b.half, b.quarter};
    for (int32_t x : v) w.u8(static_cast<unsigned>(x));
}

void get_bank7(ByteReader& r, BankRecord& b) {
    b.bitmode = sane_bitmode(static_cast<int>(r.u8()));
    b.spare = static_cast<int32_t>(r.u8());
    b.charsize = r.u8() & 1;
    b.charbank = r.u8() & 3;
    b.colbank = sane_colbank(static_cast<int>(r.u8()));
    b.half = r.u8() & 1;
    b.quarter = r.u8() & 3;
}

void write_bank_records(ByteWriter& w) {
    for (int n = 0; n < 4; ++n) {  // CGX
        for (int i = 0; i < kCharsPerBank; ++i) w.bytes(chars[n * kCharsPerBank + i]->dot, 64);
        const BankRecord& b = cgbank[n];
        w.u8(b.bitmode); w.u8(b.colbank); w.u8(b.half); w.u8(b.quarter);
    }
    for (int n = 0; n < 4; ++n) {  // COL
        const ColorBankData& d = color_data[n];
        for (const ColorEntry& c : d.colours) w.u16(c.word);
        w.u16(d.colours[255].word);
        ByteWriter table;
        for (const auto& row : d.palette)
            for (uint32_t v : row) table.u32(v);
        w.bytes(table.data(), 510);
        w.u8(cgbank[n].bitmode);
    }
    for (int n = 0; n < 4; ++n) {  // SCR
        put_cells(w, &scchar[n * kScreenCells], kScreenCells);
        put_bank7(w, scbank[n]);
        w.u16(static_cast<unsigned>(scbank[n].clrchar));
    }
    for (int n = 0; n < 4; ++n) {  // maps
        uint8_t* p = w.grab(2 * kMapCells);
        for (int i = 0; i < kMapCells; ++i, p += 2) put16be(p, map_cell_word(*mpchar[n * kMapCells + i]));
        w.u8(static_cast<unsigned>(map_pbank[n]));
    }
    for (int n = 0; n < 4; ++n) {  // PNL
        put_cells(w, &plchar[n * kPanelCells], kPanelCells);
        put_bank7(w, plbank[n]);
        w.u8(plbank[n].pnl_w);
        w.u8(plbank[n].pnl_h);
        w.u16(static_cast<unsigned>(plbank[n].clrchar));
    }
    for (int n = 0; n < 4; ++n) {  // OBJ
        uint8_t* e = w.grab(size_t{kObjObjects} * kObjParts * 6);
        for (int k = 0; k < kObjObjects; ++k)
            for (int p = 0; p < kObjParts; ++p, e += 6) put_obj_entry(e, *objchr[n * kObjObjects + k][p]);
        for (int s = 0; s < kSequences; ++s) w.bytes(seqdata[n * kSequences + s]->step, 128);
        put_obj_settings(w.grab(7), objbk[n]);  // words 5, 0, 3, 4, 6, 1, 2
    }
    for (int n = 0; n < 4; ++n) {  // OBJ2
        const Obj2BankData& d = OBJ2Data[n];
        for (const Obj2Object* o : d.obj) w.bytes(o->part, sizeof o->part);
        for (const Sequence& s : d.seq) w.bytes(s.step, 128);
        w.bytes(d.disp, 16);
        const Obj2BankRecord& b = obj2param[n];
        const int32_t v[5] = {b.charbank, b.colbank, b.half, b.sizemode, b.vmode};
        for (int32_t x : v) w.u8(static_cast<unsigned>(x));
    }
    for (int n = 1; n < 4; ++n) w.u16(color_data[n].palette[31][3] & 0xffff);
}

void read_bank_records(ByteReader& r) {
    for (int n = 0; n < 4; ++n) {  // CGX
        for (int i = 0; i < kCharsPerBank; ++i) r.bytes(chars[n * kCharsPerBank + i]->dot, 64);
        BankRecord& b = cgbank[n];
        b.bitmode = sane_bitmode(static_cast<int>(r.u8()));
        b.colbank = sane_colbank(static_cast<int>(r.u8()));
        b.half = r.u8() & 1;
        b.quarter = r.u8() & 3;
    }
    for (int n = 0; n < 4; ++n) {  // COL
        ColorBankData& d = color_data[n];
        for (ColorEntry& c : d.colours) {
            unsigned w = r.u16();
            c.word = static_cast<uint16_t>(w);
            c.red = w & 31;
            c.green = (w >> 5) & 31;
            c.blue = (w >> 10) & 31;
        }
        d.colours[255].word = static_cast<uint16_t>(r.u16());
        for (int i = 0; i < 127; ++i) d.palette[i / 4][i % 4] = r.u32();
        d.palette[31][3] = (r.u16() << 16) | (d.palette[31][3] & 0xffff);
        cgbank[n].bitmode = sane_bitmode(static_cast<int>(r.u8() & 3));
        colors_change(xcolors[n], n);
    }
    for (int n = 0; n < 4; ++n) {  // SCR
        get_cells(r, &scchar[n * kScreenCells], kScreenCells);
        get_bank7(r, scbank[n]);
        scbank[n].clrchar = static_cast<int32_t>(r.u16());
    }
    for (int n = 0; n < 4; ++n) {  // maps
        const uint8_t* p = r.view(2 * kMapCells);
        for (int i = 0; i < kMapCells; ++i, p += 2) map_cell_from_word(*mpchar[n * kMapCells + i], get16be(p));
        map_pbank[n] = r.u8() & 3;
    }
    for (int n = 0; n < 4; ++n) {  // PNL
        get_cells(r, &plchar[n * kPanelCells], kPanelCells);
        get_bank7(r, plbank[n]);
        plbank[n].pnl_w = sane_power(static_cast<int>(r.u8()));
        plbank[n].pnl_h = sane_power(static_cast<int>(r.u8()));
        plbank[n].clrchar = static_cast<int32_t>(r.u16());
    }
    for (int n = 0; n < 4; ++n) {  // OBJ
        const uint8_t* e = r.view(size_t{kObjObjects} * kObjParts * 6);
        for (int k = 0; k < kObjObjects; ++k)
            for (int p = 0; p < kObjParts; ++p, e += 6) get_obj_entry(e, *objchr[n * kObjObjects + k][p]);
        for (int s = 0; s < kSequences; ++s) r.bytes(seqdata[n * kSequences + s]->step, 128);
        get_obj_settings(r.view(7), objbk[n]);
    }
    for (int n = 0; n < 4; ++n) {  // OBJ2
        Obj2BankData& d = OBJ2Data[n];
        for (Obj2Object* o : d.obj) r.bytes(o->part, sizeof o->part);
        for (Sequence& s : d.seq) r.bytes(s.step, 128);
        r.bytes(d.disp, 16);
        Obj2BankRecord& b = obj2param[n];
        b.charbank = r.u8() & 3;
        b.colbank = r.u8() & 3;
        b.half = r.u8() & 1;
        b.sizemode = sane_sizemode(static_cast<int>(r.u8()));
        b.vmode = r.u8() & 1;
    }
    // Files of older runs end here.
    if (r.left() >= kTrailerBytes)
        for (int n = 1; n < 4; ++n)
            color_data[n].palette[31][3] = (color_data[n].palette[31][3] & 0xffff0000u) | r.u16();
}

int write_kivbak() {
    ByteWriter w;
    w.reserve(kItemsBytes + kBankRecordsBytes + kTrailerBytes + 28 * 100);
    for (const auto& path : fname_tbl) {
        char p[kSlotPath];
        copy_field(p, path, kSlotPath);
        // A path holding a newline would shift every later item: it is kept out of the file.
        if (!std::strchr(p, '\n')) w.bytes(p, std::strlen(p));
        w.u8('\n');
    }
    for (uint16_t f : file_para) w.u16(f);
    w.bytes(mark_flags, sizeof mark_flags);
    put_program(w, lst_dat);
    put_program(w, prg_dat);
    for (TransferListEntry* head : fdat_top) {
        TransferListEntry* e = head;
        for (int i = 0; i < kTransferLines; ++i) {
            uint8_t raw[108] = {};
            if (e) {
                std::memcpy(raw, e->name, 100);
                raw[100] = e->attribute;
                raw[101] = e->mark;
                e = e->next;
            }
            w.bytes(raw, sizeof raw);  // the link word has no meaning in the file: zero
        }
    }
    w.bytes(top_marks, sizeof top_marks);
    w.bytes(addtbl, sizeof addtbl);
    uint8_t opt[kOptParamBytes];
    optparam_to_bytes(optparam, opt);
    w.bytes(opt, sizeof opt);
    for (const auto& row : color_data[0].palette)
        for (uint32_t v : row) w.u32(v);
    write_bank_records(w);
    return write_backup("kivbak", w);
}

// Why the last read refused a kivbak that is there, and whether that is a regular file.
std::string kivbak_refused;
bool kivbak_refused_regular;

int refuse(std::string why) {
    kivbak_refused = std::move(why);
    return -1;
}

int read_kivbak() {
    kivbak_refused.clear();
    kivbak_refused_regular = false;
    const std::string name = settings_path("kivbak");
    struct stat st;
    if (stat(name.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return -1;  // none: the defaults, as ever
        return refuse(std::string("it cannot be examined: ") + std::strerror(errno));
    }
    // A FIFO or a device is never opened: it could block the start or never end.
    if (!S_ISREG(st.st_mode)) return refuse("it is not a regular file");
    kivbak_refused_regular = true;
    BackupBytes in;
    if (!read_backup("kivbak", in, kMaxBackup))
        return refuse(std::string("it cannot be read: ") + std::strerror(errno));
    // The slot lines, each read to its newline.
    size_t at = 0;
    size_t line_start[kFileSlots], line_len[kFileSlots];
    for (int s = 0; s < kFileSlots; ++s) {
        const void* nl = at < in.size() ? std::memchr(in.data() + at, '\n', in.size() - at) : nullptr;
        if (!nl)
            return refuse("it is short: it holds " + std::to_string(s) + " of its " +
                          std::to_string(kFileSlots) + " file-slot lines");
        size_t end = static_cast<size_t>(static_cast<const uint8_t*>(nl) - in.data());
        line_start[s] = at;
        line_len[s] = end - at;
        at = end + 1;
    }
    if (in.size() - at < kItemsBytes + kBankRecordsBytes)  // nothing of it is taken
        return refuse("it is short: " + std::to_string(in.size()) + " bytes of the " +
                      std::to_string(at + kItemsBytes + kBankRecordsBytes) + " its layout needs");

    for (int s = 0; s < kFileSlots; ++s) {
        size_t n = std::min<size_t>(line_len[s], kSlotPath - 1);
        std::memset(fname_tbl[s], 0, kSlotPath);
        std::memcpy(fname_tbl[s], in.data() + line_start[s], n);
    }
    ByteReader r(in.data() + at, in.size() - at);
    for (uint16_t& f : file_para) f = static_cast<uint16_t>(r.u16());
    r.bytes(mark_flags, sizeof mark_flags);
    get_program(r, lst_dat);
    get_program(r, prg_dat);
    for (TransferListEntry* head : fdat_top) {
        TransferListEntry* e = head;
        for (int i = 0; i < kTransferLines; ++i) {
            uint8_t raw[108];
            r.bytes(raw, sizeof raw);
            if (!e) continue;
            copy_field(e->name, raw, sizeof e->name);
            e->attribute = raw[100];
            e->mark = raw[101];
            e = e->next;
        }
    }
    r.bytes(top_marks, sizeof top_marks);
    r.bytes(addtbl, sizeof addtbl);
    uint8_t opt[kOptParamBytes];
    r.bytes(opt, sizeof opt);
    optparam_from_bytes(opt, &optparam);
    for (auto& row : color_data[0].palette)
        for (uint32_t& v : row) v = r.u32();
    read_bank_records(r);
    return 0;
}

}  // namespace

int file_bkrs(int write) {
    // An allocation failure is a failed backup like any other.
    int rc = guarded([&] { return write ? write_kivbak() : read_kivbak(); });
    return rc == kNoMemory ? -1 : rc;
}

const std::string& kivbak_refusal() { return kivbak_refused; }

int kivbak_keep_refused(std::string* kept) {
    if (kivbak_refused.empty() || !kivbak_refused_regular) return -1;
    const std::string name = set_aside_refused(settings_path("kivbak"));
    if (name.empty()) return -1;
    if (kept) *kept = name;
    return 0;
}

static int zefdat_bkrs_body(int write) {
    if (write) {
        ByteWriter w;
        w.bytes(zefdat.b, sizeof zefdat.b);
        w.bytes(bankdat, sizeof bankdat);
        for (int32_t v : adofset) w.u32(static_cast<uint32_t>(v));
        w.u8(col_bank);
        w.u8(objq_bank);
        w.u32(static_cast<uint32_t>(AutoTransmitSW));
        for (int v : OBJZEFDispSW) w.u32(static_cast<uint32_t>(v));
        return write_backup("kivbak2", w);
    }
    BackupBytes in;
    if (!read_backup("kivbak2", in, kBak2Bytes) || in.size() < kBak2Bytes) return -1;
    ByteReader r(in.data(), in.size());
    r.bytes(zefdat.b, sizeof zefdat.b);
    r.bytes(bankdat, sizeof bankdat);
    for (int32_t& v : adofset) v = static_cast<int32_t>(r.u32());
    col_bank = static_cast<uint8_t>(r.u8() & 3);    // they index the board's base tables
    objq_bank = static_cast<uint8_t>(r.u8() & 3);
    AutoTransmitSW = static_cast<int>(r.u32());
    for (int& v : OBJZEFDispSW) v = static_cast<int>(r.u32());
    return 0;
}

static int paintpt_bkrs_body(int write) {
    if (write) {
        ByteWriter w;
        for (int m = 0; m < 3; ++m) w.bytes(DotMaskData[13 + m], 64);
        return write_backup("kivbak3", w);
    }
    BackupBytes in;
    if (!read_backup("kivbak3", in, kBak3Bytes) || in.size() < kBak3Bytes) return -1;
    for (int m = 0; m < 3; ++m) std::memcpy(DotMaskData[13 + m], &in[64 * m], 64);
    return 0;
}

static int zef2dat_bkrs_body(int write) {
    if (write) {
        ByteWriter w;
        w.bytes(zef2dat.b, sizeof zef2dat.b);
        w.bytes(bankdat2, sizeof bankdat2);
        for (int32_t v : adofset2) w.u32(static_cast<uint32_t>(v));
        w.u8(colz_bank);
        w.u8(objz_bank);
        w.bytes(bgchr_name, sizeof bgchr_name);
        for (const Obj2BankData& d : OBJ2Data)
            for (const Obj2Object* o : d.obj) {
                w.u8(static_cast<uint8_t>(o->cx));
                w.u8(static_cast<uint8_t>(o->cy));
            }
        return write_backup("kivbak4", w);
    }
    BackupBytes in;
    if (!read_backup("kivbak4", in, kBak4Bytes) || in.size() < kBak4Bytes) return -1;
    ByteReader r(in.data(), in.size());
    r.bytes(zef2dat.b, sizeof zef2dat.b);
    r.bytes(bankdat2, sizeof bankdat2);
    for (int32_t& v : adofset2) v = static_cast<int32_t>(r.u32());
    colz_bank = static_cast<uint8_t>(r.u8() & 3);
    objz_bank = static_cast<uint8_t>(r.u8() & 3);
    for (auto& name : bgchr_name) {
        char raw[129];
        r.bytes(raw, sizeof raw);
        copy_field(name, raw, sizeof raw);
    }
    for (Obj2BankData& d : OBJ2Data)
        for (Obj2Object* o : d.obj) {
            o->cx = static_cast<int8_t>(r.u8());
            o->cy = static_cast<int8_t>(r.u8());
        }
    return 0;
}

int zefdat_bkrs(int write) {
    int rc = guarded([&] { return zefdat_bkrs_body(write); });
    return rc == kNoMemory ? -1 : rc;
}

int paintpt_bkrs(int write) {
    int rc = guarded([&] { return paintpt_bkrs_body(write); });
    return rc == kNoMemory ? -1 : rc;
}

int zef2dat_bkrs(int write) {
    int rc = guarded([&] { return zef2dat_bkrs_body(write); });
    return rc == kNoMemory ? -1 : rc;
}

namespace {

// A main backup that is there but was not used: one line on stderr, and the file kept aside.
void report_refused_backup() {
    const std::string& why = kivbak_refusal();
    if (why.empty()) return;
    const std::string name = settings_path("kivbak");
    std::string line = "kiv: " + name + " not used (" + why + "); ";
    std::string kept;
    if (kivbak_keep_refused(&kept) == 0) line += "kept as " + kept + "; ";
    line += "the settings and FILE slots start from their defaults\n";
    std::fputs(line.c_str(), stderr);
}

// Values of the backups outside their ranges take their defaults: one line per file that held any.
void bound_backups() {
    BackupBoundReport r;
    if (bound_backup_state(&r) == 0) return;
    static const char* const kFiles[4] = {"kivbak", "kivbak2", "kivbak3", "kivbak4"};
    for (int f = 0; f < 4; ++f) {
        if (r.count[f] == 0) continue;
        std::fprintf(stderr, "kiv: %s: %d value%s out of range, taken as %s default%s (%s)\n",
                     settings_path(kFiles[f]).c_str(), r.count[f], r.count[f] == 1 ? "" : "s",
                     r.count[f] == 1 ? "its" : "their", r.count[f] == 1 ? "" : "s", r.fields[f].c_str());
    }
}

}  // namespace

void read_state_backups() {
    if (file_bkrs(0) < 0) {
        report_refused_backup();
        default_settings();
    } else {
        for (int b = 0; b < 4; ++b) {
            svbitmode[b] = static_cast<uint8_t>(cgbank[b].bitmode);
            svbitmode[8 + b] = static_cast<uint8_t>(scbank[b].bitmode);
            svbitmode[20 + b] = static_cast<uint8_t>(plbank[b].bitmode);
        }
        for (int s : {4, 5, 6, 7, 12, 13, 14, 15, 16, 17, 18, 19, 24, 25, 26, 27}) svbitmode[s] = 255;
    }
    if (zefdat_bkrs(0) < 0) default_zef_params();
    if (paintpt_bkrs(0) < 0) std::memset(DotMaskData[13], 0, 3 * sizeof DotMaskData[13]);
    if (zef2dat_bkrs(0) < 0) default_zef2_params();
    bound_backups();
}
