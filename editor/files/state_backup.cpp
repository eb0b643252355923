// The state backups of the settings directory: "kivbak" (slots, target lists, address table,
// options, palette table and every bank), "kivbak2" and "kivbak4" (the target programs'
// parameters), "kivbak3" (the user dot masks). Each is written whole to a temporary file and
// moved into place, from a buffer and to a path made ready beforehand, so that a crash exit
// allocates nothing to write them; a file shorter than its layout is refused, changes nothing and
// is kept aside. Values are taken as the file holds them and bounded afterwards, all in one place.
#include "editor/files/state_backup.hpp"

#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "common/replace_file.hpp"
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

enum BackupFile { kKivbak, kKivbak2, kKivbak3, kKivbak4, kBackupFiles };
const char* const kBackupNames[kBackupFiles] = {"kivbak", "kivbak2", "kivbak3", "kivbak4"};
// The largest each file can be: the buffer its writer is given once.
constexpr size_t kBackupBytes[kBackupFiles] = {
    kFileSlots * size_t{kSlotPath} + kItemsBytes + kBankRecordsBytes + kTrailerBytes, kBak2Bytes,
    kBak3Bytes, kBak4Bytes};

// A backup's path and the buffer of its bytes, made ready before they are needed.
struct PreparedBackup {
    char path[PATH_MAX];  // empty while there is none
    ByteWriter out;
};
PreparedBackup prepared[kBackupFiles];
char settings_dir_path[PATH_MAX];
// How many of the four the last write of all of them has done, for a crash exit cut short.
volatile sig_atomic_t backups_done = 0;

// Copies `text` into a prepared buffer, only where it differs: in the editor a path is written
// once, and a crash exit that comes while a later write prepares it finds it whole.
void keep_text(char* buf, size_t size, const std::string& text) {
    if (text.size() >= size) {
        buf[0] = '\0';
        return;
    }
    if (std::strcmp(buf, text.c_str()) != 0) std::memcpy(buf, text.c_str(), text.size() + 1);
}

void prepare_backup(int file) {
    std::string dir = settings_path("");
    if (!dir.empty()) dir.pop_back();
    keep_text(settings_dir_path, sizeof settings_dir_path, dir);
    keep_text(prepared[file].path, sizeof prepared[file].path, settings_path(kBackupNames[file]));
    prepared[file].out.reserve(kBackupBytes[file]);
}

void serialise(int file, ByteWriter& w);

// How a line goes to standard error: as any program writes it, or where it cannot block (a crash
// exit must end whatever its output does: a stopped terminal, a full pipe).
enum class Line { may_block, never_blocks };

// "kiv: <backup> not saved (<why>)" on standard error. Async-signal-safe.
void say_not_saved(int file, const char* why, Line how) {
    const char* name = prepared[file].path[0] ? prepared[file].path : kBackupNames[file];
    const std::initializer_list<const char*> line = {"kiv: ", name, " not saved (", why, ")\n"};
    if (how == Line::may_block)
        write_texts(STDERR_FILENO, line);
    else
        write_texts_without_blocking(STDERR_FILENO, line);
}

// Writes the prepared backup: 0, or -1 with the file and the cause on standard error.
int write_prepared(int file, Line how) {
    PreparedBackup& b = prepared[file];
    // The settings directory, when it is missing.
    if (settings_dir_path[0]) mkdir(settings_dir_path, 0755);
    b.out.out.clear();  // its room stays: nothing is allocated below
    serialise(file, b.out);
    ReplaceResult r;
    r.status = ReplaceStatus::cannot_create;
    r.error = ENAMETOOLONG;
    if (b.path[0] && safe_write(b.path, b.out.data(), b.out.size(), false, &r) == kFileOk) return 0;
    say_not_saved(file, replace_failure(r), how);
    return -1;
}

int write_backup(int file) {
    prepare_backup(file);
    return write_prepared(file, Line::may_block);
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

// Why the last read of each backup refused a file that is there, and what stood at its name.
enum class Refused { none, not_regular, unexaminable, damaged };
struct Refusal {
    Refused kind = Refused::none;
    std::string why;
};
Refusal refusals[kBackupFiles];

bool refuse(int file, Refused kind, std::string why) {
    refusals[file] = {kind, std::move(why)};
    return false;
}

// The whole backup file, at most `limit` bytes of it; false when it is missing (the defaults, as
// ever) or refused (the reason recorded).
bool read_backup(int file, BackupBytes& in, size_t limit) {
    refusals[file] = {};
    const std::string name = settings_path(kBackupNames[file]);
    struct stat st;
    if (stat(name.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return false;
        return refuse(file, Refused::unexaminable, std::string("it cannot be examined: ") + std::strerror(errno));
    }
    // A FIFO or a device is never opened: it could block the start or never end.
    if (!S_ISREG(st.st_mode)) return refuse(file, Refused::not_regular, "it is not a regular file");
    InputResult opened;
    const int fd = open_input(name.c_str(), opened);
    if (fd < 0) return refuse(file, Refused::damaged, "it cannot be read: " + opened.cause());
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
            return refuse(file, Refused::damaged, std::string("it cannot be read: ") + std::strerror(e));
        }
        if (n == 0) break;  // shorter than it was a moment ago: what it holds
        got += static_cast<size_t>(n);
    }
    close(fd);
    in.keep(got);
    return true;
}

// A backup shorter than its layout: nothing of it is taken.
bool refuse_short(int file, size_t got, size_t need) {
    return refuse(file, Refused::damaged,
                  "it is short: " + std::to_string(got) + " bytes of the " + std::to_string(need) +
                      " its layout needs");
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
    std::memcpy(p.name, raw, sizeof p.name);  // a name without its end is the bounding's to name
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
    for (int32_t* v : {&b.bitmode, &b.spare, &b.charsize, &b.charbank, &b.colbank, &b.half, &b.quarter})
        *v = static_cast<int32_t>(r.u8());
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
        uint8_t table[512];
        for (int i = 0; i < 128; ++i) put32be(table + 4 * i, d.palette[i / 4][i % 4]);
        w.bytes(table, 510);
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
        for (int32_t* v : {&b.bitmode, &b.colbank, &b.half, &b.quarter}) *v = static_cast<int32_t>(r.u8());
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
        cgbank[n].bitmode = static_cast<int32_t>(r.u8());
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
        map_pbank[n] = static_cast<int>(r.u8());
    }
    for (int n = 0; n < 4; ++n) {  // PNL
        get_cells(r, &plchar[n * kPanelCells], kPanelCells);
        get_bank7(r, plbank[n]);
        plbank[n].pnl_w = static_cast<int32_t>(r.u8());
        plbank[n].pnl_h = static_cast<int32_t>(r.u8());
        plbank[n].clrchar = static_cast<int32_t>(r.u16());
    }
    for (int n = 0; n < 4; ++n) {  // OBJ
        const uint8_t* e = r.view(size_t{kObjObjects} * kObjParts * 6);
        for (int k = 0; k < kObjObjects; ++k)
            for (int p = 0; p < kObjParts; ++p, e += 6) get_obj_entry(e, *objchr[n * kObjObjects + k][p]);
        for (int s = 0; s < kSequences; ++s) r.bytes(seqdata[n * kSequences + s]->step, 128);
        get_obj_settings_as_held(r.view(7), objbk[n]);
    }
    for (int n = 0; n < 4; ++n) {  // OBJ2
        Obj2BankData& d = OBJ2Data[n];
        for (Obj2Object* o : d.obj) r.bytes(o->part, sizeof o->part);
        for (Sequence& s : d.seq) r.bytes(s.step, 128);
        r.bytes(d.disp, 16);
        Obj2BankRecord& b = obj2param[n];
        for (int32_t* v : {&b.charbank, &b.colbank, &b.half, &b.sizemode, &b.vmode}) *v = static_cast<int32_t>(r.u8());
    }
    // Files of older runs end here.
    if (r.left() >= kTrailerBytes)
        for (int n = 1; n < 4; ++n)
            color_data[n].palette[31][3] = (color_data[n].palette[31][3] & 0xffff0000u) | r.u16();
}

void serialise_kivbak(ByteWriter& w) {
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
}

void serialise_kivbak2(ByteWriter& w) {
    w.bytes(zefdat.b, sizeof zefdat.b);
    w.bytes(bankdat, sizeof bankdat);
    for (int32_t v : adofset) w.u32(static_cast<uint32_t>(v));
    w.u8(col_bank);
    w.u8(objq_bank);
    w.u32(static_cast<uint32_t>(AutoTransmitSW));
    for (int v : OBJZEFDispSW) w.u32(static_cast<uint32_t>(v));
}

void serialise_kivbak3(ByteWriter& w) {
    for (int m = 0; m < 3; ++m) w.bytes(DotMaskData[13 + m], 64);
}

void serialise_kivbak4(ByteWriter& w) {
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
}

void serialise(int file, ByteWriter& w) {
    switch (file) {
    case kKivbak: serialise_kivbak(w); break;
    case kKivbak2: serialise_kivbak2(w); break;
    case kKivbak3: serialise_kivbak3(w); break;
    default: serialise_kivbak4(w); break;
    }
}

int read_kivbak() {
    BackupBytes in;
    if (!read_backup(kKivbak, in, kMaxBackup)) return -1;
    // The slot lines, each read to its newline.
    size_t at = 0;
    size_t line_start[kFileSlots], line_len[kFileSlots];
    for (int s = 0; s < kFileSlots; ++s) {
        const void* nl = at < in.size() ? std::memchr(in.data() + at, '\n', in.size() - at) : nullptr;
        if (!nl) {
            refuse(kKivbak, Refused::damaged,
                   "it is short: it holds " + std::to_string(s) + " of its " + std::to_string(kFileSlots) +
                       " file-slot lines");
            return -1;
        }
        size_t end = static_cast<size_t>(static_cast<const uint8_t*>(nl) - in.data());
        line_start[s] = at;
        line_len[s] = end - at;
        at = end + 1;
    }
    if (in.size() - at < kItemsBytes + kBankRecordsBytes) {
        refuse_short(kKivbak, in.size(), at + kItemsBytes + kBankRecordsBytes);
        return -1;
    }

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
            std::memcpy(e->name, raw, sizeof e->name);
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

// One of the three small backups, whole, or -1 (missing, refused or short: nothing taken).
int read_small(int file, BackupBytes& in, size_t need) {
    if (!read_backup(file, in, need)) return -1;
    if (in.size() < need) {
        refuse_short(file, in.size(), need);
        return -1;
    }
    return 0;
}

int read_kivbak2() {
    BackupBytes in;
    if (read_small(kKivbak2, in, kBak2Bytes) < 0) return -1;
    ByteReader r(in.data(), in.size());
    r.bytes(zefdat.b, sizeof zefdat.b);
    r.bytes(bankdat, sizeof bankdat);
    for (int32_t& v : adofset) v = static_cast<int32_t>(r.u32());
    col_bank = static_cast<uint8_t>(r.u8());
    objq_bank = static_cast<uint8_t>(r.u8());
    AutoTransmitSW = static_cast<int>(r.u32());
    for (int& v : OBJZEFDispSW) v = static_cast<int>(r.u32());
    return 0;
}

int read_kivbak3() {
    BackupBytes in;
    if (read_small(kKivbak3, in, kBak3Bytes) < 0) return -1;
    for (int m = 0; m < 3; ++m) std::memcpy(DotMaskData[13 + m], &in[64 * m], 64);
    return 0;
}

int read_kivbak4() {
    BackupBytes in;
    if (read_small(kKivbak4, in, kBak4Bytes) < 0) return -1;
    ByteReader r(in.data(), in.size());
    r.bytes(zef2dat.b, sizeof zef2dat.b);
    r.bytes(bankdat2, sizeof bankdat2);
    for (int32_t& v : adofset2) v = static_cast<int32_t>(r.u32());
    colz_bank = static_cast<uint8_t>(r.u8());
    objz_bank = static_cast<uint8_t>(r.u8());
    for (auto& name : bgchr_name) r.bytes(name, sizeof name);
    for (Obj2BankData& d : OBJ2Data)
        for (Obj2Object* o : d.obj) {
            o->cx = static_cast<int8_t>(r.u8());
            o->cy = static_cast<int8_t>(r.u8());
        }
    return 0;
}

// A backup's reading or writing, an allocation failure being a failed backup like any other.
int backup_rw(int file, int write, int (*read)()) {
    const int rc = guarded([&] { return write ? write_backup(file) : read(); });
    return rc == kNoMemory ? -1 : rc;
}

}  // namespace

int file_bkrs(int write) { return backup_rw(kKivbak, write, read_kivbak); }
int zefdat_bkrs(int write) { return backup_rw(kKivbak2, write, read_kivbak2); }
int paintpt_bkrs(int write) { return backup_rw(kKivbak3, write, read_kivbak3); }
int zef2dat_bkrs(int write) { return backup_rw(kKivbak4, write, read_kivbak4); }

const std::string& backup_refusal(int file) { return refusals[file].why; }

int backup_keep_refused(int file, std::string* kept) {
    if (refusals[file].kind != Refused::damaged) return -1;
    const std::string name = set_aside_refused(settings_path(kBackupNames[file]));
    if (name.empty()) return -1;
    if (kept) *kept = name;
    return 0;
}

void prepare_state_backups() {
    for (int f = 0; f < kBackupFiles; ++f) prepare_backup(f);
}

void write_prepared_backups() {
    for (int f = 0; f < kBackupFiles; ++f) {
        backups_done = f;
        write_prepared(f, Line::never_blocks);
    }
    backups_done = kBackupFiles;
}

void name_unwritten_backups(const char* why) {
    for (int f = backups_done; f < kBackupFiles; ++f) say_not_saved(f, why, Line::never_blocks);
}

namespace {

// What a refused backup's defaults are, for the start-up's line.
const char* const kDefaultsTaken[kBackupFiles] = {
    "the settings and FILE slots start from their defaults",
    "the first target program's parameters start from their defaults",
    "the user dot masks 13-15 start empty",
    "the second target program's parameters and the rotation centres start from their defaults",
};

// A backup that is there but was not used: one line on stderr, and a damaged file kept aside.
void report_refused_backup(int file) {
    const Refusal& refused = refusals[file];
    if (refused.kind == Refused::none) return;
    std::string line = "kiv: " + settings_path(kBackupNames[file]) + " not used (" + refused.why + "); ";
    std::string kept;
    if (backup_keep_refused(file, &kept) == 0) line += "kept as " + kept + "; ";
    if (refused.kind == Refused::not_regular) line += "the backup cannot be saved until that file is removed; ";
    line += kDefaultsTaken[file];
    line += '\n';
    std::fputs(line.c_str(), stderr);
}

// Values of the backups outside their ranges take their defaults: one line per file that held any.
// Returns whether any value of the main backup changed.
bool bound_backups() {
    BackupBoundReport r;
    if (bound_backup_state(&r) == 0) return false;
    for (int f = 0; f < kBackupFiles; ++f) {
        if (r.count[f] == 0) continue;
        std::fprintf(stderr, "kiv: %s: %d value%s out of range, taken as %s default%s (%s)\n",
                     settings_path(kBackupNames[f]).c_str(), r.count[f], r.count[f] == 1 ? "" : "s",
                     r.count[f] == 1 ? "its" : "their", r.count[f] == 1 ? "" : "s", r.fields[f].c_str());
    }
    return r.count[kKivbak] > 0;
}

}  // namespace

void read_state_backups() {
    const bool main_read = file_bkrs(0) >= 0;
    if (!main_read) {
        report_refused_backup(kKivbak);
        default_settings();
    }
    if (zefdat_bkrs(0) < 0) {
        report_refused_backup(kKivbak2);
        default_zef_params();
    }
    if (paintpt_bkrs(0) < 0) {
        report_refused_backup(kKivbak3);
        std::memset(DotMaskData[13], 0, 3 * sizeof DotMaskData[13]);
    }
    if (zef2dat_bkrs(0) < 0) {
        report_refused_backup(kKivbak4);
        default_zef2_params();
    }
    const bool main_bounded = bound_backups();
    if (!main_read) return;
    // From the banks as bounded: the colours of a bit mode that took its default are rebuilt.
    if (main_bounded)
        for (int n = 0; n < 4; ++n) colors_change(xcolors[n], n);
    for (int b = 0; b < 4; ++b) {
        svbitmode[b] = static_cast<uint8_t>(cgbank[b].bitmode);
        svbitmode[8 + b] = static_cast<uint8_t>(scbank[b].bitmode);
        svbitmode[20 + b] = static_cast<uint8_t>(plbank[b].bitmode);
    }
    for (int s : {4, 5, 6, 7, 12, 13, 14, 15, 16, 17, 18, 19, 24, 25, 26, 27}) svbitmode[s] = 255;
}
