// The keyboard and directory list of the target link's dialogs, and their label helpers.
#include "editor/target/target_dialogs.hpp"

#include <cstring>

#include "editor/shell/dialog_common.hpp"
#include "editor/shell/dir_list_view.hpp"
#include "editor/shell/shell_state.hpp"
#include "editor/shell/xlayer/tablet_events.hpp"
#include "editor/shell/xlayer/xlayer.hpp"

namespace {

// put_dname and dir_scroll call back through plain functions: the keyboard being used.
TargetKeyboard* active = nullptr;

// Called back without a keyboard argument, so it draws the one in `active`. Every function that
// passes this callback on must set `active` first, or the wrong keyboard's list is drawn.
void list_redraw(const char* ext)
{
    if (!active || !active->open) return;
    Window w = active->ids[kKeyListArea];
    Clearwindow(w);
    XWindowAttributes a{};
    Get_window_atr(w, &a);
    dirwin_drw(a, w, active->list, ext);
}

void bar_redraw()
{
    if (!active || !active->open) return;
    Window w = active->ids[kKeyScrollBar];
    Clearwindow(w);
    XWindowAttributes a{};
    Get_window_atr(w, &a);
    scrolb_drw(a, w, active->list.count, active->list.top);
}

}  // namespace

// Returns false when the keyboard is already open; the windows then stay where they are and x and
// y are ignored, but the keyboard still becomes the active one.
bool tkb_open(TargetKeyboard& k, int x, int y)
{
    active = &k;
    if (k.open) return false;
    keybord_disp(k.ids, &k.frame, x, y);
    Map_subwindow(k.frame);
    Map_window1(k.frame);
    k.open = true;
    return true;
}

void tkb_close(TargetKeyboard& k)
{
    if (k.open) Destroy_window(k.frame);
    // The ids are zeroed along with the open flag so that no destroyed window is used again.
    // `active` may still point here; the callbacks then return on the flag. Text and directory
    // list are kept for the next opening.
    for (Window& w : k.ids) w = 0;
    k.frame = 0;
    k.open = false;
}

// Also works on a closed keyboard: the list is read from the path in k.text and both redraws
// return without drawing.
void tkb_read_dir(TargetKeyboard& k, const char* ext)
{
    active = &k;
    get_dir(ext, k.text, &k.list);
    list_redraw(ext);
    bar_redraw();
}

void tkb_redraw_text(TargetKeyboard& k)
{
    if (!k.open) return;
    Clearwindow(k.ids[kKeyLine]);
    print_str(k.ids[kKeyLine], k.text);
}

// Draws a single part into the window given. With `shown` false the path line, list and scroll bar
// are left out, while the fixed parts are still drawn.
void tkb_draw(TargetKeyboard& k, int part, XWindowAttributes a, Window w, const char* ext, bool shown)
{
    switch (part) {
    case kKeyTitle: jstext_write_s(a, w, sjis("ＫＥＹ　ＢＯＡＲＤ")); break;
    case kKeyLine: if (shown) print_str(w, k.text); break;
    case kKeyListUp: scrold_drw(a, w); break;
    case kKeyListDown: scrolu_drw(a, w); break;
    case kKeyScrollBar: if (shown) scrolb_drw(a, w, k.list.count, k.list.top); break;
    case kKeyListArea: if (shown) dirwin_drw(a, w, k.list, ext); break;
    case kKeyArea: alphabet_drw(a, w); break;
    // The three buttons are told apart by their distance from kKeyBS, so the order of these
    // enumerators matters to keyb_title_drw.
    case kKeyBS: case kKeyCLR: case kKeyClose: keyb_title_drw(a, w, part - kKeyBS); break;
    default: break;
    }
}

void tkb_step_list(TargetKeyboard& k, bool up, const char* ext)
{
    active = &k;
    dir_step(&k.list, up, ext, list_redraw, bar_redraw);
}

void tkb_pick(TargetKeyboard& k, int x, int y, const char* ext)
{
    active = &k;
    XWindowAttributes a{};
    Get_window_atr(k.ids[kKeyListArea], &a);
    // The list area is a grid of ten rows and two columns. At 300x200 pixels a cell is 150x20, so
    // a click at x 160, y 45 gives row 2, column 1 and entry 2 * 2 + 1 = 5. The floor of 1
    // prevents a division by zero for a tiny window or one whose attributes stayed zero.
    const int lh = a.height / 10 > 0 ? a.height / 10 : 1, cw = a.width / 2 > 0 ? a.width / 2 : 1;
    put_dname((y / lh) * 2 + x / cw, &k.list, k.text, ext, list_redraw, bar_redraw);
    // put_dname is handed k.text as well as the list, so the path line is drawn again after it.
    tkb_redraw_text(k);
}

void tkb_scroll(TargetKeyboard& k, int y, const char* ext)
{
    active = &k;
    dir_scroll(y, k.ids[kKeyScrollBar], &k.list, ext, k.expose, list_redraw);
}

// Takes off one byte and returns true only if there was something to remove.
bool tkb_backspace(TargetKeyboard& k)
{
    const size_t len = strlen(k.text);
    if (len == 0) return false;
    k.text[len - 1] = 0;
    tkb_redraw_text(k);
    return true;
}

bool tkb_append(TargetKeyboard& k, char c)
{
    const size_t len = strlen(k.text);
    // A zero character would change nothing yet report success. The length limit leaves room for
    // the new terminator, which lands at index kDirPathMax at the latest.
    if (c == 0 || len >= static_cast<size_t>(kDirPathMax)) return false;
    k.text[len] = c;
    k.text[len + 1] = 0;
    tkb_redraw_text(k);
    return true;
}

// Longer text is cut to kDirPathMax bytes. `text` must not point into k.text, since snprintf does
// not allow overlapping buffers.
void tkb_set_text(TargetKeyboard& k, const char* text)
{
    snprintf(k.text, sizeof k.text, "%.*s", kDirPathMax, text);
    tkb_redraw_text(k);
}

const char* target_code_text(int rc)
{
    static const char* const texts[4] = {"ファイル名がありません", "アドレスデータが、正しくありません",
                                         "転送に失敗しました", "ファイルの書き込みに失敗しました"};
    // Codes -1 to -4 map to entries 0 to 3, so -3 gives texts[2]; success and any other value give
    // an empty text. The order of the table therefore follows the TARGET_ codes.
    if (rc <= -1 && rc >= -4) return sjis(texts[-rc - 1]);
    return "";
}

void target_wait_cursor() { Displaycursor(m_window, curwait); }
void target_normal_cursor() { Displaycursor(m_window, cursor); }

// Draws the text centred, with foreground and background swapped when reversed. A null window, or
// one whose attributes cannot be read, is left alone.
void target_label(Window w, const char* text, LabelFont font, bool reversed)
{
    XWindowAttributes a{};
    if (!w || !Get_window_atr(w, &a)) return;
    const unsigned long fg = reversed ? back : fore, bg = reversed ? fore : back;
    if (reversed) Fillboxw(w, agcs, 0, 0, a.width, a.height, fore);
    else Clearwindow(w);
    if (font == kSmallJ || font == kMediumJ) {
        XFontStruct* f = font == kSmallJ ? jfonts : jfontm;
        GC g = font == kSmallJ ? jgcs : jgcm;
        // Converted before measuring, so that the width used for centring is that of the very
        // bytes drawn. In a 120-pixel window an 80-pixel text starts at x 20; a wider text gets a
        // negative start and loses about as much on both sides.
        const char* s = sjis(text);
        text_write16_color(w, g, (a.width - text_width16(f, s)) / 2, (a.height - font_height(f)) / 2, s, f, fg, bg);
    } else {
        XFontStruct* f = font == kSmall8 ? afonts : afontm;
        GC g = font == kSmall8 ? agcs : agcm;
        text_write_color(w, g, (a.width - text_width(f, text)) / 2, (a.height - font_height(f)) / 2, text, f, fg, bg);
    }
}
