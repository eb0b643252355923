// The print job file: the print parameter block, the sheet's colours and the data of its kind
// (or the second object editor's form), serialised byte by byte; and the printer program's start.
#include "editor/files/print_job.hpp"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <array>
#include <cstring>

#include "common/replace_file.hpp"
#include "editor/files/byte_stream.hpp"
#include "editor/files/file_io.hpp"
#include "editor/files/files_state.hpp"
#include "editor/obj2/obj2_state.hpp"
#include "editor/shell/program_start.hpp"

// Turns the print settings and the pools into a job file and hands it to the printer program of
// its type. data_store2 drives this: it looks up the program, has print_job_bytes build the whole
// job in memory, writes it out and only then starts the program with the file's path and the
// printer name. Types 0-11 share one fixed header followed by the data of their kind, while 12 and
// 13 go to obj2_job and its different layout. The helpers append to one ByteWriter, so the order
// of their calls is the file format. Null pool entries go out as full-size blanks.
void (*print_flush_hook)() = nullptr;
void (*print_bell_hook)() = nullptr;

namespace {

// Slot kinds of the FILE tables.
enum SlotKind { kCgx = 0, kCol = 1, kScr = 2, kObj = 3, kMap = 4, kPnl = 5, kObz = 6 };

// Indexed by the two low bits of the cell setting: bit 0 adds 32 and bit 1 adds 2048, so setting 3
// gives 2080.
const int cell_table[4] = {0, 32, 2048, 2080};

// Index into fname_tbl and file_para, four banks to a kind: kPnl with bank 2 gives 4 * 5 + 2 = 22.
// The mask keeps a stray bank number inside its own kind.
int slot(int kind, int bank) { return 4 * kind + (bank & 3); }

// A slot's path as a 100-byte name field: the text up to its end, zeros after it.
void name_field(ByteWriter& w, int kind, int bank) {
    // Zeroed first, and at most kSlotPath - 1 bytes are copied in, so the field ends in a zero
    // even when the table entry fills its whole width.
    char field[kSlotPath] = {};
    const char* path = fname_tbl[slot(kind, bank)];
    size_t len = strnlen(path, kSlotPath - 1);
    std::memcpy(field, path, len);
    w.bytes(field, sizeof field);
}

// A slot's path with its extension and the ending NUL.
void name_with_ext(ByteWriter& w, int kind, int bank, const char* upper, const char* lower) {
    // Unlike name_field, this writes a name of varying length, so whatever follows it has no fixed
    // offset and a reader must go from NUL to NUL. Bit 0 of the slot's file_para picks the
    // lower-case extension.
    int s = slot(kind, bank);
    const char* path = fname_tbl[s];
    w.bytes(path, strnlen(path, kSlotPath - 1));
    const char* ext = (file_para[s] & 1) ? lower : upper;
    w.bytes(ext, std::strlen(ext));
    w.u8(0);
}

// Six bytes per colour: four single bytes, then the word.
void colour(ByteWriter& w, const ColorEntry& c) {
    w.u8(c.red);
    w.u8(c.green);
    w.u8(c.blue);
    w.u8(c.spare);
    w.u16(c.word);
}

void colours(ByteWriter& w, int bank) {
    for (const ColorEntry& c : color_data[bank & 3].colours) colour(w, c);
}

// Writes kCharsPerBank * 64 bytes whatever is loaded: a null entry is replaced by the blank
// character, since leaving it out would move every later character down by one.
void char_bank(ByteWriter& w, int bank) {
    static const Character blank{};
    for (int n = 0; n < kCharsPerBank; ++n) {
        const Character* c = chars[(bank & 3) * kCharsPerBank + n];
        w.bytes((c ? c : &blank)->dot, 64);
    }
}

// Six bytes per cell, with a default cell for a null entry, so the block is always 6 * count
// bytes. The field order here is the file's order and does not depend on how ScreenCell is laid
// out in memory.
void cells(ByteWriter& w, ScreenCell* const* table, int count) {
    for (int i = 0; i < count; ++i) {
        ScreenCell c = table[i] ? *table[i] : ScreenCell{};
        w.u8(c.flip);
        w.u8(c.priority);
        w.u8(c.palette);
        w.u8(c.set);
        w.u16(c.character);
    }
}

void map_cells(ByteWriter& w, MapCell* const* table) {
    for (int i = 0; i < kMapCells; ++i) {
        MapCell c = table[i] ? *table[i] : MapCell{};
        w.u8(c.used);
        w.u8(c.spare);
        w.u16(c.column);
        w.u16(c.row);
    }
}

// Ten bytes per part, objects in the outer loop and parts in the inner one. A negative y or x
// keeps its low eight bits, so -1 goes out as 255.
void objects(ByteWriter& w, int bank) {
    for (int k = 0; k < kObjObjects; ++k) {
        for (int p = 0; p < kObjParts; ++p) {
            const ObjPart* src = objchr[(bank & 3) * kObjObjects + k][p];
            ObjPart part = src ? *src : ObjPart{};
            w.u8(part.flags);
            w.u8(part.flip);
            w.u8(part.priority);
            w.u8(part.palette);
            w.u8(part.group);
            w.u8(static_cast<uint8_t>(part.y));
            w.u8(static_cast<uint8_t>(part.x));
            w.u8(part.spare);
            w.u16(part.character);
        }
    }
}

// A null sequence is written as zero steps, keeping the block at two bytes per step. Entries of
// seqdata are pointers and need this; obj2_job passes the address of a stored sequence, which is
// never null.
void sequence(ByteWriter& w, const Sequence* s) {
    for (int i = 0; i < kSeqSteps; ++i) {
        w.u8(s ? s->step[i].time : 0);
        w.u8(s ? s->step[i].object : 0);
    }
}

// Job for types 12 and 13: names, settings, 256 colours, every character bank, then the objects
// and the sequences of the chosen bank. Both types carry the same data; they differ in the range
// taken and in the size byte.
std::vector<uint8_t> obj2_job(const PrintParam& p) {
    ByteWriter w;
    const int b = p.bank_obj2 & 3;
    const Obj2BankRecord& rec = obj2param[b];
    name_with_ext(w, kObz, b, ".OBZ", ".obz");
    name_with_ext(w, kCol, rec.colbank & 3, ".COL", ".col");
    for (int k = 0; k < 4; ++k) name_with_ext(w, kCgx, k, ".CGX", ".cgx");
    const bool objects_sheet = p.type == 12;
    w.u8(static_cast<uint8_t>(rec.half));
    w.u8(static_cast<uint8_t>(rec.sizemode));
    w.u8(static_cast<uint8_t>(rec.vmode));
    w.u8(objects_sheet ? p.obj_from : p.seq_from);
    w.u8(objects_sheet ? p.obj_to : p.seq_to);
    w.u8(p.chr_no);
    w.u8(p.borderline);
    w.u8(p.back_frame);
    w.u8(p.real_obj);
    w.u8(p.pos_data);
    w.u8(p.title_out);
    // Object sheets give 2 or 4 from the low bit of print_size (2 << 0, 2 << 1); sequence sheets
    // always give 1.
    w.u8(objects_sheet ? 2u << (p.print_size & 1) : 1u);
    const ColorBankData& cb = color_data[rec.colbank & 3];
    const int start = rec.half != 0 ? 128 : 0;
    // With half set the palette is written from colour 128 and wraps round: i = 127 takes colour
    // 255 and i = 128 takes colour 0. All 256 are still written, only in another order.
    for (int i = 0; i < 256; ++i) colour(w, cb.colours[(start + i) & 255]);
    for (int k = 0; k < kBanks; ++k) char_bank(w, k);
    for (int k = 0; k < kObj2Objects; ++k) {
        const Obj2Object* o = OBJ2Data[b].obj[k];
        for (int i = 0; i < kObj2Parts; ++i) {
            static const uint8_t none[6] = {};
            w.bytes(o ? o->part[i].b : none, 6);
        }
    }
    for (int k = 0; k < kSequences; ++k) sequence(w, &OBJ2Data[b].seq[k]);
    return std::move(w.out);
}

}  // namespace

// The position in the table is the print type, so the names must stay in type order. The null
// result for a type outside the table is what data_store2 uses to refuse a job.
const char* print_program_name(int type) {
    static const char* names[kPrintTypes] = {
        "print_chars_large",  "print_chars_medium", "print_chars_small", "print_colours_large",
        "print_colours_small", "print_screen_large", "print_screen_small", "print_sprites",
        "print_sprite_seqs",  "print_panels",       "print_map",         "print_map_small",
        "print_sprites2",     "print_sprite2_seqs"};
    return type >= 0 && type < kPrintTypes ? names[type] : nullptr;
}

// The length is bounded by the field, so a queue name that fills it without a NUL is still read
// correctly. Queue "pr801" with paper_cut set gives "pr801_cut".
std::string print_printer_name(const PrintParam& para) {
    std::string name(para.queue, strnlen(para.queue, sizeof para.queue));
    if (para.paper_cut) name += "_cut";
    return name;
}

std::vector<uint8_t> print_job_bytes(const PrintParam& p) {
    if (p.type < 0 || p.type >= kPrintTypes) return {};
    if (p.type >= 12) return obj2_job(p);

    const int t = p.type;
    const int c = p.bank_chr & 3, s = p.bank_scr & 3, o = p.bank_obj & 3, pb = p.bank_pnl & 3;
    // A map sheet is drawn with the panel bank tied to its map through map_pbank, not with the
    // panel bank chosen in the settings; bank_pnl counts only for the other types.
    const int m = p.bank_map & 3, q = map_pbank[m] & 3, bc = p.bank_col & 3;
    const bool map_sheet = t == 10 || t == 11;
    const int P = map_sheet ? q : pb;  // the panel bank of the sheet

    // Byte 15, the six names, the three words at 624 and the colour bank, by type.
    int bitmode = 0, half = 0, quarter = 0, size = 0, colbank = 0, databank = 0;
    // Not initialised, and all six pairs are read when the header is written, so every branch
    // below must set all six. Sheets that need fewer names repeat the chosen colour bank as
    // filler.
    int names[6][2];  // kind, bank
    auto set_names = [&](std::initializer_list<std::array<int, 2>> list) {
        int i = 0;
        for (auto& n : list) {
            names[i][0] = n[0];
            names[i][1] = n[1];
            ++i;
        }
    };
    // Character sheets take their colours and modes from the character bank's record, but the size
    // from the chosen screen bank.
    if (t <= 2) {
        const BankRecord& cg = cgbank[c];
        bitmode = cg.bitmode;
        half = cg.half;
        quarter = cg.quarter;
        size = scbank[s].charsize;
        colbank = cg.colbank;
        set_names({{kCol, cg.colbank}, {kCgx, c}, {kCol, bc}, {kCol, bc}, {kCol, bc}, {kCol, bc}});
    } else if (t <= 4) {
        // Colour sheets have no bank record of their own to ask, so the bit mode comes from the
        // settings.
        bitmode = p.bitmode;
        half = cgbank[c].half;
        quarter = cgbank[c].quarter;
        size = scbank[s].charsize;
        colbank = bc;
        set_names({{kCol, bc}, {kCol, bc}, {kCol, bc}, {kCol, bc}, {kCol, bc}, {kCol, bc}});
    } else if (t <= 6) {
        const BankRecord& sc = scbank[s];
        bitmode = sc.bitmode;
        half = sc.half;
        quarter = sc.quarter;
        size = sc.charsize;
        colbank = sc.colbank;
        databank = sc.charbank;
        set_names({{kCol, sc.colbank}, {kCgx, sc.charbank}, {kScr, s}, {kCol, bc}, {kCol, bc},
                   {kCol, bc}});
    } else if (t <= 8) {
        const ObjBankRecord& ob = objbk[o];
        // Object sheets use a fixed bit mode of 1, put the object bank's vmode in the size word
        // and borrow quarter from the screen bank.
        bitmode = 1;
        half = ob.half;
        quarter = scbank[s].quarter;
        size = ob.vmode;
        colbank = ob.colbank;
        databank = ob.charbank;
        set_names({{kCol, ob.colbank}, {kCgx, ob.charbank}, {kScr, s}, {kObj, o}, {kPnl, pb},
                   {kMap, m}});
    } else {
        const BankRecord& pl = plbank[P];
        bitmode = pl.bitmode;
        half = pl.half;
        quarter = pl.quarter;
        size = pl.charsize;
        colbank = pl.colbank;
        databank = pl.charbank;
        set_names({{kCol, pl.colbank}, {kCgx, pl.charbank}, {kScr, s}, {kObj, o}, {kPnl, P},
                   {kMap, m}});
    }

    ByteWriter w;
    w.out.reserve(190612);
    // Type 9 counts here but not in map_sheet: its byte 2 comes from map_cell, while its line
    // range and cell word come from the scr fields.
    const bool panel_choice = t >= 9;
    w.u8(p.title_out);
    w.u8(p.paper_cut);
    w.u8(panel_choice ? p.map_cell : p.scr_cell);
    w.u8(p.chr_no);
    w.u8(p.borderline);
    w.u8(p.back_frame);
    w.u8(p.real_obj);
    w.u8(p.pos_data);
    w.u8(p.pnl_no);
    w.u8(map_sheet ? p.map_line_from : p.scr_line_from);
    w.u8(map_sheet ? p.map_line_to : p.scr_line_to);
    w.u8(p.obj_from);
    w.u8(p.obj_to);
    w.u8(p.seq_from);
    w.u8(p.seq_to);
    w.u8(static_cast<uint8_t>(bitmode));
    // Sixteen bytes precede the names, and six fields of 100 bytes bring the offset to 616; the
    // four 16-bit words after them end at 624, where half begins. Adding or dropping a field above
    // moves everything behind it.
    for (auto& n : names) name_field(w, n[0], n[1] & 3);
    w.u16(static_cast<uint16_t>(p.chr_from));
    w.u16(static_cast<uint16_t>(p.chr_to));
    w.u16(static_cast<uint16_t>(p.pnl_from));
    w.u16(static_cast<uint16_t>(p.pnl_to));
    w.u32(static_cast<uint32_t>(half));
    w.u32(static_cast<uint32_t>(quarter));
    w.u32(static_cast<uint32_t>(size));
    w.u32(static_cast<uint32_t>(cell_table[(map_sheet ? p.map_cell : p.scr_cell) & 3]));
    w.u32(static_cast<uint32_t>(objbk[o].sizepair));
    w.u32(static_cast<uint32_t>(objbk[o].namebase1));
    w.u32(static_cast<uint32_t>(objbk[o].namebase2));
    w.u32(static_cast<uint32_t>(plbank[P].pnl_w));
    w.u32(static_cast<uint32_t>(plbank[P].pnl_h));
    colours(w, colbank);

    if (t <= 2) {
        char_bank(w, c);
    } else if (t <= 4) {
        // the colour sheets carry no more
    } else if (t <= 6) {
        char_bank(w, databank);
        cells(w, &scchar[s * kScreenCells], kScreenCells);
    } else if (t <= 8) {
        char_bank(w, databank);
        objects(w, o);
        // Only the sequence sheet carries sequences, and it carries the bank's whole set; the
        // range to print is given by seq_from and seq_to in the header.
        if (t == 8)
            for (int k = 0; k < kSequences; ++k) sequence(w, seqdata[o * kSequences + k]);
    } else {
        char_bank(w, databank);
        cells(w, &plchar[P * kPanelCells], kPanelCells);
        // The map follows the panel cells it refers to, and type 9 ends without it.
        if (map_sheet) map_cells(w, &mpchar[m * kMapCells]);
    }
    return std::move(w.out);
}

int data_store2(PrintParam pr_para, int background) {
    if (print_flush_hook) print_flush_hook();
    // A type without a program is refused before anything is created.
    const char* program = print_program_name(pr_para.type);
    if (!program) return -1;
    std::string job(pr_para.job_name, strnlen(pr_para.job_name, sizeof pr_para.job_name));
    // A length equal to the field's size means no NUL was found in it, so the name may be cut off
    // and is refused like an empty one.
    if (job.empty() || job.size() == sizeof pr_para.job_name) return -1;
    // The printer writes its page only over a regular job file, never through a link at the
    // name: such a job could not be printed, and writing it would replace the link's target.
    struct stat at;
    // lstat looks at the name itself where stat would follow the link. It fails when nothing
    // stands at the name, the usual case, and the job goes on.
    if (lstat(job.c_str(), &at) == 0 && S_ISLNK(at.st_mode)) return -1;
    std::vector<uint8_t> bytes = print_job_bytes(pr_para);
    FileReplacer out;
    // A link put at the name meanwhile is replaced by the job, its target left as it is.
    if (!out.open(job, LinkRule::replace)) return -1;
    // The commit must come before the start below, because the program opens the job by its name.
    if (!out.write(bytes.data(), bytes.size()) || !out.commit()) return kWriteFail;

    std::string printer = print_printer_name(pr_para);
    std::string prog = program;
    // The array points into the three local strings, so they must stay alive and unchanged until
    // start_program has returned.
    char* argv[] = {prog.data(), job.data(), printer.data(), nullptr};
    ProgramStart how;
    how.detached = background != 0;
    const Started started = start_program(argv, how);
    // Only a foreground start is waited for. The program's own outcome is not looked at: a return
    // of 1 says that it was started, not that it printed.
    if (started && !how.detached) wait_program(started.pid);
    if (!started) {
        // No program has taken over the job file, so it is removed here.
        std::remove(job.c_str());
        return kWriteFail;
    }
    if (print_bell_hook) print_bell_hook();
    return 1;
}
