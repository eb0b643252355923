// The FILE sub-menu's windows: their layout from the editor's fonts and what each draws.
#include <string>

#include "editor/files/file_dialog.hpp"
#include "editor/files/files_state.hpp"
#include "editor/shell/dialog_common.hpp"
#include "editor/shell/dir_list_view.hpp"
#include "editor/shell/shell_state.hpp"
#include "editor/shell/soft_keyboard.hpp"
#include "editor/shell/xlayer/xlayer.hpp"

namespace {

// Creates the FILE dialog's windows and paints them when asked. open_file_win lays them out from
// the font measures and stores each id at a fixed index of win; file_exp receives that index and
// chooses the drawing by it, so both must agree on the numbering. Slot names, extensions and marks
// are read from the global tables at drawing time, so a changed slot shows once its window is
// painted again.
constexpr long kEvents = ExposureMask | ButtonPressMask | ButtonReleaseMask;

struct Measures {
    int Xs, Hs, Xm, Hm, Hj;
};

// Column widths come from the letter X alone, so the layout counts on fonts whose characters are
// equally wide.
Measures measures() {
    return Measures{text_width(afonts, "X"), font_height(afonts), text_width(afontm, "X"),
                    font_height(afontm), font_height(jfonts)};
}

const char* const kKindHeaders[7] = {"◆キャラクター", "◆カラー", "◆スクリーン", "◆オブジェ",
                                     "◆マップ",       "◆パネル", "◆オブジェ２"};

// The slot line: bank label, name and extension, reversed while selected.
void draw_slot(XWindowAttributes a, Window w, int slot, bool selected) {
    const Measures m = measures();
    const unsigned long fg = selected ? back : fore, bg = selected ? fore : back;
    const int y = (a.height - m.Hs) / 2;
    // The label is the bank within the kind: slot 6 shows "2:".
    const char label[3] = {static_cast<char>('0' + slot % 4), ':', 0};
    text_write_color(w, agcs, 0, y, label, afonts, fg, bg);
    // The label takes columns 0 and 1, the name starts at 2 and has at most 30 characters, so it
    // ends before the extension at column 32.
    const std::string name = slot_shown_name(fname_tbl[slot]);
    if (!name.empty()) text_write_color(w, agcs, 2 * m.Xs, y, name.c_str(), afonts, fg, bg);
    text_write_color(w, agcs, 32 * m.Xs, y, slot_ext(slot), afonts, fg, bg);
}

}  // namespace

void open_file_win(Window* win) {
    const Measures m = measures();
    const int Xs = m.Xs, Hs = m.Hs, Xm = m.Xm, Hm = m.Hm, Hj = m.Hj;
    // Windows 94 and 95 are parents of the others, so each must exist before the windows placed in
    // it.
    Open_window0(&win[94], 35, 450, 104 * Xm - 8, 22 * Hm + 88, 4, fore, back,
                 kEvents | ButtonMotionMask);
    Open_window1(&win[0], win[94], 0, 0, 104 * Xm - 12, Hm + 4, 2, fore, back,
                 kEvents | ButtonMotionMask);
    const int Y1 = Hm + (Hs + 8) / 4 + 8;
    Open_window1(&win[1], win[94], 97 * Xm - 14, Y1, 6 * Xm, 2 * Hs, 2, fore, fore, kEvents);
    for (int n = 0; n < 6; ++n)
        Open_window1(&win[2 + n], win[94], Xm + n * (7 * Xm + 6), Y1, 7 * Xm, 2 * Hs, 2, fore, fore,
                     kEvents);
    Open_window1(&win[95], win[94], Xm, 2 * Hj + Hm + 24, 101 * Xm - 4, 18 * Hm + 68, 2, fore, back,
                 kEvents);
    Open_window1(&win[15], win[95], Xs, 0, 8 * Xs, Hs + 4, 2, fore, back, kEvents);
    Open_window1(&win[16], win[95], 101 * Xm - 9 * Xs - 8, 0, 8 * Xs, Hs + 4, 2, fore, back,
                 kEvents);
    for (int k = 0; k < 7; ++k) {
        // The seven kinds stand three to a row: kind 4 lands in column 1 of row 1, and kind 6
        // alone in row 2.
        const int c = k % 3, r = k / 3;
        const int Yk = 2 * Hj + 8 + r * (7 * Hs + 16);
        Open_window1(&win[8 + k], win[95], Xs + c * (41 * Xs + 6), Yk, 16 * Xs, Hj + 4, 2, back,
                     back, kEvents);
        Open_window1(&win[17 + k], win[95], 35 * Xs + 8 + c * (40 * Xs + 14), Yk, 5 * Xs, Hj + 4, 2,
                     fore, back, kEvents);
        Open_window1(&win[96 + k], win[95], Xs + c * (39 * Xs + Xm + 12),
                     3 * Hs + 14 + r * (7 * Hs + 16), 39 * Xs + 8, 4 * Hs + 26, 2, fore, back,
                     kEvents);
    }
    for (int s = 0; s < kFileSlots; ++s) {
        const int b = s % 4;
        // Positions are relative to the kind's frame. Slot 13 goes into win[99] at row 1, with its
        // line in win[37] and its mark box in win[65].
        Window frame = win[96 + s / 4];
        Open_window1(&win[24 + s], frame, 28, b * (Hs + 6), 36 * Xs, Hs + 4, 2, fore, back, kEvents);
        Open_window1(&win[52 + s], frame, 6, 4 + b * (Hs + 6), 12, 12, 2, fore, back, kEvents);
    }
}

void file_exp(XEvent, XWindowAttributes a, int index, Window w, const char* path, int sel,
              int msg_kind, DirList dir) {
    const bool selected = index == sel;
    switch (index) {
    case 0: jmtext_write_s(a, w, sjis("ＦＩＬＥ")); break;
    case 1: amtext_write_sr(a, w, "EXIT"); break;
    case 2: jstext_write_sr(a, w, sjis("ＬＯＡＤ")); break;
    case 3: jstext_write_sr(a, w, sjis("ＳＡＶＥ")); break;
    case 4: amtext_write_sr(a, w, "DELETE"); break;
    case 5: amtext_write_sr(a, w, "RESUME"); break;
    case 6: amtext_write_sr(a, w, "makeDIR"); break;
    case 7: amtext_write_sr(a, w, "del DIR"); break;
    // These indices double as selection numbers: 16 stands for all slots and 17 to 23 for one kind
    // each, as file_sel_range reads them.
    case 15: case 16: case 17: case 18: case 19: case 20: case 21: case 22: case 23: {
        const char* text = index == 15 ? "FileList" : index == 16 ? "List-ALL" : "ALL";
        if (selected)
            astext_write_sr(a, w, text);
        else
            astext_write_s(a, w, text);
        break;
    }
    case 80: jstext_write_s(a, w, sjis("ＫＥＹ　ＢＯＡＲＤ")); break;
    case 81: print_str(w, path); break;
    case 82: scrold_drw(a, w); break;
    case 83: scrolu_drw(a, w); break;
    case 84: scrolb_drw(a, w, dir.count, dir.top); break;
    // A selection that is no slot falls outside 0 to 27, and slot_ext then returns an empty
    // extension: 17 - 24 = -7.
    case 85: dirwin_drw(a, w, dir, sel == 15 ? extfl : slot_ext(sel - 24)); break;
    case 86: alphabet_drw(a, w); break;
    case 87: case 88: case 89: keyb_title_drw(a, w, index - 87); break;
    case 91: case 92: msg_title_drw(a, w, index - 91, msg_kind); break;
    default:
        if (index >= 8 && index <= 14) {
            const Measures m = measures();
            text_write16(w, jgcs, 5, (a.height - m.Hj) / 2, sjis(kKindHeaders[index - 8]), jfonts);
        } else if (index >= 24 && index <= 51) {
            draw_slot(a, w, index - 24, selected);
        } else if (index >= 52 && index <= 79) {
            // An unmarked box draws nothing, so a mark disappears only if the window is cleared
            // before this runs.
            if (mark_flags[index - 52]) Fillboxw(w, agcs, 1, 1, a.width - 2, a.height - 2, fore);
        }
        break;
    }
}
