// Zelk buttons, the simple window and the drawing and window operations.
#include "imagetool/zelk/zelk_widgets.hpp"

#include <langinfo.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

// Draws buttons and wraps the Xlib calls that the widgets share. A maker allocates the button's
// data and records its window with a handler; the handler reads the current event from ZELKEvent,
// repaints on expose, inverts on enter and leave, and passes pointer actions to the callback.
// Inverting twice restores the picture, so a record's inverted flag must agree with the screen.
// The rubber box works the same way: a second drawing erases the first, and its loops end when the
// buttons are up.
bool buttons_event_runs_callback(int code) {
    return code == ZELK_PRESS || code == ZELK_RELEASE || code == ZELK_MOTION || code == ZELK_HOLD ||
           code == ZELK_CLICK || code == ZELK_DCLICK;
}

void img_button_handler(zelk_window_record* rec) {
    auto* d = static_cast<zelk_img_button*>(rec->data);
    const int code = ZELKEvent.event.type;
    if (code == ZELK_EXPOSE) {
        // A non-zero count means more expose events follow for this window. The last one repaints
        // all of it, so the earlier ones are skipped.
        if (ZELKEvent.event.xexpose.count != 0) return;
        Zelk_WINClear(rec->window);
        Zelk_IMGCenterPrint(rec);
        // The repaint used normal colours; inverting again brings the screen back in line with the
        // flag, or the next leave would invert a normal button.
        if (rec->inverted == 1) Zelk_Invert(rec->window);
    } else if (code == ZELK_ENTER) {
        Zelk_InvertON(rec);
    } else if (code == ZELK_LEAVE) {
        Zelk_InvertOFF(rec);
    } else if (buttons_event_runs_callback(code) && d->callback) {
        d->callback(d->callback_arg);
    }
}

void txt_button_handler(zelk_window_record* rec) {
    auto* d = static_cast<zelk_txt_button*>(rec->data);
    const int code = ZELKEvent.event.type;
    if (code == ZELK_EXPOSE) {
        if (ZELKEvent.event.xexpose.count != 0) return;
        Zelk_WINClear(rec->window);
        // The printing functions read the text through the data pointer, so a changed buffer shows
        // at the next expose.
        if (d->left == 1) Zelk_TXTFrontPrint(rec);
        else Zelk_TXTCenterPrint(rec);
        if (rec->inverted == 1) Zelk_Invert(rec->window);
    } else if (code == ZELK_ENTER) {
        Zelk_InvertON(rec);
    } else if (code == ZELK_LEAVE) {
        Zelk_InvertOFF(rec);
    } else if (buttons_event_runs_callback(code) && d->callback) {
        d->callback(d->callback_arg);
    }
}

// Centres the text by its logical box, which is measured from the text origin, and returns 0 if
// the window cannot be measured.
int txt_print_at(zelk_window_record* rec, bool front) {
    auto* d = static_cast<zelk_txt_button*>(rec->data);
    int w, h;
    if (!Zelk_WINSize(rec->window, &w, &h)) return 0;
    XRectangle ink, logical;
    Zelk_TXTSize(d->text, &ink, &logical);
    const int x = front ? 1 : (w - logical.width) / 2 - logical.x;
    // The result is a baseline, since logical.y is negative above it. Window height 18, text
    // height 14 and logical.y -11 give 2 + 11 = 13.
    const int y = (h - logical.height) / 2 - logical.y;
    Zelk_TXTPrint(rec->window, x, y, d->foreground, d->background, d->text);
    return 1;
}

}  // namespace

// Used as a 16 by 16 bitmap at one bit per pixel, hence 16 * 16 / 8 = 32 bytes. A change of size
// must also reach the callers that pass 16, 16.
const unsigned char zelk_mesh_bits[32] = {
    0x44, 0x44, 0x11, 0x11, 0x44, 0x44, 0x11, 0x11, 0x44, 0x44, 0x11, 0x11, 0x44, 0x44, 0x11, 0x11,
    0x44, 0x44, 0x11, 0x11, 0x44, 0x44, 0x11, 0x11, 0x44, 0x44, 0x11, 0x11, 0x44, 0x44, 0x11, 0x11};

// A button's own window: made, recorded with its handler and data, selected and mapped.
template <class Handler>
zelk_window_record* button_window(int x, int y, unsigned width, unsigned height, unsigned border,
                                  unsigned long fg, unsigned long bg, Window parent, Handler handler,
                                  void* data) {
    const Window w = XCreateSimpleWindow(theDisplay, parent, x, y, width, height, border, fg, bg);
    // Only the expose bit is set at first. A caller that wants presses adds the bit afterwards, as
    // the scroll bar and the text box do.
    zelk_window_record* rec = zelk_new_record(w, parent, zelk_bit(ZELK_EXPOSE), handler, data);
    // Input is selected before the window is mapped, otherwise the first expose event could be
    // lost and the button stay blank.
    XSelectInput(theDisplay, w, ZELK_XEVENTS);
    XMapWindow(theDisplay, w);
    return rec;
}

// The bitmap is not copied: the pointer is read again at every repaint, so the bits must live as
// long as the button.
zelk_window_record* Zelk_MkIMGButton(int x, int y, unsigned width, unsigned height, unsigned border,
                                     unsigned long fg, unsigned long bg, Window parent, const unsigned char* bits,
                                     int bits_width, int bits_height, void (*callback)(void*), void* arg) {
    auto* d = zelk_alloc<zelk_img_button>("No memory for button's data");
    d->bits = bits;
    d->bits_width = bits_width;
    d->bits_height = bits_height;
    d->foreground = fg;
    d->background = bg;
    d->callback = callback;
    d->callback_arg = arg;
    return button_window(x, y, width, height, border, fg, bg, parent, img_button_handler, d);
}

// The text pointer is kept, not copied, which lets the text box show its buffer while it is
// edited. With a null callback the button is just a label that still repaints and inverts.
zelk_window_record* Zelk_MkTXTButton(int x, int y, unsigned width, unsigned height, unsigned border,
                                     unsigned long fg, unsigned long bg, Window parent, const char* text, int left,
                                     void (*callback)(void*), void* arg) {
    auto* d = zelk_alloc<zelk_txt_button>("No memory for button's data");
    d->text = text;
    d->left = left;
    d->foreground = fg;
    d->background = bg;
    d->callback = callback;
    d->callback_arg = arg;
    return button_window(x, y, width, height, border, fg, bg, parent, txt_button_handler, d);
}

// The window is neither mapped nor selected for input, and its record has no handler; the caller
// adds what it needs, as Zelk_MkTXTKey does.
zelk_window_record* Zelk_MkSimpleWindow(int x, int y, unsigned width, unsigned height, unsigned border,
                                        unsigned long border_colour, unsigned long bg, Window parent) {
    const Window w = XCreateSimpleWindow(theDisplay, parent, x, y, width, height, border, border_colour, bg);
    return zelk_new_record(w, parent, 0, nullptr, nullptr);
}

int Zelk_TXTCenterPrint(zelk_window_record* rec) { return txt_print_at(rec, false); }
int Zelk_TXTFrontPrint(zelk_window_record* rec) { return txt_print_at(rec, true); }

int Zelk_IMGCenterPrint(zelk_window_record* rec) {
    auto* d = static_cast<zelk_img_button*>(rec->data);
    int w, h;
    if (!Zelk_WINSize(rec->window, &w, &h)) return 0;
    // Bits larger than the window get a negative origin and are cut on both sides: width 10 with
    // bits 16 wide gives -3.
    return Zelk_IMGPrint(rec->window, (w - d->bits_width) / 2, (h - d->bits_height) / 2, d->foreground,
                         d->background, d->bits, d->bits_width, d->bits_height);
}

int Zelk_IMGPrint(Window w, int x, int y, unsigned long fg, unsigned long bg, const unsigned char* bits, int bw,
                  int bh) {
    // The one-bit data is expanded to the screen's depth with the two colours, because XCopyArea
    // needs source and target of equal depth.
    const Pixmap p = XCreatePixmapFromBitmapData(theDisplay, w, reinterpret_cast<char*>(const_cast<unsigned char*>(bits)),
                                                 static_cast<unsigned>(bw), static_cast<unsigned>(bh), fg, bg,
                                                 static_cast<unsigned>(Zelk_GetDepth()));
    if (!p) {
        // Without the pixmap the window is left blank, and the result 0 tells the caller.
        Zelk_WINClear(w);
        return 0;
    }
    GC gc = XCreateGC(theDisplay, w, 0, nullptr);
    XCopyArea(theDisplay, p, w, gc, 0, 0, static_cast<unsigned>(bw), static_cast<unsigned>(bh), x, y);
    XFreeGC(theDisplay, gc);
    XFreePixmap(theDisplay, p);
    return 1;
}

void Zelk_IMGFillPrint(Window w, unsigned long fg, unsigned long bg, const unsigned char* bits, int bw, int bh) {
    int width, height;
    const Pixmap p = XCreatePixmapFromBitmapData(theDisplay, w, reinterpret_cast<char*>(const_cast<unsigned char*>(bits)),
                                                 static_cast<unsigned>(bw), static_cast<unsigned>(bh), fg, bg,
                                                 static_cast<unsigned>(Zelk_GetDepth()));
    // A tile size of 0 or less has to be turned away here, since the loops below advance by it and
    // would not end.
    if (!p || !Zelk_WINSize(w, &width, &height) || bw <= 0 || bh <= 0) {
        if (p) XFreePixmap(theDisplay, p);
        Zelk_WINClear(w);
        return;
    }
    // Tiles start at the top left, and those in the last row and column may run over the edge,
    // where the server clips them. A width of 40 with tiles of 16 gives x = 0, 16, 32.
    for (int y = 0; y < height; y += bh)
        for (int x = 0; x < width; x += bw)
            XCopyArea(theDisplay, p, w, zelk_GC, 0, 0, static_cast<unsigned>(bw), static_cast<unsigned>(bh), x, y);
    XFreePixmap(theDisplay, p);
}

void Zelk_TXTPrint(Drawable d, int x, int y, unsigned long fg, unsigned long bg, const char* text) {
    XGCValues v{};
    v.foreground = fg;
    v.background = bg;
    GC gc = XCreateGC(theDisplay, d, GCForeground | GCBackground, &v);
    // An image string paints the background behind the characters too, so old text under the new
    // is covered. The y given is the baseline, not the top.
    XmbDrawImageString(theDisplay, d, zelk_FontSet, gc, x, y, text, static_cast<int>(std::strlen(text)));
    XFreeGC(theDisplay, gc);
}

// Prints the text line by line from the left edge. All lines are spaced by the height of one
// sample with narrow and wide characters, so the spacing does not depend on what a line holds.
void Zelk_DOCPrint(Drawable d, unsigned long fg, unsigned long bg, const char* text) {
    XRectangle ink, logical;
    Zelk_TXTSize("aAａＡ", &ink, &logical);
    // Counting starts at 1 because y is a baseline: at 0 the first line would lie above the
    // drawable.
    int line = 1;
    for (const char* p = text; *p;) {
        size_t n = std::strcspn(p, "\n\r");
        char buf[512];
        // At most 511 bytes of a line are printed. The step below still uses the full length, so
        // the next line starts in the right place.
        const size_t take = n < 511 ? n : 511;
        std::memcpy(buf, p, take);
        buf[take] = '\0';
        Zelk_TXTPrint(d, 0, line * logical.height, fg, bg, buf);
        ++line;
        p += n;
        // One line-end character is skipped at a time, so two in a row leave an empty line. At the
        // end of the text nothing is skipped, which keeps p on the terminator.
        if (*p) ++p;
    }
}

void Zelk_TXTSize(const char* text, XRectangle* ink, XRectangle* logical) {
    XmbTextExtents(zelk_FontSet, text, static_cast<int>(std::strlen(text)), ink, logical);
}

// The size is the logical box plus 4 pixels each way: text of 100 by 14 gives 104 by 18.
void Zelk_TXTWidthHeight(const char* text, int* width, int* height) {
    XRectangle ink, logical;
    Zelk_TXTSize(text, &ink, &logical);
    *width = logical.width + 4;
    *height = logical.height + 4;
}

void Zelk_InvertON(zelk_window_record* rec) {
    // A second inversion would bring back the normal picture while the flag says inverted, so a
    // repeated call does nothing.
    if (rec->inverted == 1) return;
    Zelk_Invert(rec->window);
    rec->inverted = 1;
}

void Zelk_InvertOFF(zelk_window_record* rec) {
    if (!rec->inverted) return;
    Zelk_Invert(rec->window);
    rec->inverted = 0;
}

// Flips the pixels without touching any flag. Handlers use it after a repaint, when the flag is
// already right; to change the state, use Zelk_InvertON and Zelk_InvertOFF.
void Zelk_Invert(Window w) {
    int width, height;
    if (!Zelk_WINSize(w, &width, &height)) return;
    XFillRectangle(theDisplay, w, zelk_GCinvert, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height));
}

// Leaves its settings in the shared zelk_GCstippled, where they stay for later fills until the
// next call.
void Zelk_Stippled(const unsigned char* bits, int width, int height, unsigned long fg, unsigned long bg, int fill) {
    const Pixmap p = XCreateBitmapFromData(theDisplay, theMain, reinterpret_cast<const char*>(bits),
                                           static_cast<unsigned>(width), static_cast<unsigned>(height));
    XSetStipple(theDisplay, zelk_GCstippled, p);
    XSetForeground(theDisplay, zelk_GCstippled, fg);
    XSetBackground(theDisplay, zelk_GCstippled, bg);
    XSetFillStyle(theDisplay, zelk_GCstippled, fill);
    // The graphics context holds on to the stipple, so the pixmap can be freed here.
    XFreePixmap(theDisplay, p);
}

void Zelk_MeshFill(zelk_window_record* rec) {
    int width, height;
    Zelk_Stippled(zelk_mesh_bits, 16, 16, theFGpix, theBGpix, FillOpaqueStippled);
    if (!Zelk_WINSize(rec->window, &width, &height)) return;
    XFillRectangle(theDisplay, rec->window, zelk_GCstippled, 0, 0, static_cast<unsigned>(width),
                   static_cast<unsigned>(height));
}

// Fills with a colour instead of using XClearWindow, which takes windows alone; this also works on
// a pixmap.
void Zelk_PIXClear(Drawable d, unsigned long cell) {
    int width, height;
    if (!Zelk_WINSize(d, &width, &height)) return;
    XGCValues v{};
    v.foreground = cell;
    GC gc = XCreateGC(theDisplay, d, GCForeground, &v);
    XFillRectangle(theDisplay, d, gc, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height));
    XFreeGC(theDisplay, gc);
}

// XDrawRectangle covers width + 1 by height + 1 pixels. Callers pair the calls with equal
// arguments, since the second one erases the first.
void Zelk_RubberBox(Window w, int x, int y, int width, int height) {
    XDrawRectangle(theDisplay, w, zelk_GCxor, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height));
}

namespace {

// Keeps the pointer 17 pixels or more inside the main area by changing ZELKEvent itself, so later
// readers see the limited place. A width of 800 gives 17 to 783.
void clamped_query() {
    Zelk_DEVQuery(theMain);
    const int mw = theAttr.width, mh = theAttr.height;
    if (ZELKEvent.win_x <= 16) ZELKEvent.win_x = 17;
    else if (ZELKEvent.win_x > mw - 17) ZELKEvent.win_x = mw - 17;
    if (ZELKEvent.win_y <= 16) ZELKEvent.win_y = 17;
    else if (ZELKEvent.win_y > mh - 17) ZELKEvent.win_y = mh - 17;
}

// 0x700 is the masks of buttons 1, 2 and 3 together: 0x100, 0x200 and 0x400.
bool buttons_held() { return (ZELKEvent.mask & 0x700) != 0; }

int clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

}  // namespace

// Here dx and dy lead from the pointer to the box's corner. On return ZELKEvent still holds the
// last limited pointer place, which Zelk_WindowMove reads.
void Zelk_RubberBoxMove(int width, int height, int dx, int dy) {
    clamped_query();
    int bx = dx + ZELKEvent.win_x, by = dy + ZELKEvent.win_y;
    Zelk_RubberBox(theMain, bx, by, width, height);
    while (buttons_held()) {
        clamped_query();
        const int nx = dx + ZELKEvent.win_x, ny = dy + ZELKEvent.win_y;
        // An unmoved box is left alone; erasing and redrawing it on every pass would make it
        // flicker.
        if (nx == bx && ny == by) continue;
        // The old box must be erased with its old corner before bx and by change, or its lines
        // would stay on the screen.
        Zelk_RubberBox(theMain, bx, by, width, height);
        bx = nx, by = ny;
        Zelk_RubberBox(theMain, bx, by, width, height);
    }
    Zelk_RubberBox(theMain, bx, by, width, height);
}

// The corner x, y stays fixed and the pointer drags the opposite one. The limits are sizes counted
// from that corner: x 100, min_w 50 and a pointer at 90 give 150, so a width of 50. Both results
// are written even if no button is held.
void Zelk_RubberBoxResize(int* width, int* height, int x, int y, int max_w, int max_h, int min_w, int min_h) {
    auto query = [&] {
        Zelk_DEVQuery(theMain);
        ZELKEvent.win_x = clamp(ZELKEvent.win_x, x + min_w, x + max_w);
        ZELKEvent.win_y = clamp(ZELKEvent.win_y, y + min_h, y + max_h);
    };
    query();
    int w = std::abs(ZELKEvent.win_x - x), h = std::abs(ZELKEvent.win_y - y);
    Zelk_RubberBox(theMain, x, y, w, h);
    while (buttons_held()) {
        query();
        const int nw = std::abs(ZELKEvent.win_x - x), nh = std::abs(ZELKEvent.win_y - y);
        if (nw == w && nh == h) continue;
        Zelk_RubberBox(theMain, x, y, w, h);
        w = nw, h = nh;
        Zelk_RubberBox(theMain, x, y, w, h);
    }
    // This last drawing erases the box that is still on the screen.
    Zelk_RubberBox(theMain, x, y, w, h);
    *width = w;
    *height = h;
}

// Drags an outline and moves the window once, after the release. The pointer is followed in
// theMain's coordinates while XMoveWindow counts from the parent, so the window should be a child
// of theMain.
void Zelk_WindowMove(zelk_window_record* rec) {
    int w, h;
    if (!Zelk_WINSize(rec->window, &w, &h)) return;
    Zelk_DEVQuery(rec->window);
    const int dx = -ZELKEvent.win_x - 1, dy = -ZELKEvent.win_y - 1;
    // The rectangle drawn is one pixel larger than asked, so w + 1 covers w + 2 pixels: the window
    // and a one-pixel border on both sides.
    Zelk_RubberBoxMove(w + 1, h + 1, dx, dy);
    Zelk_WINMove(rec->window, dx + ZELKEvent.win_x, dy + ZELKEvent.win_y);
    Zelk_Map(rec->window);
}

void Zelk_WINMap(zelk_window_record* rec, int flag) {
    if (flag == 1) Zelk_Map(rec->window);
    else Zelk_UnMap(rec->window);
}

// Raising comes before mapping, so the window appears on top at once.
void Zelk_Map(Window w) {
    XRaiseWindow(theDisplay, w);
    XMapWindow(theDisplay, w);
}
void Zelk_UnMap(Window w) { XUnmapWindow(theDisplay, w); }
void Zelk_WINClear(Window w) { XClearWindow(theDisplay, w); }

void Zelk_CopyArea(Drawable src, Drawable dst, int sx, int sy, unsigned width, unsigned height, int dx, int dy) {
    XCopyArea(theDisplay, src, dst, zelk_GC, sx, sy, width, height, dx, dy);
}

void Zelk_WINMove(Window w, int x, int y) { XMoveWindow(theDisplay, w, x, y); }
void Zelk_WINResize(Window w, unsigned width, unsigned height) { XResizeWindow(theDisplay, w, width, height); }

// The mask names the one field to apply, so the zeroed rest of the structure changes nothing. Bit
// gravity governs where the window's own picture stays on a resize.
void Zelk_SetBitGravity(Window w, int gravity) {
    XSetWindowAttributes a{};
    a.bit_gravity = gravity;
    XChangeWindowAttributes(theDisplay, w, CWBitGravity, &a);
}

// Window gravity governs where this window stays when its parent is resized.
void Zelk_SetWinGravity(Window w, int gravity) {
    XSetWindowAttributes a{};
    a.win_gravity = gravity;
    XChangeWindowAttributes(theDisplay, w, CWWinGravity, &a);
}

// The size excludes the border. On failure the outputs are left as they were, which lets
// Zelk_MkScrollBar rely on its starting values.
bool Zelk_WINSize(Drawable d, int* width, int* height) {
    Window root;
    int x, y;
    unsigned w, h, b, depth;
    if (!Zelk_GetGeo(d, &root, &x, &y, &w, &h, &b, &depth)) return false;
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    return true;
}

// Gives the outer corner relative to the parent, the same measure Zelk_WINMove takes, so a value
// read here can be passed back unchanged.
bool Zelk_WINPosition(Window win, int* x, int* y) {
    Window root;
    unsigned w, h, b, depth;
    return Zelk_GetGeo(win, &root, x, y, &w, &h, &b, &depth) != 0;
}

int Zelk_GetGeo(Drawable d, Window* root, int* x, int* y, unsigned* width, unsigned* height, unsigned* border,
                unsigned* depth) {
    // Each call asks the server and waits for the reply, so sizes are current but costly to read
    // inside a drag loop.
    return XGetGeometry(theDisplay, d, root, x, y, width, height, border, depth) ? 1 : 0;
}

int Zelk_GetAttr(Window w, XWindowAttributes* attr) { return XGetWindowAttributes(theDisplay, w, attr) ? 1 : 0; }

void Zelk_CNGAttr(Window w, unsigned long mask, XSetWindowAttributes* attr) {
    XChangeWindowAttributes(theDisplay, w, mask, attr);
}

int Zelk_GetDepth() { return DefaultDepth(theDisplay, DefaultScreen(theDisplay)); }

// Rings through the terminal on standard output, not through the X server; the flush sends it at
// once even when output is buffered.
void Zelk_Bell() {
    std::fputs("\a\033M\n", stdout);
    std::fflush(stdout);
}

// The buffer must hold 29 bytes: up to 28 of text and the terminator. It is left empty if the time
// cannot be converted.
void date_set(char* buffer) {
    // The line the date command prints, in the locale's own form, made here rather than by a shell.
    buffer[0] = '\0';
    const time_t now = std::time(nullptr);
    tm local{};
    if (!localtime_r(&now, &local)) return;
    const char* fmt = nl_langinfo(_DATE_FMT);
    char line[128];
    // strftime returns 0 when the line does not fit, and the buffer then ends up empty.
    const size_t len = std::strftime(line, sizeof line, fmt && *fmt ? fmt : "%a %b %e %H:%M:%S %Z %Y", &local);
    // At most 28 bytes, never half a character.
    size_t n = 0;
    // Resets the shift state of mblen, so an earlier use cannot affect the count.
    std::mblen(nullptr, 0);
    while (n < len) {
        const int step = std::mblen(line + n, len - n);
        // An invalid byte counts as one, so the loop moves on every time.
        const size_t take = step > 0 ? static_cast<size_t>(step) : 1;
        // With 27 bytes taken, a two-byte character would make 29, so the text ends at 27.
        if (n + take > 28) break;
        n += take;
    }
    std::memcpy(buffer, line, n);
    buffer[n] = '\0';
}
