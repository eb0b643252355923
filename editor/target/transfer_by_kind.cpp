// Transfer by kind and automatic transmission: what is sent where for each kind of the transfer
// lists, the complete and list transmissions, and the idle-time sends of the editing modes.
#include "editor/target/transfer_by_kind.hpp"

#include <cstring>
#include <string>

#include "editor/files/files_state.hpp"
#include "editor/obj2/obj2_state.hpp"
#include "editor/shell/shell_state.hpp"
#include "editor/target/address_line.hpp"
#include "editor/target/bank_formats.hpp"
#include "editor/target/board_frame.hpp"
#include "editor/target/target_state.hpp"
#include "editor/target/trans_command.hpp"

// Turns a name, an address-table line and an attribute into one send to the board. bank_name_index
// splits the routes: a bank is converted in memory, or taken from its parameter block, and framed
// by data_transmit, while another name becomes an argument list for run_trans. The list and
// idle-time entry points work by calling these senders, and both count address lines alike, kind k
// starting at line k * 64 + 1. Banks, mode bytes and the target program's name are shared state,
// read at the moment of each send.
const char* const extx[16] = {".CGX", ".OBJ", ".COL", ".SCR", ".DAT", ".MD7", ".MAP", ".PNL",
                              ".cgx", ".obj", ".col", ".scr", ".dat", ".md7", ".map", ".pnl"};
const char* const extp[2] = {".hex", ".bin"};

namespace {

constexpr uint32_t kBgColourAddress = 0x1E8800;
constexpr uint32_t kMode7Address2 = 0x148000;

bool is_tl_main2() { return std::strcmp(target_program_name(), "tl_main2") == 0; }

// The name of a record of `cap` bytes, cut at its terminating zero or at the record's end.
std::string record_text(const char* rec, size_t cap) { return std::string(rec, strnlen(rec, cap)); }

// A name ending in a slash is a bare directory with no file chosen in it, so it counts as no
// entry.
bool sendable_name(const std::string& name) { return !name.empty() && name.back() != '/'; }

// A file of a list kind through the transfer command: -b, the name with the kind's extension,
// then the line's fields.
int send_file(int kind, const char* name, int line, int attr)
{
    // Bit 0 of the attribute picks the lower-case half of extx: kind 2 gives .COL at index 2 and
    // .col at index 10. An OBJ entry with bit 7 set takes its extension from extex instead.
    const char* ext = (kind == KIND_OBJ && (attr & 0x80)) ? extex[attr & 1] : extx[(attr & 1) * 8 + kind];
    std::vector<std::string> words{"-b", std::string(name) + ext};
    if (add_trans_fields(words, line) != 0) return TARGET_BAD_LINE;
    return run_trans(words);
}

// A converted buffer framed with the skip and address of its line; size -1 takes the line's S.
int send_buffer(const uint8_t* buf, size_t buflen, long size, int line)
{
    long r, w, s;
    if (get_trans_fields(line, &r, &w, &s) != 0) return TARGET_BAD_LINE;
    // Only a negative size yields to S, but the line must hold all its fields even when the caller
    // fixes the size, as the lookup above fails otherwise.
    return data_transmit(buf, buflen, size < 0 ? s : size, r, w);
}

using Converter = int (*)(uint8_t* buf, int bank);

// A bank 0-3 of the COL or SCR kinds converted and framed with the line's size; "KIV" names
// no bank of these.
int send_bank(int kind, Converter convert, size_t buflen, const char* name, int line, int attr)
{
    int bank = bank_name_index(name);
    if (bank < 0) return send_file(kind, name, line, attr);
    if (bank == 4) return TARGET_NO_FILE;
    auto buf = target_buffer(buflen);
    if (!buf) return TARGET_NO_MEMORY;
    int rc = convert(buf.get(), bank);
    if (rc != 0) return rc;
    return send_buffer(buf.get(), buflen, -1, line);
}

std::string bank_name(int bank) { return "KIV-" + std::to_string(bank & 3); }

// Every marked entry of the marked lists of kinds 0..count-1 through the given senders.
int send_lists(const TransferSender* senders, int count, int extra)
{
    int rc = 0;
    for (int k = 0; k < count; ++k) {
        if (!top_marks[k]) continue;
        int p = 0;
        for (TransferListEntry* e = fdat_top[k]; e && p < kTransferLines; e = e->next, ++p) {
            std::string name = record_text(e->name, sizeof e->name);
            if (!e->mark || !sendable_name(name)) continue;
            // p counts unmarked entries too, so an entry keeps its address line whatever else is
            // marked: the third entry of kind 2 uses 2 * 64 + 1 + 2 = 131. A failed send does not
            // stop the later ones, and rc ends as the result of the last one made.
            rc = senders[k](name.c_str(), k * 64 + 1 + p, e->attribute, extra);
        }
    }
    return rc;
}

}  // namespace

int get_trans_fields(int line, long* r, long* w, long* s)
{
    if (line < 0 || line >= kAddressLines) return TARGET_BAD_LINE;
    return address_fields(record_text(addtbl[line], sizeof addtbl[line]), r, w, s);
}

int add_trans_fields(std::vector<std::string>& words, int line)
{
    if (line < 0 || line >= kAddressLines) return TARGET_BAD_LINE;
    return address_field_words(record_text(addtbl[line], sizeof addtbl[line]), words);
}

int tensou_cgx(const char* name, int line, int attr, int)
{
    int bank = bank_name_index(name);
    if (bank < 0) return send_file(KIND_CGX, name, line, attr);
    if (bank == 4) return TARGET_NO_FILE;
    // The size follows the bank's bit mode, so it is passed on rather than taken from the line's
    // S. The mode is read at each send, which lets auto_transm_cgx change it for one call.
    size_t size = CGX_PLANAR_BYTES[cgx_bitmode(bank)];
    auto buf = target_buffer(size);
    if (!buf) return TARGET_NO_MEMORY;
    cgx_to_planar(buf.get(), bank);
    return send_buffer(buf.get(), size, static_cast<long>(size), line);
}

int tensou_col(const char* name, int line, int attr, int)
{
    return send_bank(KIND_COL, col_to_words, COL_WORDS_BYTES, name, line, attr);
}

int tensou_scr(const char* name, int line, int attr, int)
{
    return send_bank(KIND_SCR, scr_to_words, SCR_WORDS_BYTES, name, line, attr);
}

int tensou_obj(const char* name, int line, int attr, int)
{
    int bank = bank_name_index(name);
    if (bank < 0) return send_file(KIND_OBJ, name, line, attr);
    if (bank == 4) {
        auto buf = target_buffer(OBJ2_IMAGE_BYTES);
        if (!buf) return TARGET_NO_MEMORY;
        obj2_to_image(buf.get(), OBJ2Bank);
        return send_buffer(buf.get(), OBJ2_IMAGE_BYTES, -1, line);
    }
    auto buf = target_buffer(OBJ_IMAGE_BYTES);
    if (!buf) return TARGET_NO_MEMORY;
    obj_to_image(buf.get(), bank);
    return send_buffer(buf.get(), OBJ_IMAGE_BYTES, -1, line);
}

int tensou_dat(const char* name, int line, int attr, int)
{
    if (bank_name_index(name) < 0) return send_file(KIND_DAT, name, line, attr);
    // Refreshes the source addresses and 16x16 flags inside the block first; without this the
    // board would get those of the banks and offsets in force at the previous refresh.
    zefdat_save();
    return send_buffer(zefdat.b, sizeof zefdat.b, sizeof zefdat.b, line);
}

int tensou_dat2(const char* name, int line, int attr, int)
{
    if (bank_name_index(name) < 0) return send_file(KIND_DAT, name, line, attr);
    return send_buffer(zef2dat.b, sizeof zef2dat.b, sizeof zef2dat.b, line);
}

int tensou_md7(const char* name, int line, int attr, int)
{
    if (bank_name_index(name) < 0) return send_file(KIND_MD7, name, line, attr);
    auto buf = target_buffer(MD7_IMAGE_BYTES);
    if (!buf) return TARGET_NO_MEMORY;
    // bankdat[1] supplies BG1's characters and bankdat[5] its screen. Both go into one image, so a
    // change to either bank means sending the whole image again.
    md7_to_image(buf.get(), bankdat[1], bankdat[5]);
    return send_buffer(buf.get(), MD7_IMAGE_BYTES, -1, line);
}

int tensou_map(const char*, int, int, int) { return 0; }
int tensou_pnl(const char*, int, int, int) { return 0; }

// The order must follow the kind numbers, since send_lists uses one index for the marks, the list,
// the sender and the address line.
const TransferSender kListSenders[8] = {tensou_cgx, tensou_obj, tensou_col, tensou_scr,
                                        tensou_dat, tensou_md7, tensou_map, tensou_pnl};
const TransferSender kTlMain2Senders[5] = {tensou_cgx, tensou_obj, tensou_col, tensou_scr, tensou_dat2};

int tensou_prg(const char* path, int line, int)
{
    std::string p = record_text(path, 100);
    if (!sendable_name(p)) return TARGET_NO_FILE;
    std::vector<std::string> words;
    // Only the .bin file is given address fields, so a bad table line stops that form and has no
    // effect on the .hex one.
    if (prg_dat.ext == 1) {
        words = {"-b", p + extp[1]};
        if (add_trans_fields(words, line) != 0) return TARGET_BAD_LINE;
    } else {
        words = {"-h", p + extp[0]};
    }
    return run_trans(words);
}

int tensou_bgchr()
{
    int mode = zef2dat.b[0] & 7;
    if (mode == 7) {
        auto buf = target_buffer(MD7_IMAGE_BYTES);
        if (!buf) return TARGET_NO_MEMORY;
        int rc = bgchr_md7_image(buf.get(), bankdat2[4]);
        if (rc != 0) return rc;
        return data_transmit(buf.get(), MD7_IMAGE_BYTES, 0x8000, 0, kMode7Address2);
    }
    // Modes 0-6 reach these tables, mode 7 having returned above. bg_count also ends the loop
    // before the null pointers that fill the shorter rows of size_text, so the two must change
    // together. In mode 3, for example, BG1 goes with -w0b8000 -s10000 and BG2 with -w0d8000
    // -s8000.
    static const int bg_count[7] = {4, 3, 2, 2, 2, 2, 1};
    static const char* const write_text[4] = {"-w0b8000", "-w0d8000", "-w0e8000", "-w0f8000"};
    static const char* const size_text[7][4] = {
        {"-s4000", "-s4000", "-s4000", "-s4000"}, {"-s8000", "-s8000", "-s4000"},
        {"-s8000", "-s8000"}, {"-s10000", "-s8000"}, {"-s10000", "-s4000"},
        {"-s8000", "-s4000"}, {"-s8000"},
    };
    for (int i = 0; i < bg_count[mode]; ++i) {
        std::string name = record_text(bgchr_name[i], 128);
        if (!sendable_name(name)) continue;
        // Byte 128, just after the name, holds the index into extn. Read as unsigned, a value
        // above 127 cannot become a negative index and falls under the limit check below.
        int ext = static_cast<uint8_t>(bgchr_name[i][128]);
        if (ext >= 14) ext = 0;
        run_trans({"-b", name + extn[ext], "-r0", write_text[i], size_text[mode][i]});
    }
    return 0;
}

int tensou_bgcol()
{
    auto buf = target_buffer(COL_WORDS_BYTES);
    if (!buf) return TARGET_NO_MEMORY;
    col_to_words(buf.get(), colz_bank);
    return data_transmit(buf.get(), COL_WORDS_BYTES, COL_WORDS_BYTES, 0, kBgColourAddress);
}

int transm_main()
{
    tensou_prg(prg_dat.name, 0, 0);
    return send_lists(kListSenders, 8, 0);
}

int transm_main2()
{
    if (is_tl_main2()) {
        send_lists(kTlMain2Senders, 5, 1);
        tensou_bgchr();
        return tensou_bgcol();
    }
    return send_lists(kListSenders, 6, 1);
}

int auto_transm_cgx(int bank)
{
    bank &= 3;
    if (is_tl_main2()) {
        // tl_main2 takes its characters at 4 bits whatever the bank's own mode.
        int32_t saved = cgbank[bank].bitmode;
        cgbank[bank].bitmode = 1;
        int rc = tensou_cgx(bank_name(bank).c_str(), bank + 1, 0, 0);
        // The bit mode belongs to the bank being edited, so it is put back whatever the send
        // returned.
        cgbank[bank].bitmode = saved;
        return rc;
    }
    if ((zefdat.b[0] & 7) == 7 && bank == bankdat[1]) return tensou_md7("KIV", 321, 0, 0);
    return tensou_cgx(bank_name(bank).c_str(), bank + 1, 0, 0);
}

int auto_transm_col(int bank)
{
    bank &= 3;
    int first = 0;
    if (is_tl_main2() && bank == colz_bank) first = tensou_bgcol();
    int rc = tensou_col(bank_name(bank).c_str(), bank + 129, 0, 0);
    // Both sends are made even if the first fails; its error is then the one reported.
    return first != 0 ? first : rc;
}

int auto_transm_scr(int bank)
{
    bank &= 3;
    if (is_tl_main2()) {
        if ((zef2dat.b[0] & 7) == 7) return tensou_bgchr();
    } else if ((zefdat.b[0] & 7) == 7) {
        // In mode 7 only BG1's screen bank is part of the picture, so the other banks send nothing
        // and count as success.
        return bank == bankdat[5] ? tensou_md7("KIV", 321, 0, 0) : 0;
    }
    return tensou_scr(bank_name(bank).c_str(), bank + 193, 0, 0);
}

int auto_transm_obj(int bank)
{
    // In this editing mode the plain name KIV selects the OBJ2 bank in tensou_obj, and the bank
    // argument is not used.
    if (modeno0 == 4) return tensou_obj("KIV", 65, 128, 0);
    bank &= 3;
    return tensou_obj(bank_name(bank).c_str(), bank + 65, 128, 0);
}

int auto_transm_dat() { return tensou_dat("KIV", 257, 0, 0); }
int auto_transm_dat2() { return tensou_dat2("KIV", 257, 0, 0); }
