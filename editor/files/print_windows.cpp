// The PRINT sub-menu's windows: their layout from the medium fonts and what each draws.
#include <cstring>

#include "editor/files/print_dialog.hpp"
#include "editor/files/print_settings.hpp"
#include "editor/files/file_slots.hpp"
#include "editor/files/files_state.hpp"
#include "editor/shell/dialog_common.hpp"
#include "editor/shell/shell_state.hpp"
#include "editor/shell/soft_keyboard.hpp"
#include "editor/shell/xlayer/xlayer.hpp"

namespace {

// Lays out the PRINT dialog and draws its windows. cop_disp opens four frames and fills them with
// numbered child windows, sized mostly from the character cell of afontm; copy_exp later draws one
// window, chosen by the same number. The index in win[] is therefore the contract between the two:
// renumbering a window means changing its branch in copy_exp and the label tables as well. Values
// are read from pr_para and prnm at each draw and nothing is remembered here, so a changed setting
// shows once its window is drawn again.
constexpr long kEvents = ExposureMask | ButtonPressMask | ButtonReleaseMask;

// The column unit of the whole layout: values are placed at a column counted in the label's
// characters, which fits only while afontm is a fixed-pitch font.
int C() { return text_width(afontm, "X"); }
int H() { return font_height(afontm); }

void open_in(Window* w, Window parent, int x, int y, int width, int height, bool framed,
             long extra = 0) {
    // An unframed window still gets its 2-pixel border, in the background colour, so both kinds
    // take the same room in the layout.
    Open_window1(w, parent, x, y, width, height, 2, framed ? fore : back, back, kEvents | extra);
}

const char* const kCommandLabels[6] = {"", "EXIT", "CLEAR", "SHOW", "ENTER", "DELETE"};
// Same order as the array in bank_of; windows 38-44 use one index for both, so a change in one
// needs the other.
const char* const kBankLabels[7] = {"CHR-BANK [   ]", "COL-BANK [   ]", "SCR-BANK [   ]",
                                    "OBJ-BANK [   ]", "PNL-BANK [   ]", "MAP-BANK [   ]",
                                    "OBJ2-BANK[   ]"};

// The top of a value written beside a label.
int value_y(const XWindowAttributes& a) { return a.height / 2 - font_height(jfontm) / 2; }

void value(Window w, const XWindowAttributes& a, int col, const char* text) {
    text_write(w, agcm, col * C(), value_y(a), text, afontm);
}

void hex(Window w, const XWindowAttributes& a, int col, unsigned v, int digits) {
    char buf[8];
    htos(v, buf, digits);
    value(w, a, col, buf);
}

const char* on_off(int v) { return v ? "ON " : "OFF"; }

uint8_t bank_of(int field) {
    const PrintParam& p = pr_para;
    const uint8_t banks[7] = {p.bank_chr, p.bank_col, p.bank_scr, p.bank_obj,
                              p.bank_pnl, p.bank_map, p.bank_obj2};
    return banks[field];
}

// Windows 47-49 change their meaning with the print type: type 12 shows OBJ NO in 47, PRINT-SIZE
// in 48 and CHR NO in 49. Their type tests are written out here and have to agree with
// copy_options_of, which decides for the ON/OFF switches 50-53. The index must be 47-53, since the
// default case subtracts from it to reach its arrays.
void draw_option(int index, Window w, const XWindowAttributes& a) {
    const PrintParam& p = pr_para;
    const int t = p.type;
    auto label = [&](const char* text) { amtext_write_ns0(a, w, text); };
    switch (index) {
    case 47:
        if (t <= 2) {
            label("CHR NO   [    -    ]");
            hex(w, a, 11, p.chr_from & 0xFFF, 3);
            hex(w, a, 15, p.chr_to & 0xFFF, 3);
        } else if (t <= 4) {
            label("BITMODE  [   ]      ");
            value(w, a, 11, p.bitmode == 0 ? "2" : p.bitmode == 1 ? "4" : "8");
        } else if (t == 7 || t == 12) {
            label("OBJ NO     [   -   ]");
            hex(w, a, 13, p.obj_from, 2);
            hex(w, a, 16, p.obj_to, 2);
        } else if (t == 8 || t == 13) {
            label("OBJ SEQ NO [   -   ]");
            hex(w, a, 13, p.seq_from, 2);
            hex(w, a, 16, p.seq_to, 2);
        } else if (t == 9) {
            label("PNL NO [     -     ]");
            hex(w, a, 9, static_cast<uint16_t>(p.pnl_from), 4);
            hex(w, a, 14, static_cast<uint16_t>(p.pnl_to), 4);
        }
        break;
    case 48:
        if (t == 5) {
            label("SCR-CELL   [   ]    ");
            hex(w, a, 13, p.scr_cell, 1);
        } else if (t == 6) {
            label("SCR LINE   [   -   ]");
            hex(w, a, 13, p.scr_line_from, 2);
            hex(w, a, 16, p.scr_line_to, 2);
        } else if (t == 10) {
            label("MAP-CELL   [   ]    ");
            hex(w, a, 13, p.map_cell, 1);
        } else if (t == 11) {
            label("MAP LINE   [   -   ]");
            hex(w, a, 13, p.map_line_from, 2);
            hex(w, a, 16, p.map_line_to, 2);
        } else if (t == 12) {
            label("PRINT-SIZE [      ] ");
            value(w, a, 12, p.print_size ? "Normal" : "Small ");
        }
        break;
    case 49:
        if (t == 5 || t == 7 || t == 9 || t == 12) {
            label("CHR NO     [     ]  ");
            value(w, a, 13, on_off(p.chr_no));
        } else if (t == 10) {
            label("PNL NO     [     ]  ");
            value(w, a, 13, on_off(p.pnl_no));
        }
        break;
    default: {
        const unsigned char* shown = copy_options_of(t);
        // Flags count from window 47 and labels from 50: window 52 tests shown[5] and takes
        // labels[2], REAL-OBJ. The null test covers types outside 0-13.
        if (!shown || !shown[index - 47]) break;
        static const char* const labels[4] = {"BORDERLINE [     ]  ", "BACK-FRAME [     ]  ",
                                              "REAL-OBJ   [     ]  ", "POS-DATA   [     ]  "};
        const uint8_t values[4] = {p.borderline, p.back_frame, p.real_obj, p.pos_data};
        label(labels[index - 50]);
        value(w, a, 13, on_off(values[index - 50]));
        break;
    }
    }
}

void draw_printer(int k, Window w, const XWindowAttributes& a) {
    const PrinterEntry& e = prnm[k];
    const bool chosen = pr_para.printer == k;
    char fallback[16];
    const char* text = e.desc;
    // Only the first byte picks the font, so a description that begins in ASCII is drawn whole
    // with the 8-bit calls even if Shift-JIS follows.
    bool sjis_text = issjis1(static_cast<unsigned char>(e.desc[0])) != 0;
    if (!e.desc[0]) {
        if (k == 15) {
            snprintf(fallback, sizeof fallback, "%s", sjis("白　黒"));
        } else {
            char digit[4] = {};
            htojs(static_cast<unsigned>(k), digit, 1);
            snprintf(fallback, sizeof fallback, "%s%s", sjis("カラー"), digit);
        }
        text = fallback;
        sjis_text = true;
    }
    if (sjis_text) {
        if (chosen) jmtext_write_sr(a, w, text); else jmtext_write_s(a, w, text);
    } else {
        if (chosen) amtext_write_sr(a, w, text); else amtext_write_s(a, w, text);
    }
    // An entry without a queue gets a grid of background lines every 4 pixels, which thins out its
    // label. It has to follow the text, which would otherwise be drawn over the grid.
    if (!e.queue[0]) {
        for (int x = 4; x < a.width; x += 4) Linewrite(w, agcm, x, 0, x, a.height, back);
        for (int y = 4; y < a.height; y += 4) Linewrite(w, agcm, 0, y, a.width, y, back);
    }
}

void draw_file_line(Window w, const XWindowAttributes& a) {
    const int slot = copy_sel >= 0 ? copy_job_slot(pr_para) : -1;
    if (slot < 0) return;
    char path[kSlotPath];
    // The precision also bounds the read, so a slot that fills all kSlotPath bytes without a
    // terminator is not read past its end.
    snprintf(path, sizeof path, "%.*s", kSlotPath - 1, fname_tbl[slot]);
    const std::string name = std::string(path) + slot_ext(slot);
    text_write(w, agcm, C(), value_y(a), "FILE NAME = [", afontm);
    text_write(w, agcm, 15 * C(), value_y(a), name.c_str(), afontm);
    text_write(w, agcm, a.width - C(), value_y(a), "]", afontm);
}

}  // namespace

void cop_disp(Window* win, Window* frames) {
    // Row windows are h + 4 high with a 2-pixel border on both sides, so a pitch of h + 6 makes
    // neighbours share a border.
    const int c = C(), h = H(), r = h + 6;
    static const int kPlace[5][2] = {{57, 186}, {338, 93}, {126, 75}, {189, 86}, {128, 75}};
    const int m = modeno0 >= 0 && modeno0 < 5 ? modeno0 : 0;
    // Frames.
    Open_window0(&frames[kCopyDialog], kPlace[m][0], kPlace[m][1], 76 * c + 22, 27 * h + 216, 2,
                 fore, back, kEvents | ButtonMotionMask);
    const Window dlg = frames[kCopyDialog];
    open_in(&frames[kCopySettings], dlg, 2 * c, 2 * h + 16, 72 * c + 4, 15 * h + 92, false);
    open_in(&frames[kCopyQueue], dlg, 2 * c, 18 * h + 144, 62 * c + 6, 10 * h + 44, false);
    // This frame and the command buttons lie over the settings frame. They must be opened after
    // it, since X puts a new window on top of its siblings; the other way round the settings would
    // cover them.
    open_in(&frames[kCopyPrinters], dlg, 42 * c, 9 * h + 72, 32 * c + 10, 5 * h + 32, true);
    // Title bar, command buttons and message line.
    open_in(&win[0], dlg, 0, 0, 76 * c + 18, h + 4, true, ButtonMotionMask);
    open_in(&win[1], dlg, 70 * c, h + (h + 8) / 2 + 8, 6 * c, 2 * h, true);
    open_in(&win[2], dlg, 62 * c, 5 * h + 20, 6 * c, 2 * h, true);
    open_in(&win[3], dlg, 62 * c, 7 * h + 22, 6 * c, 2 * h, true);
    open_in(&win[4], dlg, 70 * c, 5 * h + 20, 6 * c, 2 * h, true);
    open_in(&win[5], dlg, 70 * c, 7 * h + 22, 6 * c, 2 * h, true);
    open_in(&win[6], dlg, 2 * c, 17 * h + 136, 58 * c, h + 4, false);
    // Printer panel.
    const Window prn = frames[kCopyPrinters];
    open_in(&win[7], prn, 0, 0, 32 * c + 6, h + 4, true);
    for (int k = 0; k < 16; ++k)
        open_in(&win[8 + k], prn, (k / 4) * (8 * c + 2), (k % 4 + 1) * (h + 6), 8 * c, h + 4, true);
    // Settings panel.
    const Window set = frames[kCopySettings];
    // All fourteen type labels are eight full-width characters long, so one measured width serves
    // every row.
    const int type_w = text_width16(jfontm, sjis("キャラクタ　　大"));
    for (int i = 24; i <= 37; ++i) open_in(&win[i], set, 0, (i - 24) * r, type_w, h + 4, false);
    for (int i = 38; i <= 44; ++i) open_in(&win[i], set, 18 * c + 4, (i - 38) * r, 14 * c, h + 4, false);
    for (int i = 45; i <= 46; ++i) open_in(&win[i], set, 18 * c + 4, (i - 37) * r, 17 * c, h + 4, false);
    for (int i = 47; i <= 53; ++i) open_in(&win[i], set, 36 * c + 4, (i - 47) * r, 20 * c, h + 4, false);
    open_in(&win[54], set, 0, 14 * r, 72 * c, h + 4, true);
    // Queue panel.
    const Window que = frames[kCopyQueue];
    open_in(&win[55], que, 0, 0, 2 * c, h + 4, true);
    open_in(&win[56], que, 0, 9 * h + 36, 2 * c, h + 4, true);
    // Fills the gap between the arrows: h + 6 + 8h + 28, less nothing but plus 2 for the shared
    // border, gives 9h + 36, the top of the lower arrow.
    open_in(&win[57], que, 0, h + 6, 2 * c, 8 * h + 28, true, ButtonMotionMask);
    open_in(&win[58], que, 2 * c + 2, 0, 60 * c, 10 * h + 40, true);
}

// Draws the window that cop_disp opened under this index. chosen is a window number too, 24-37 for
// the selected type, not the type itself; msg_kind matters only for 60 and 61. Numbers 6, 57 and
// 58 have no branch, and a failed attribute query draws nothing.
void copy_exp(int index, int chosen, int msg_kind, Window w, XEvent) {
    XWindowAttributes a{};
    if (!Get_window_atr(w, &a)) return;
    static const char* const kTypeLabels[14] = {
        "キャラクタ　　大", "キャラクタ　　中", "キャラクタ　　小", "カラー　　　　大",
        "カラー　　　　小", "スクリーン　　大", "スクリーン　　小", "オブジェ　　　　",
        "オブジェＳＥＱ　", "パネル　　　　　", "マップ　　　　大", "マップ　　　　小",
        "オブジェ２　　　", "オブジェ２ＳＥＱ"};
    if (index == 0) {
        jmtext_write_s(a, w, sjis("プリンター出力"));
    } else if (index >= 1 && index <= 5) {
        amtext_write_s(a, w, kCommandLabels[index]);
    } else if (index == 7) {
        jmtext_write_s(a, w, sjis("◆出力先"));
    } else if (index >= 8 && index <= 23) {
        draw_printer(index - 8, w, a);
    } else if (index >= 24 && index <= 37) {
        const char* s = sjis(kTypeLabels[index - 24]);
        if (index == chosen) jmtext_write_nsr0(a, w, s); else jmtext_write_ns0(a, w, s);
    } else if (index >= 38 && index <= 44) {
        amtext_write_ns0(a, w, kBankLabels[index - 38]);
        hex(w, a, 11, bank_of(index - 38) & 0xF, 1);
    } else if (index == 45 || index == 46) {
        amtext_write_ns0(a, w, index == 45 ? "TITLE OUT [     ]" : "PAPER CUT [     ]");
        value(w, a, 12, on_off(index == 45 ? pr_para.title_out : pr_para.paper_cut));
    } else if (index >= 47 && index <= 53) {
        draw_option(index, w, a);
    } else if (index == 54) {
        draw_file_line(w, a);
    } else if (index == 55 || index == 56) {
        const short wd = static_cast<short>(a.width), ht = static_cast<short>(a.height);
        XPoint up[3] = {{static_cast<short>(wd / 2), 3}, {3, static_cast<short>(ht - 3)},
                        {static_cast<short>(wd - 3), static_cast<short>(ht - 3)}};
        XPoint down[3] = {{3, 3}, {static_cast<short>(wd - 3), 3},
                          {static_cast<short>(wd / 2), static_cast<short>(ht - 3)}};
        Fillpolygon(w, agcm, index == 55 ? up : down, 3, fore);
    } else if (index == 60 || index == 61) {
        msg_title_drw(a, w, index - 60, msg_kind);
    }
}
