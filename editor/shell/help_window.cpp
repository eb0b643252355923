// HELP: a window over the current mode listing its tools, icon and name two to a row, with an
// EXIT button. A press outside the window closes it without doing what it would otherwise do.
#include "editor/shell/dialog_common.hpp"
#include "editor/shell/menus.hpp"
#include "editor/shell/shell_state.hpp"
#include "editor/shell/xlayer/xlayer.hpp"

// clang-format off
const HelpPair HelpData[5][kHelpPairs] = {
    {{0, "Pixel"}, {1, "Pencil"}, {2, "Paint"}, {3, "Line"}, {4, "Circle"}, {5, "Clear"},
     {6, "Flip"}, {7, "Rotation"}, {8, "Shift"}, {9, "Bit"}, {10, "Move"}, {11, "Size"},
     {12, "Attribute"}, {13, "Point"}, {14, "Spray"}, {15, "Bit Type2"}, {16, "One Char Beta"},
     {17, "Char Search"}, {40, "Move Type2"}, {-1, nullptr}},
    {{18, "Put"}, {19, "Full Put"}, {20, "Clear Put"}, {10, "Move"}, {12, "Attribute"},
     {6, "Flip"}, {21, "Priority"}, {13, "Point"}, {22, "Character Change"}, {23, "Zoom"},
     {24, "Character Open-Close"}, {25, "Screen Open-Close"}, {26, "Frame ON/OFF"},
     {27, "From Map"}, {41, "All Point Display"}, {-1, nullptr}},
    {{18, "Put"}, {28, "Put"}, {20, "Clear Put"}, {10, "Move"}, {12, "Attribute"}, {6, "Flip"},
     {21, "Priority"}, {8, "Shift"}, {29, "Drag"}, {37, "Priority Turn"}, {13, "Point"},
     {30, "Group"}, {22, "Character Change"}, {7, "Rotation"}, {31, "Move"},
     {32, "OBJ Number UP-DOWN"}, {-1, nullptr}},
    {{18, "Put"}, {19, "Full Put"}, {20, "Clear Put"}, {10, "Move"}, {12, "Attribute"},
     {6, "Flip"}, {21, "Priority"}, {13, "Point"}, {22, "Character Change"},
     {26, "Frame ON/OFF"}, {23, "Zoom"}, {34, "Panel Open-Close"}, {33, "From Screen"},
     {36, "Map Open-Close"}, {-1, nullptr}},
    {{18, "Put"}, {20, "Clear Put"}, {10, "Move"}, {12, "Attribute"}, {6, "Flip"},
     {7, "Rotation"}, {8, "Shift"}, {29, "Drag"}, {37, "Priority Turn"},
     {22, "Character Change"}, {30, "Group"}, {38, "Group Type II"}, {21, "Priority"},
     {13, "Point"}, {32, "OBJ Number UP-DOWN"}, {-1, nullptr}},
};
// clang-format on

namespace {

// An icon number in HelpData must stay below this, since it indexes g_cmenu_pix; 41, the largest
// in the lists, still fits.
constexpr int kToolIcons = 42;
// g_work255x40_pix has 20 pixmaps and the last is EXIT's face: at most 19 name windows.
constexpr int kNamePixmaps = 19;
// Name faces use pixmaps 0 to 18, so drawing them cannot overwrite this one.
constexpr int kExitPixmap = 19;

// A 255 x 40 face: `back` with the text in font0, at x `x` (or centred when negative).
void name_face(Pixmap p, const char* text, int x, int width, int height) {
    // The pixmaps are shared work space, so the fill has to come first to wipe whatever an earlier
    // use left there.
    Fillboxp(p, gc, 0, 0, width, height, back);
    if (x < 0) x = width / 2 - text_width(font0, text) / 2;
    // The halved font height is taken from the halved face height: a 40-pixel face and a 16-pixel
    // font put the text's top at 12.
    text_write_color(p, gc, x, height / 2 - font_height(font0) / 2, text, font0, fore, back);
}

}  // namespace

// Builds the whole window from pixmap backgrounds, then runs its own event loop until it is
// closed. `redraw` is called without a test, so it must not be null.
int HelpWindow(void (*redraw)()) {
    Window frame = 0;
    Open_window1(&frame, m_window, 300, 200, 630, 542, 5, fore, back, ButtonPressMask);
    ChangeBorderPixmap(frame, ChequerLight);
    // Modes 5 to 7 have no list. The -1 fails the loop's first test before HelpData is indexed,
    // and the window then shows EXIT alone.
    int mode = modeno0 >= 0 && modeno0 < 5 ? modeno0 : -1;
    Window parts[2 * kNamePixmaps] = {};
    int count = 0;
    // Ends at the -1 entry or after 19 tools, whichever comes first. The first list has exactly
    // 19, so one more tool there would not be shown.
    for (int k = 0; mode >= 0 && k < kNamePixmaps && HelpData[mode][k].icon >= 0; ++k) {
        const HelpPair& pair = HelpData[mode][k];
        // The position comes from k and not from `count`, so a skipped entry leaves its cell blank
        // and the others keep their places.
        if (pair.icon >= kToolIcons) continue;
        int x = k % 2 == 0 ? 10 : 325;
        // Two tools share a row: k = 3 gives x = 325 and y = 60, and the last possible one, k =
        // 18, gives y = 460, which ends at 500 inside the 542-pixel frame.
        int y = 10 + 50 * (k / 2);
        Window icon = 0, name = 0;
        Open_window1(&icon, frame, x, y, 40, 40, 0, fore, back, 0);
        ChangeBackgroundPixmap(icon, g_cmenu_pix[pair.icon]);
        // The face is drawn before it becomes the background, because X does not promise that
        // later drawing into a background pixmap will show.
        name_face(g_work255x40_pix[k], pair.name, 10, 255, 40);
        Open_window1(&name, frame, x + 50, y, 255, 40, 0, fore, back, 0);
        ChangeBackgroundPixmap(name, g_work255x40_pix[k]);
        parts[count++] = icon;
        parts[count++] = name;
    }
    // Five character widths for the four letters of EXIT leave about half a character free on each
    // side.
    int ew = 5 * font0->max_bounds.width;
    int eh = 2 * font_height(font0);
    Window exit_button = 0;
    // X adds the 5-pixel border outside the given size, so the outer corner lands at (620, 532),
    // 10 pixels from the frame's right and bottom edges.
    Open_window1(&exit_button, frame, 610 - ew, 522 - eh, ew, eh, 5, fore, back,
                 ButtonPressMask | ButtonReleaseMask);
    ChangeBorderPixmap(exit_button, Chequer);
    // The face pixmap is 255 x 40; the button may be larger with another layout font.
    int fw = ew < 255 ? ew : 255, fh = eh < 40 ? eh : 40;
    name_face(g_work255x40_pix[kExitPixmap], "EXIT", -1, fw, fh);
    ChangeBackgroundPixmap(exit_button, g_work255x40_pix[kExitPixmap]);
    Map_subwindow(frame);
    Map_window0(frame);

    bool open = true;
    while (open) {
        event_set(&Event);
        Window w = Event.xany.window;
        switch (Event.type) {
        case Expose:
            // Only the mode's windows need drawing here; the server repaints HELP's own parts from
            // their background pixmaps.
            redraw();
            break;
        case ButtonPress: {
            bool own = w == exit_button || w == frame;
            for (int i = 0; i < count && !own; ++i) own = w == parts[i];
            // The press has already been taken from the queue and is not passed on, which is why
            // it has no effect on the window it hit.
            if (!own) open = false;
            break;
        }
        case ButtonRelease:
            if (w == exit_button) open = false;
            break;
        case MappingNotify:
            RefreshKeyboardMapping(&Event);
            break;
        default:
            break;
        }
    }
    Destroy_subwindow(frame);
    Destroy_window(frame);
    // END uses -1 to end the program; HELP has only this one result.
    return 0;
}
