// The software keyboard window and the message window of the sub-menu dialogs.
#include "editor/shell/soft_keyboard.hpp"

#include "editor/shell/key_table.hpp"
#include "editor/shell/shell_state.hpp"
#include "editor/shell/dialog_common.hpp"
#include "editor/shell/xlayer/xlayer.hpp"

namespace {

// Builds the software keyboard and the message window as X window trees and draws their fixed
// labels, grid and arrows. The two creators size their windows from the metrics of afontm and
// afonts, so load_fonts must have run first, and they hand the window ids back through the
// caller's array. The drawing functions keep no state: the caller passes the target window and,
// where the size matters, its attributes.
constexpr long kFrameEvents = ExposureMask | ButtonPressMask | ButtonReleaseMask | ButtonMotionMask;
// Parts with this mask get no motion events; the title and the scroll bar take kFrameEvents, which
// also reports movement while a button is held.
constexpr long kPartEvents = ExposureMask | ButtonPressMask | ButtonReleaseMask;

// Layout units of the medium and small 8-bit fonts.
struct Units {
    int W, W2, H, Ws, Hs;
};

Units units() {
    return Units{text_width(afontm, "X"), text_width(afontm, "XX"), font_height(afontm),
                 text_width(afonts, "X"), font_height(afonts)};
}

}  // namespace

void keybord_disp(Window ids[kKeybordParts], Window* frame, int x, int y) {
    const Units u = units();
    const int W = u.W, H = u.H, Ws = u.Ws, Hs = u.Hs;
    if (x < 0) x = 150;
    if (y < 0) y = 480;
    Open_window0(frame, x, y, 85 * W + 16, 16 * H + (H + 4) / 3 + 64, 4, fore, back, kFrameEvents);
    // Top of the list block. Neighbours there overlap by their 2-pixel borders: the up button,
    // scroll bar and down button together end at y0 + 10 * Hs + 44, exactly where the list area's
    // lower border ends.
    const int y0 = 3 * H + (H + 4) / 2 + 12;
    struct Part {
        int x, y, w, h, bw;
        long events;
        // The rows below must stay in KeybordPart order, as the loop stores row i in ids[i]. The
        // key area's 674 x 82 is fixed by alphabet_drw's grid: 26 columns of 26 pixels and 3 rows
        // of 28, less 2 each way. BS and CLR, 43 apart, match its outer height: 43 + 41 + 4 = 88 =
        // 82 + 6.
        unsigned long bg;
    } parts[kKeybordParts] = {
        {0, 0, 85 * W + 12, H + 4, 2, kFrameEvents, back},
        {4 * W, H + (H + 4) / 2 + 8, 90 * Ws + 10, Hs + 4, 3, kPartEvents, back},
        {W, y0, 2 * W, Hs + 4, 2, kPartEvents, back},
        {W, y0 + 9 * Hs + 36, 2 * W, Hs + 4, 2, kPartEvents, back},
        {W, y0 + Hs + 6, 2 * W, 8 * Hs + 28, 2, kFrameEvents, back},
        {3 * W + 2, y0, 93 * Ws + 10, 10 * Hs + 40, 2, kPartEvents, back},
        {2 * W + 4, 12 * H + 58, 674, 82, 3, kPartEvents, back},
        {3 * W + 674, 12 * H + 58, 6 * W, 41, 2, kPartEvents, back},
        {3 * W + 674, 12 * H + 101, 6 * W, 41, 2, kPartEvents, back},
        {78 * W + 12, 14 * H + 56, 6 * W, 2 * H, 2, kPartEvents, fore},
    };
    for (int i = 0; i < kKeybordParts; ++i) {
        const Part& p = parts[i];
        Open_window1(&ids[i], *frame, p.x, p.y, p.w, p.h, p.bw, fore, p.bg, p.events);
    }
}

// Kind 0 fills all three ids, kind 1 leaves ids[kMsgNo] unwritten, and another kind gives a text
// area without buttons.
void massage_disp(Window ids[kMassageParts], Window* frame, int kind) {
    const Units u = units();
    const int W = u.W, W2 = u.W2, H = u.H;
    Open_window0(frame, 300, 400, 65 * W, 10 * H + 40, 8, fore, back, kFrameEvents);
    Open_window1(&ids[kMsgText], *frame, 2 * W, H + 4, 30 * W2 + 10, 4 * H + 16, 2, fore, back,
                 kPartEvents);
    const int B = 3 * W2 + 10;
    if (kind == 0) {
        // Centres the pair on the frame: with W 10 and W2 20, B is 70, x0 is 325 - 104 = 221 and
        // NO starts at 351.
        const int x0 = 65 * W / 2 - (3 * W2 + 2 * B + 8) / 2;
        Open_window1(&ids[kMsgYes], *frame, x0, 7 * H + 28, B, 2 * H + 8, 2, fore, back,
                     kPartEvents);
        Open_window1(&ids[kMsgNo], *frame, x0 + B + 3 * W2, 7 * H + 28, B, 2 * H + 8, 2, fore,
                     back, kPartEvents);
    } else if (kind == 1) {
        Open_window1(&ids[kMsgConfirm], *frame, 65 * W / 2 - (B + 4) / 2, 7 * H + 28, B, 2 * H + 8,
                     2, fore, back, kPartEvents);
    }
}

// The line window is 90 * Ws + 10 wide, so the 5-pixel indent leaves room for 90 characters of
// afonts.
void print_str(Window w, const char* text) { text_write(w, agcs, 5, 2, text, afonts); }

void alphabet_drw(XWindowAttributes attr, Window w) {
    Line_attrchange(agcm, 2, LineSolid, CapButt, JoinMiter);
    Linewrite(w, agcm, 0, 26, attr.width, 26, fore);
    Linewrite(w, agcm, 0, 54, attr.width, 54, fore);
    // These 25 verticals part 26 columns; the last stands at x = 648.
    for (int k = 0; k <= 24; ++k) Linewrite(w, agcm, 24 + 26 * k, 0, 24 + 26 * k, attr.height, fore);
    // agcm is shared with other drawing, so its line width goes back to 0 once the grid is done.
    Line_attrchange(agcm, 0, LineSolid, CapButt, JoinMiter);
    for (int r = 0; r < kKeyRows; ++r) {
        for (int k = 0; k < kKeyColumns; ++k) {
            bool sjis = false;
            // key_cap also reports whether the cap needs the 16-bit writer and the Japanese font.
            // The cap of row 1, column 3 lands at (80, 30), just inside the lines at x = 76 and y
            // = 26.
            const char* cap = key_cap(r * kKeyColumns + k, &sjis);
            if (sjis)
                text_write16(w, jgcm, 2 + 26 * k, 2 + 28 * r, cap, jfontm);
            else
                text_write(w, agcm, 2 + 26 * k, 2 + 28 * r, cap, afontm);
        }
    }
}

void keyb_title_drw(XWindowAttributes attr, Window w, int index) {
    switch (index) {
    case 0: jstext_write_s(attr, w, sjis("ＢＳ")); break;
    case 1: jstext_write_s(attr, w, sjis("ＣＬＲ")); break;
    case 2: amtext_write_sr(attr, w, "Close"); break;
    default: break;
    }
}

// The index counts buttons from 0, not window parts: index 0 belongs to ids[kMsgYes].
void msg_title_drw(XWindowAttributes attr, Window w, int index, int kind) {
    if (kind == 0 && index == 0) jmtext_write_s(attr, w, sjis("ＹＥＳ"));
    else if (kind == 0 && index == 1) jmtext_write_s(attr, w, sjis("ＮＯ"));
    else if (kind == 1 && index == 0) jmtext_write_s(attr, w, sjis("了解"));
}

void scrold_drw(XWindowAttributes attr, Window w) {
    // Apex at the top, so the triangle points up, 3 pixels clear of the edges: a 20 x 20 window
    // gives (10, 3), (3, 17), (17, 17). The casts are needed because XPoint holds shorts.
    XPoint p[3] = {{static_cast<short>(attr.width / 2), 3},
                   {3, static_cast<short>(attr.height - 3)},
                   {static_cast<short>(attr.width - 3), static_cast<short>(attr.height - 3)}};
    Fillpolygon(w, jgcs, p, 3, fore);
}

void scrolu_drw(XWindowAttributes attr, Window w) {
    // The same triangle upside down, with its base at the top.
    XPoint p[3] = {{3, 3},
                   {static_cast<short>(attr.width - 3), 3},
                   {static_cast<short>(attr.width / 2), static_cast<short>(attr.height - 3)}};
    Fillpolygon(w, jgcs, p, 3, fore);
}
