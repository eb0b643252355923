// The image tool's windows: their construction, the menu bar with its pull-downs, the mode
// selector, the file selectors' commands, the message window and the image window.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "common/text_convert.hpp"
#include "imagetool/colour_stats.hpp"
#include "imagetool/exchange.hpp"
#include "imagetool/image_view.hpp"
#include "imagetool/imgtool_state.hpp"
#include "imagetool/imgtool_windows.hpp"
#include "imagetool/menus.hpp"

// Builds the tool's windows inside theMain and ties them to the rest of the program through
// callbacks and hooks. window_open makes the windows first and sets the message and redraw hooks
// last, since the functions behind them draw into those windows; notices that come earlier wait in
// a list. Menu presses arrive in menu1_disp, which shows a pull-down while a button is held, and
// the items then run table commands or map a file selector. window_close takes the hooks off again
// and releases the image wrapper.
zelk_window_record* GS_zelk_exit;
zelk_window_record* GS_zelk_menu1;
// Indexed by the slot number of a bar item, not by its place in the bar.
zelk_window_record* GS_zelk_menu1_member[8];
zelk_window_record* GS_zelk_menu2;
zelk_window_record* GS_zelk_tiff;
zelk_window_record* GS_zelk_tiff_continue;
zelk_window_record* GS_zelk_sgi;
zelk_window_record* GS_zelk_sgi_continue;
ColourPanel GS_zelk_color_control;
ColourPanel GS_zelk_color_nuki;
zelk_window_record* GS_zelk_message;
zelk_window_record* GS_zelk_image;
zelk_window_record* GS_zelk_image_view;
zelk_window_record* GS_zelk_color;
zelk_window_record* GS_zelk_color_view;
zelk_window_record* GS_zelk_fix_color;
zelk_window_record* GS_zelk_fix_color_view;
zelk_window_record* GS_zelk_test;
XImage* S_XImage_print_image;

namespace {

char test_moji[256], test_moji1[256], test_moji2[256];  // the text boxes' buffers

// The text boxes' OK: the text on standard output.
void test_pro(char* text) {
    std::printf("%s\n", text);
    // Without the flush, text sent to a pipe or file would sit in the stdio buffer.
    std::fflush(stdout);
}

// A pull-down item: the command of the menu table with its argument.
void run_item(void* item) {
    // The pointer leads into the static tables of menus_open, which outlive the windows.
    const MenuItem* m = static_cast<const MenuItem*>(item);
    m->command(m->arg);
}

void map_selector(void* selector) { Zelk_WINMap(static_cast<zelk_window_record*>(selector), 1); }

std::string chosen_path(const zelk_file_selector* sel) {
    return zelk_path_inside(sel, zelk_entry_name(sel, sel->selected));
}

// An index outside 0 to ZELK_ENTRIES - 1 means no choice; both readers test this before they build
// a path.
bool chosen(const zelk_file_selector* sel) { return sel->selected >= 0 && sel->selected < ZELK_ENTRIES; }

// A whole picture: the selector goes once the picture is in (it stays for another try).
void whole_read(zelk_file_selector* sel, bool sgi) {
    if (!chosen(sel)) return;
    if (file_read(chosen_path(sel).c_str(), sgi)) Zelk_WINMap(sel->frame, 0);
}

// Piece by piece into the box: the selector stays, so that file after file fills the next place.
void continue_read(zelk_file_selector* sel, bool sgi) {
    // With either side of the box 0 there is no place to fill, so this press reads no file even if
    // one is chosen.
    if (G_auto_file_read_width == 0 || G_auto_file_read_height == 0) {
        file_continue_read("", sgi);  // asks for the box
        Zelk_WINMap(sel->frame, 0);
        return;
    }
    if (chosen(sel)) file_continue_read(chosen_path(sel).c_str(), sgi);
}

// The callback gets only the selector, so the format and the way of reading are fixed by which of
// these four functions is installed.
void tiff_file_read(zelk_file_selector* sel) { whole_read(sel, false); }
void sgi_file_read(zelk_file_selector* sel) { whole_read(sel, true); }
void tiff_file_continue_read(zelk_file_selector* sel) { continue_read(sel, false); }
void sgi_file_continue_read(zelk_file_selector* sel) { continue_read(sel, true); }

// The file selectors' notices, in the message window; those of their start (they are built
// before it) once it is there.
std::vector<std::string> early_notices;
void selector_notice(const char* eucjp_text) {
    const std::string text = convert_text("UTF-8", "EUC-JP", eucjp_text, "?");
    // The message hook doubles as the sign that the message window exists: window_open sets it
    // only after building that window.
    if (imgtool_message_hook) msg_write(text.c_str());
    else early_notices.push_back(text);
}

// The message seam: a line of the message window, cleared first on the eleventh.
void show_message(const char* eucjp_text, int line, bool clear_first) {
    const Drawable p = GS_zelk_message->window;
    if (clear_first) Zelk_PIXClear(p, theBGpix);
    Zelk_TXTPrint(p, 10, 20 * line + 20, theFGpix, theBGpix, eucjp_text);
    // The text goes into the pixmap; this brings it to the visible view. The flush sends it at
    // once, so a message shows even while a long command keeps the program from its events.
    Zelk_PIXprint(GS_zelk_message);
    XFlush(theDisplay);
}

// The redraw seam: the working image doubled with its grid, and its palette in the cells.
void show_image() {
    // The buffer must be filled first, because S_XImage_print_image has no pixels of its own and
    // XPutImage sends what the buffer holds.
    print_image_fill();
    XPutImage(theDisplay, GS_zelk_image->window, zelk_GC, S_XImage_print_image, 0, 0, 0, 0, kViewSide, kViewSide);
    Zelk_PIXprint(GS_zelk_image);
    show_palette_cells();
}

// The view record of a pixmap record.
zelk_window_record* view_of(zelk_window_record* pixmap) {
    // The frame's data holds the view; a pixmap whose parent has no record gives null.
    zelk_window_record* frame = Zelk_FindContext(pixmap->parent);
    return frame ? static_cast<zelk_pixmap_view*>(frame->data)->view : nullptr;
}

// Builds the bar, the file selectors, the pull-downs and the mode selector, in that order: the
// file pull-down's entries carry the selector records. The tables are static because the menu
// entries point at their labels and items.
void menus_open() {
    static const std::vector<MenuBarItem> bar = menu_bar_items();
    static std::vector<zelk_menu_entry> bar_entries;
    for (const MenuBarItem& b : bar)
        bar_entries.push_back({b.label.c_str(), menu1_disp, reinterpret_cast<void*>(static_cast<intptr_t>(b.slot))});
    GS_zelk_menu1 = Zelk_MkMenuLandscape(0, 0, 1, theFGpix, theBGpix, theMain, 1, bar_entries);

    struct Selector {
        zelk_window_record** record;
        const char* title;
        zelk_file_callback callback;
    };
    const Selector selectors[] = {{&GS_zelk_tiff, "ＴＩＦＦ ＲＥＡＤ", tiff_file_read},
                                  {&GS_zelk_tiff_continue, "ＴＩＦＦ ＲＥＡＤ(連続)", tiff_file_continue_read},
                                  {&GS_zelk_sgi, "ＳＧＩ ＲＥＡＤ", sgi_file_read},
                                  {&GS_zelk_sgi_continue, "ＳＧＩ ＲＥＡＤ(連続)", sgi_file_continue_read}};
    static std::vector<zelk_menu_entry> file_entries;
    for (const Selector& s : selectors) {
        *s.record = Zelk_MkFileRead(558, 30, 1, theFGpix, theBGpix, theMain, label_text(s.title), s.callback);
        file_entries.push_back({label_text(s.title), map_selector, *s.record});
    }

    // Each pull-down stands below its bar item: the widths of the labels to its left, plus 2 each.
    static std::deque<std::vector<MenuItem>> tables;
    // A deque leaves its earlier elements in place when it grows, so pointers to tables already
    // handed to a menu stay good.
    static std::deque<std::vector<zelk_menu_entry>> entries;
    int x = 0;
    for (const MenuBarItem& b : bar) {
        std::vector<zelk_menu_entry>* items = &file_entries;
        if (b.slot != 0) {
            tables.push_back(pull_down_items(b.slot));
            entries.emplace_back();
            // The items are taken from the stored table, not from a temporary, since the address
            // of each one becomes the argument of run_item.
            for (const MenuItem& m : tables.back()) entries.back().push_back({m.label.c_str(), run_item, (void*)&m});
            items = &entries.back();
        }
        GS_zelk_menu1_member[b.slot] =
            Zelk_MkMenuPortrait(x, zelk_FontHeight, 1, theFGpix, theBGpix, theMain, 0, *items);
        int w, h;
        Zelk_TXTWidthHeight(b.label.c_str(), &w, &h);
        // The second pull-down stands at w0 + 2 and the third at w0 + w1 + 4.
        x += w + 2;
    }

    GS_zelk_menu2 = Zelk_MkMenuPortrait(1091, 39, 1, theFGpix, theBGpix, theMain, 1, label_text("ＧＥＴ"),
                                        menu2_disp, (void*)0, label_text("ＰＵＴ"), menu2_disp, (void*)1,
                                        label_text("固定"), menu2_disp, (void*)2, label_text("ぬき"), menu2_disp,
                                        (void*)3, nullptr);
    // Keeps the selector at its distance from the right edge when the main window is resized.
    Zelk_SetWinGravity(GS_zelk_menu2->window, NorthEastGravity);
    // Inversion marks the selected mode here, so the buttons take no enter or leave events.
    for (zelk_menu_item* i = static_cast<zelk_menu*>(GS_zelk_menu2->data)->first; i; i = i->next)
        Zelk_EXPEventOFF(i->button->window, zelk_bit(ZELK_ENTER) | zelk_bit(ZELK_LEAVE));
    // A null argument is mode 0, so the tool starts in the first mode with its item inverted.
    menu2_disp(nullptr);
    fix_color_count = 0;
}

}  // namespace

const char* label_text(const char* utf8) {
    // Each call adds a string that is kept until the program ends, so the pointer may be stored in
    // a menu or title. A vector could move short strings when it grows and spoil pointers given
    // out before.
    static std::deque<std::string> kept;
    kept.push_back(to_eucjp(utf8));
    return kept.back().c_str();
}

zelk_view_data* view_data(zelk_window_record* view) { return static_cast<zelk_view_data*>(view->data); }

void view_origin(zelk_window_record* view, int* x, int* y) {
    int fx = 0, fy = 0, vx = 0, vy = 0;
    Zelk_WINPosition(view->parent, &fx, &fy);
    Zelk_WINPosition(view->window, &vx, &vy);
    // Inside the frame's border and the view's own.
    *x = fx + vx + 2;
    *y = fy + vy + 2;
}

void window_open() {
    const char* const titles[3] = {"もじにゅうりょく", "もじにゅうりょく1", "もじにゅうりょく2"};
    char* const buffers[3] = {test_moji, test_moji1, test_moji2};
    for (int i = 0; i < 3; ++i) {
        buffers[i][0] = '\0';
        GS_zelk_test = Zelk_MkTXTKey(500, 500, 300, 80, 1, theFGpix, theBGpix, theMain, label_text(titles[i]),
                                     test_pro, buffers[i]);
    }

    GS_zelk_exit = Zelk_MkTXTButton(1070, 0, 70, 30, 5, theFGpix, theBGpix, theMain, label_text("ＥＸＩＴ"), 0,
                                    quit, nullptr);
    Zelk_EXPEventON(GS_zelk_exit->window, zelk_bit(ZELK_ENTER) | zelk_bit(ZELK_LEAVE) | zelk_bit(ZELK_PRESS));
    Zelk_SetWinGravity(GS_zelk_exit->window, NorthEastGravity);

    // Set before the selectors are built, so that notices from their start are caught.
    zelk_notice_hook = selector_notice;
    menus_open();
    colour_panels_open();

    GS_zelk_message = Zelk_MkPixMap(558, 340, 512, 205, theMain, 512, 205, label_text("ＭＥＳＳＡＧＥ ＷＩＮＤＯＷ"),
                                    nullptr, nullptr);
    // A new X pixmap has undefined contents until it is drawn on.
    Zelk_PIXClear(GS_zelk_message->window, theBGpix);

    GS_zelk_image = Zelk_MkPixMap(5, 30, kViewSide, kViewSide, theMain, kViewSide, kViewSide,
                                  label_text("ＩＭＡＧＥ ＷＩＮＤＯＷ"), image_window_push, nullptr);
    GS_zelk_image_view = view_of(GS_zelk_image);
    Zelk_EXPEventON(GS_zelk_image_view->window, zelk_bit(ZELK_PRESS));
    // The image wraps print_image_buf without copying it; a line length of 0 lets Xlib work it out
    // from the width.
    S_XImage_print_image = XCreateImage(theDisplay, zelk_visualinfo.visual, static_cast<unsigned>(Zelk_GetDepth()),
                                        ZPixmap, 0, reinterpret_cast<char*>(print_image_buf), kViewSide, kViewSide, 8,
                                        0);
    colour_windows_open();

    imgtool_message_hook = show_message;
    imgtool_show_hook = show_image;
    for (const std::string& n : early_notices) msg_write(n.c_str());
    // Emptied so that another window_open would not show them again.
    early_notices.clear();
}

// Does no harm when called twice or before window_open: the hooks are simply null again and the
// missing image ends it.
void window_close() {
    zelk_notice_hook = nullptr;
    imgtool_message_hook = nullptr;
    imgtool_show_hook = nullptr;
    if (!S_XImage_print_image) return;
    // XDestroyImage would otherwise call free() on a buffer that was never allocated for it.
    S_XImage_print_image->data = nullptr;  // the buffer is not the image's own
    XDestroyImage(S_XImage_print_image);
    S_XImage_print_image = nullptr;
}

// Runs its own event loop until buttons 1 to 3 are all up. A command started from that loop must
// return before the pull-down is unmapped, so the menu stays on screen while the command works. A
// slot outside 0 to 7, or one without a pull-down, does nothing.
void menu1_disp(void* n) {
    const intptr_t slot = reinterpret_cast<intptr_t>(n);
    zelk_window_record* pull_down = slot >= 0 && slot < 8 ? GS_zelk_menu1_member[slot] : nullptr;
    if (!pull_down) return;
    Zelk_WINMap(pull_down, 1);
    for (;;) {
        Zelk_DEVQuery(theMain);
        if ((ZELKEvent.mask & (Button1Mask | Button2Mask | Button3Mask)) == 0) break;
        Zelk_process_event();
    }
    Zelk_WINMap(pull_down, 0);
}

// Repaints only the items whose state changes: from mode 0 to 2, item 0 is printed plain, item 2
// is printed and inverted, and items 1 and 3 are left alone.
void menu2_disp(void* mode) {
    const int m = static_cast<int>(reinterpret_cast<intptr_t>(mode));
    for (zelk_menu_item* i = static_cast<zelk_menu*>(GS_zelk_menu2->data)->first; i; i = i->next) {
        zelk_window_record* b = i->button;
        const bool selected = i->index == m;
        if (selected == (b->inverted == 1)) continue;
        // Clearing and printing bring back the plain look first, so the inversion below always
        // starts from the same picture.
        Zelk_WINClear(b->window);
        Zelk_TXTCenterPrint(b);
        b->inverted = selected ? 1 : 0;
        if (selected) Zelk_Invert(b->window);
    }
    menu2_mode = m;
}

// Only raises the flag; no window is closed here.
void quit(void*) { G_exit_flg = 1; }
