// Zelk text box: a title bar, one line of text typed on the keyboard (at most 255 bytes) and the
// OK and cancel buttons; Return or OK hands the text to the application's callback.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "imagetool/zelk/zelk_widgets.hpp"

namespace {

// Edits the caller's buffer in place, one key event at a time, and redraws the line that shows it.
// The frame's handler gets the keys and passes them to zelk_text_key, whose result decides between
// redrawing, ringing the bell and finishing. The line button holds the same text pointer as the
// box, so an edit shows at the next print. The buttons get the frame record as their argument and
// reach the shared state through it.
const char kOkLabel[] = "\xb7\xe8\xc4\xea";                          // 決定
const char kCancelLabel[] = "\xa5\xad\xa5\xe3\xa5\xf3\xa5\xbb\xa5\xeb";  // キャンセル

// The range from minus to 9 also takes in the period and the slash. A space is not accepted, so it
// ends in the bell.
bool appends(KeySym k) {
    return k == XK_numbersign || k == XK_percent || k == XK_plus || (k >= XK_minus && k <= XK_9) ||
           (k >= XK_A && k <= XK_Z) || k == XK_underscore || (k >= XK_a && k <= XK_z) || k == XK_asciitilde ||
           k == XK_KP_Add || k == XK_KP_Separator || k == XK_KP_Subtract || k == XK_KP_Divide ||
           (k >= XK_KP_0 && k <= XK_KP_9);
}

zelk_text_box* box_of(zelk_window_record* frame) { return static_cast<zelk_text_box*>(frame->data); }

// The box is unmapped before the callback runs, and the callback gets the caller's own buffer, not
// a copy.
void finish(zelk_window_record* frame) {
    zelk_text_box* t = box_of(frame);
    Zelk_UnMap(frame->window);
    if (t->callback) t->callback(t->text);
}

void handler(zelk_window_record* rec) {
    zelk_text_box* t = box_of(rec);
    const int code = ZELKEvent.event.type;
    if (code == ZELK_ENTER && t->highlighted != 1) {
        t->highlighted = 1;
        Zelk_InvertON(t->title);
    } else if (code == ZELK_LEAVE) {
        // X also reports a leave when the pointer moves from the frame onto one of its parts. The
        // child is then not 0 and the title stays highlighted.
        Zelk_MUSQuery(rec->window);
        if (ZELKEvent.child == 0 && t->highlighted) {
            t->highlighted = 0;
            Zelk_InvertOFF(t->title);
        }
    } else if (code == ZELK_KEYPRESS) {
        char byte = 0;
        KeySym ks = NoSymbol;
        XKeyEvent key = ZELKEvent.raw.xkey;
        // A key that gives no single byte leaves 0 here, and zelk_text_key then adds nothing.
        if (XLookupString(&key, &byte, 1, &ks, nullptr) != 1) byte = 0;
        const int r = zelk_text_key(t->text, ks, byte);
        if (r == 1) {
            finish(rec);
            return;
        }
        if (r < 0) Zelk_Bell();
        // Printing covers just the cells of the text, so after a deletion the old last character
        // would stay without this clear.
        Zelk_WINClear(t->line->window);
        Zelk_TXTFrontPrint(t->line);
        // The line was repainted in normal colours, while its record still says inverted.
        if (t->line->inverted) Zelk_Invert(t->line->window);
    }
}

void ok(void* frame) { finish(static_cast<zelk_window_record*>(frame)); }
void cancel(void* frame) { Zelk_UnMap(static_cast<zelk_window_record*>(frame)->window); }
void move_box(void* frame) { Zelk_WindowMove(static_cast<zelk_window_record*>(frame)); }

}  // namespace

// Returns 1 when the entry is finished, 0 when the key was handled or ignored, and -1 when it is
// refused. The buffer must hold ZELK_TEXT_MAX + 1 bytes.
int zelk_text_key(char* text, KeySym k, char byte) {
    // Looking one byte past the limit shows up text with no end in range, which is then cut to
    // ZELK_TEXT_MAX.
    size_t n = strnlen(text, ZELK_TEXT_MAX + 1);
    if (n > static_cast<size_t>(ZELK_TEXT_MAX)) text[n = ZELK_TEXT_MAX] = '\0';
    if (appends(k)) {
        // In a full buffer the key is dropped, and the result is still 0, so no bell sounds.
        if (byte && n < static_cast<size_t>(ZELK_TEXT_MAX)) {
            text[n] = byte;
            text[n + 1] = '\0';
        }
        return 0;
    }
    // Modifier keys arrive as key presses too; returning 0 keeps them from ringing the bell.
    if (k == XK_Num_Lock || (k >= XK_Shift_L && k <= XK_Hyper_R)) return 0;
    if (k == XK_BackSpace || k == XK_Delete) {
        if (n > 0) text[n - 1] = '\0';
        return 0;
    }
    if (k == XK_Return || k == XK_KP_Enter) return 1;
    return -1;
}

zelk_window_record* Zelk_MkTXTKey(int x, int y, unsigned width, unsigned height, unsigned border,
                                  unsigned long fg, unsigned long bg, Window parent, const char* title,
                                  void (*callback)(char*), char* text) {
    auto* t = zelk_alloc<zelk_text_box>("No memory for key's data");
    t->foreground = fg;
    t->background = bg;
    t->callback = callback;
    t->text = text;
    const int w = static_cast<int>(width), h = static_cast<int>(height);
    zelk_window_record* f = Zelk_MkSimpleWindow(x, y, width, height, border, fg, bg, parent);
    f->data = t;
    f->handler = handler;
    f->event_mask = zelk_bit(ZELK_ENTER) | zelk_bit(ZELK_LEAVE) | zelk_bit(ZELK_KEYPRESS) | zelk_bit(ZELK_KEYRELEASE);
    XSelectInput(theDisplay, f->window, ZELK_XEVENTS);
    // The title button keeps the pointer it is given, so a copy frees the caller from keeping the
    // title alive.
    char* title_copy = zelk_strdup(title ? title : "", "No memory for key");
    auto part = [&](int px, int py, int pw, int ph, const char* label, int left, void (*cb)(void*)) {
        zelk_window_record* r = Zelk_MkTXTButton(px, py, static_cast<unsigned>(pw < 1 ? 1 : pw), static_cast<unsigned>(ph),
                                                 1, fg, bg, f->window, label, left, cb, f);
        if (cb) Zelk_EXPEventON(r->window, zelk_bit(ZELK_PRESS));
        // Keys typed over any part reach the frame.
        Zelk_EventOFF(r->window, KeyPressMask | KeyReleaseMask);
        return r;
    };
    t->title = part(-1, -1, w, 16, title_copy, 0, move_box);
    t->line = part(10, (h - 18) / 2, w - 20, 18, text, 1, nullptr);
    // In a frame 300 wide OK starts at 214 and cancel at 128. With borders each is 87 wide, so the
    // two share the border column at 214.
    t->ok = part(w - 86, h - 19, 85, 18, kOkLabel, 0, ok);
    t->cancel = part(w - 172, h - 19, 85, 18, kCancelLabel, 0, cancel);
    XMapWindow(theDisplay, f->window);
    return f;
}
