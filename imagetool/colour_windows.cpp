// The colour panels (COLOR CONTROL, COLOR NUKI) with their arrow steps and auto-repeat, and
// the presses in the image window, the IMAGE COLOR window and the fixed-colour window.
#include <csignal>
#include <cstdint>
#include <cstring>

#include "imagetool/colour_panels.hpp"
#include "imagetool/colour_stats.hpp"
#include "imagetool/image_view.hpp"
#include "imagetool/imgtool_state.hpp"
#include "imagetool/imgtool_windows.hpp"

namespace {

// Lets the user edit two colours in panels and pick, replace or fix colours by pressing in the
// windows. Arrow steps and picked colours both end in set_component, which keeps a component's
// byte, text and colour cell in step. A press in a colour window is turned into a swatch index,
// and menu2_mode chooses what happens in the IMAGE COLOR window. The swatches are painted once in
// cells 16 to 255; afterwards their look changes through the cells, which both colour windows
// share.
constexpr unsigned kButtons = Button1Mask | Button2Mask | Button3Mask;
constexpr int kSwatch = 21;  // a swatch's side in the colour windows

// 16x16 triangles spanning rows 2-13 and columns 2-13: two pixels high at the tip, twelve at
// the base; the tip at the left (decrease) or at the right (increase).
struct Arrows {
    unsigned char left[32] = {}, right[32] = {};
    Arrows() {
        for (int k = 0; k < 6; ++k)
            for (int row = 7 - k; row <= 8 + k; ++row)
                for (int col : {2 + 2 * k, 3 + 2 * k}) {
                    // Two bytes per row, with the lowest bit leftmost. For k = 0 and row 7,
                    // columns 2 and 3 set left[14] to 0x0C, and the mirrored columns 13 and 12 set
                    // right[15] to 0x30.
                    left[2 * row + col / 8] |= static_cast<unsigned char>(1 << (col % 8));
                    right[2 * row + (15 - col) / 8] |= static_cast<unsigned char>(1 << ((15 - col) % 8));
                }
    }
};
const Arrows kArrows;

// One component of a panel's colour.
struct Component {
    uint8_t* num;
    char* txt;
    ColourPanel* panel;
    int index;  // 0 red, 1 green, 2 blue
    int cell;   // 14 COLOR CONTROL, 15 key colour
};
// The order is relied on: arrow arguments carry the position in this table, and the panels start
// at 0 and 3 with red, green and blue following.
const Component kComponents[6] = {
    {&color_control_r_num, color_control_r_txt, &GS_zelk_color_control, 0, 14},
    {&color_control_g_num, color_control_g_txt, &GS_zelk_color_control, 1, 14},
    {&color_control_b_num, color_control_b_txt, &GS_zelk_color_control, 2, 14},
    {&color_nuki_r_num, color_nuki_r_txt, &GS_zelk_color_nuki, 0, 15},
    {&color_nuki_g_num, color_nuki_g_txt, &GS_zelk_color_nuki, 1, 15},
    {&color_nuki_b_num, color_nuki_b_txt, &GS_zelk_color_nuki, 2, 15},
};

bool buttons_down() {
    Zelk_DEVQuery(theMain);
    return (ZELKEvent.mask & kButtons) != 0;
}

// The value's text redrawn centred, the cells stored.
void color_control_numtxt(const Component& c) {
    // Five bytes are two EUC-JP characters of two bytes each and the terminating zero.
    std::memcpy(c.txt, color_numtxt(*c.num).c_str(), 5);
    zelk_window_record* v = c.panel->value[c.index];
    Zelk_WINClear(v->window);
    Zelk_TXTCenterPrint(v);
    Zelk_ColorSet();
    // Sends the requests now instead of leaving them in Xlib's buffer, so each step shows while
    // the button is held.
    XFlush(theDisplay);
}

// The value wraps round: a step up from 255 gives 0, and a step down from 0 gives 255.
void set_component(const Component& c, int value) {
    *c.num = static_cast<uint8_t>(value & 0xFF);
    // X colour cells have 16 bits per component; multiplying by 257 repeats the byte, so 0x80
    // becomes 0x8080 and 0xFF becomes 0xFFFF.
    unsigned short* parts[3] = {&zelk_colors[c.cell].red, &zelk_colors[c.cell].green, &zelk_colors[c.cell].blue};
    *parts[c.index] = static_cast<unsigned short>(*c.num * 257);
    color_control_numtxt(c);
}

// One step at the press; after 700 ms of holding, steps as fast as the pointer queries go.
void component_step(const Component& c, int step) {
    set_component(c, *c.num + step);
    Zelk_Timer(700, 0, Zelk_Timer_flg);
    // A release before the time is up leaves just the one step already made.
    while (zelk_Timer_flg) {
        if (!buttons_down()) {
            Zelk_Timer(0, 0, Zelk_Timer_flg);
            return;
        }
    }
    // Once the delay has passed, at least one more step is made before the buttons are looked at
    // again.
    do set_component(c, *c.num + step);
    while (buttons_down());
}

// An arrow's callback argument: the component (0-5) times 2, plus 1 for an increase.
void arrow_pressed(void* arg) {
    // For example, 7 is component 3, the red of COLOR NUKI, with step +1; 4 is component 2, the
    // blue of COLOR CONTROL, with step -1.
    const intptr_t a = reinterpret_cast<intptr_t>(arg);
    component_step(kComponents[a / 2], a % 2 ? 1 : -1);
}

void move_panel(void* panel) { Zelk_WindowMove(static_cast<zelk_window_record*>(panel)); }

void panel_open(ColourPanel& p, int x, int y, const char* title, int cell, int first_component) {
    p.panel = Zelk_MkSimpleWindow(x, y, 200, 67, 1, theFGpix, theBGpix, theMain);
    const Window w = p.panel->window;
    // The background pixel is the colour cell's own number, so storing a new colour in that cell
    // recolours the swatch without drawing.
    p.swatch = Zelk_MkSimpleWindow(150, 18, 46, 46, 1, theFGpix, static_cast<unsigned long>(cell), w);
    Zelk_Map(p.swatch->window);
    // The title gets the whole panel as its argument, so a press on it moves the panel and not
    // just the title.
    p.title = Zelk_MkTXTButton(-1, -1, 200, 16, 1, theFGpix, theBGpix, w, label_text(title), 0, move_panel, p.panel);
    Zelk_EXPEventON(p.title->window, zelk_bit(ZELK_PRESS));
    const char* const labels[3] = {"Ｒ:", "Ｇ:", "Ｂ:"};
    for (int k = 0; k < 3; ++k) {
        const int row = 17 * k;
        const Component& c = kComponents[first_component + k];
        p.label[k] = Zelk_MkTXTButton(45, 19 + row, 20, 14, 0, theFGpix, theBGpix, w, label_text(labels[k]), 0,
                                      nullptr, nullptr);
        p.minus[k] = Zelk_MkIMGButton(-1, 16 + row, 16, 16, 1, theFGpix, theBGpix, w, kArrows.left, 16, 16,
                                      arrow_pressed, reinterpret_cast<void*>(static_cast<intptr_t>(2 * (first_component + k))));
        p.value[k] = Zelk_MkTXTButton(80, 17 + row, 32, 16, 0, theFGpix, theBGpix, w, c.txt, 0, nullptr, nullptr);
        p.plus[k] = Zelk_MkIMGButton(130, 16 + row, 16, 16, 1, theFGpix, theBGpix, w, kArrows.right, 16, 16,
                                     arrow_pressed,
                                     reinterpret_cast<void*>(static_cast<intptr_t>(2 * (first_component + k) + 1)));
        Zelk_EXPEventON(p.minus[k]->window, zelk_bit(ZELK_PRESS));
        Zelk_EXPEventON(p.plus[k]->window, zelk_bit(ZELK_PRESS));
    }
    // Mapped last, so the panel appears with its parts already in place.
    Zelk_Map(w);
}

void set_all(int first_component, int r, int g, int b) {
    const int v[3] = {r, g, b};
    for (int k = 0; k < 3; ++k) set_component(kComponents[first_component + k], v[k]);
}

// The 240 swatches as filled circles in their cells, on the foreground.
void draw_swatches(zelk_window_record* pixmap) {
    const Drawable d = pixmap->window;
    Zelk_PIXClear(d, theFGpix);
    GC gc = XCreateGC(theDisplay, d, 0, nullptr);
    for (int i = 0; i < 240; ++i) {
        // Swatch i is tied to cell 16 + i: swatch 17 sits at (21, 21) in pixel value 33. The 240
        // swatches use up cells 16 to 255, so palette entries from 240 on have none.
        XSetForeground(theDisplay, gc, static_cast<unsigned long>(16 + i));
        XFillArc(theDisplay, d, gc, (i % 16) * kSwatch, (i / 16) * kSwatch, kSwatch, kSwatch, 0, 360 * 64);
    }
    XFreeGC(theDisplay, gc);
    Zelk_PIXprint(pixmap);
}

zelk_window_record* colour_window(int x, const char* title, void (*push)(void*), unsigned bits,
                                  zelk_window_record** view) {
    zelk_window_record* pixmap = Zelk_MkPixMap(x, 600, 336, 315, theMain, 336, 315, label_text(title), push, nullptr);
    // The view is not returned by Zelk_MkPixMap; it is reached through the record of the pixmap's
    // parent, whose data is a zelk_pixmap_view.
    zelk_window_record* frame = Zelk_FindContext(pixmap->parent);
    *view = static_cast<zelk_pixmap_view*>(frame->data)->view;
    Zelk_EXPEventON((*view)->window, bits);
    draw_swatches(pixmap);
    return pixmap;
}

// Swatch index and corner under the current press in a colour view.
void pressed_swatch(zelk_window_record* view, int* i, int* sx, int* sy) {
    const zelk_view_data* d = view_data(view);
    // The press is relative to the visible part, so the scroll offsets are needed to find the
    // swatch. The corner stays in view coordinates, as the rubber box is placed there.
    const int x = ZELKEvent.event.xbutton.x, y = ZELKEvent.event.xbutton.y;
    *i = swatch_index(x, y, d->x_offset, d->y_offset);
    swatch_corner(x, y, d->x_offset, d->y_offset, sx, sy);
}

// The rectangle of swatches dragged from the pressed one: columns and rows it covers.
void swatch_rectangle(zelk_window_record* view, int sx, int sy, int* cols, int* rows) {
    int vw = 0, vh = 0, ox = 0, oy = 0, w = 0, h = 0;
    Zelk_WINSize(view->window, &vw, &vh);
    view_origin(view, &ox, &oy);
    // The start is the view's origin plus the swatch corner, and the limits are what remains of
    // the view to the right and below, so the box grows in whole swatches within the view.
    Zelk_RubberBoxResize(&w, &h, ox + sx, oy + sy, vw - sx, vh - sy, kSwatch, kSwatch);
    *cols = swatch_span(w);
    *rows = swatch_span(h);
}

// GET and key in the IMAGE COLOR window: the swatch framed for 700 ms while its colour is taken.
void framed_take(int sx, int sy, int r, int g, int b, void (*take)(int, int, int)) {
    const Window v = GS_zelk_color_view->window;
    Zelk_RubberBox(v, sx, sy, kSwatch, kSwatch);
    take(r, g, b);
    timer_wait(700);
    Zelk_RubberBox(v, sx, sy, kSwatch, kSwatch);
    XFlush(theDisplay);
}

// The colour of the swatch as it is shown.
void color_window_get(int sx, int sy, int i) {
    // Read from the stored cells, whereas color_window_nuki reads color_work_palette; the two
    // differ while the cells hold the fixed colours.
    const XColor& c = zelk_colors[16 + i];
    framed_take(sx, sy, c.red & 0xFF, c.green & 0xFF, c.blue & 0xFF, color_window_get_sub);
}

void color_window_nuki(int sx, int sy, int i) {
    const uint8_t* c = color_work_palette[i];
    framed_take(sx, sy, c[0], c[1], c[2], color_window_nuki_sub);
}

void color_window_put(int sx, int sy, int i) {
    int cols, rows;
    swatch_rectangle(GS_zelk_color_view, sx, sy, &cols, &rows);
    // This sorts the palette anew, so i may stand for another colour afterwards.
    swatches_put(i, cols, rows);
}

void color_window_fix(int sx, int sy, int i) {
    int cols, rows;
    swatch_rectangle(GS_zelk_color_view, sx, sy, &cols, &rows);
    swatches_fix(i, cols, rows);
}

void fix_color_window_press() {
    int i, sx, sy, cols, rows;
    pressed_swatch(GS_zelk_fix_color_view, &i, &sx, &sy);
    swatch_rectangle(GS_zelk_fix_color_view, sx, sy, &cols, &rows);
    fix_swatches_remove(i, cols, rows);
    // The list has closed up over the removed entries, so the cells must be stored again for the
    // swatches to match it.
    show_fix_cells();
}

void store_cells(const uint8_t (*colours)[3], int count) {
    static CellColours cells;
    colour_cells(cells, colours, count);
    // Starts at 16 so that cells 14 and 15, the colours of the two panels, are left alone.
    copy_cells(cells, 16, 255);
    Zelk_ColorSet();
}

}  // namespace

// Both ends are included. This changes the zelk_colors table alone; the caller must follow with
// Zelk_ColorSet, as store_cells does.
void copy_cells(const CellColours cells, int first, int last) {
    for (int c = first; c <= last; ++c) {
        zelk_colors[c].red = cells[c][0];
        zelk_colors[c].green = cells[c][1];
        zelk_colors[c].blue = cells[c][2];
    }
}

void colour_panels_open() {
    // The cell and first component given here must agree with kComponents, or the arrows would
    // change another panel's swatch.
    panel_open(GS_zelk_color_control, 755, 675, "ＣＯＬＯＲ ＣＯＮＴＲＯＬ", 14, 0);
    panel_open(GS_zelk_color_nuki, 755, 600, "ＣＯＬＯＲ ＮＵＫＩ", 15, 3);
}

void colour_windows_open() {
    GS_zelk_color = colour_window(5, "ＩＭＡＧＥ ＣＯＬＯＲ", color_window_push, zelk_bit(ZELK_PRESS), &GS_zelk_color_view);
    // Enter and leave are asked for because this window borrows the shared cells: they hold the
    // fixed colours while the pointer is inside and the palette again once it leaves.
    GS_zelk_fix_color =
        colour_window(380, "固定 ＣＯＬＯＲ", fix_color_window_push,
                      zelk_bit(ZELK_ENTER) | zelk_bit(ZELK_LEAVE) | zelk_bit(ZELK_PRESS), &GS_zelk_fix_color_view);
}

void color_window_get_sub(int r, int g, int b) { set_all(0, r, g, b); }
void color_window_nuki_sub(int r, int g, int b) { set_all(3, r, g, b); }

void timer_wait(int ms) {
    sigset_t alarm, old;
    sigemptyset(&alarm);
    sigaddset(&alarm, SIGALRM);
    // Blocked between the look at the flag and the wait, so that the alarm cannot slip between.
    sigprocmask(SIG_BLOCK, &alarm, &old);
    // Started with SIGALRM blocked; sigsuspend lets it in and waits in one step. The loop is
    // needed because another signal can also end the wait. The caller must not have SIGALRM
    // blocked, since the old mask is used for waiting.
    Zelk_Timer(ms, 0, Zelk_Timer_flg);
    while (zelk_Timer_flg) sigsuspend(&old);
    sigprocmask(SIG_SETMASK, &old, nullptr);
}

void show_palette_cells() { store_cells(color_work_palette, color_work_palette_count); }
void show_fix_cells() { store_cells(fix_color, fix_color_count); }

void color_window_push(void*) {
    if (ZELKEvent.event.type != ZELK_PRESS) return;
    // Above 256 the palette describes the reduced copy and not the working image, so a swatch
    // would not stand for a true image colour. The key colour is included in this count.
    if (image_work_color_count > 256) {
        msg_write("カラーが多いので処理の中のフィルターで");
        msg_write(" ２５６色以下にしてください。");
        return;
    }
    int i, sx, sy;
    pressed_swatch(GS_zelk_color_view, &i, &sx, &sy);
    switch (menu2_mode) {
    case 0: color_window_get(sx, sy, i); break;
    case 1:
        // The undo copy must be taken first, since the put rewrites image_work_rgb. The other
        // modes leave the image as it is and need none.
        restore_copy();
        color_window_put(sx, sy, i);
        break;
    case 2: color_window_fix(sx, sy, i); break;
    case 3: color_window_nuki(sx, sy, i); break;
    default: break;
    }
}

void fix_color_window_push(void*) {
    switch (ZELKEvent.event.type) {
    case ZELK_ENTER: show_fix_cells(); break;
    case ZELK_LEAVE: show_palette_cells(); break;
    case ZELK_PRESS: fix_color_window_press(); break;
    default: break;
    }
}

void image_window_push(void*) {
    if (ZELKEvent.event.type != ZELK_PRESS) return;
    const zelk_view_data* d = view_data(GS_zelk_image_view);
    const int x = ZELKEvent.event.xbutton.x + d->x_offset, y = ZELKEvent.event.xbutton.y + d->y_offset;
    if (menu2_mode == 0 || menu2_mode == 3) {
        // The image is shown at double size and repeats every kViewSide pixels, so the position is
        // wrapped and then halved: x = 35 is image column 17.
        const uint8_t* p = image_work_rgb + 3 * (((y % kViewSide) / 2) * kImgSide + (x % kViewSide) / 2);
        if (menu2_mode == 0) color_window_get_sub(p[0], p[1], p[2]);
        else color_window_nuki_sub(p[0], p[1], p[2]);
        // In the two picking modes the colour is taken at once, and holding the button for 800 ms
        // goes on to the box. The other modes start the box immediately.
        timer_wait(800);
        if (!buttons_down()) return;
    }
    // The box: from the character under the press (16 screen pixels, 8 image pixels) to the
    // dragged corner, inside the view.
    const int bx = x & ~15, by = y & ~15;
    int vw = 0, vh = 0, ox = 0, oy = 0, w = 0, h = 0;
    Zelk_WINSize(GS_zelk_image_view->window, &vw, &vh);
    view_origin(GS_zelk_image_view, &ox, &oy);
    // The corner can lie up to 15 pixels outside the view when the offset is no multiple of 16:
    // with offset 8 and a press at 3, x is 11, bx is 0 and ax is -8.
    const int ax = bx - d->x_offset, ay = by - d->y_offset;
    Zelk_RubberBoxResize(&w, &h, ox + ax, oy + ay, vw - ax, vh - ay, 16, 16);
    // Takes bx and by, which include the scroll offset, and not ax and ay, which are relative to
    // the view.
    import_box_from_drag(bx, by, w, h);
}
