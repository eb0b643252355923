// The Sub CG window: a movable second view of any bank image, its bank, zoom and scroll
// controls, the number strips, and the get and put of characters through the move buffer.
#include <poll.h>

#include <algorithm>

#include "editor/cge/bank_image.hpp"
#include "editor/cge/bitbig_windows.hpp"
#include "editor/cge/cge_windows.hpp"
#include "editor/cge/move_tool.hpp"
#include "editor/cge/sub_cg.hpp"
#include "editor/cge/tool_menu.hpp"
#include "editor/cge/undo.hpp"

// Builds and drives the movable Sub CG window, which shows any of the four banks beside the
// canvas. Presses on the bank, zoom and scroll parts change WorkSubCG through the subcg functions,
// after which SubCGDotZoom renders the view into SubCGImage and shows it as the view window's
// background. Gets and puts follow the pointer in character cells and exchange dots with the
// shared move buffer. A put saves the old dots first, and the canvas is redrawn too when both show
// the same bank. The handles are zeroed on closing, and several routines test them before drawing.
EXMoveWindow SubCGEStage;
XButton SubCGBank, SubCGZoom, SubCGScrollH, SubCGScrollV;
XButton SubCGHnum1, SubCGHnum2, SubCGVnum1, SubCGVnum2, SubCGMake;

namespace {

// The empty last entry ends the list, since the table is handed over without a length.
EventEntry bank_event[] = {{ExposureMask, Expose, nullptr, _SubCGBankExpose, 0},
                           {ButtonPressMask, ButtonPress, nullptr, _SubCGBankChange, 0},
                           {}};
EventEntry zoom_event[] = {{ButtonPressMask, ButtonPress, nullptr, _SubCGZoomPress, 0}, {}};
// The Expose entry carries the address of h, so a repaint draws the value current at that moment.
EventEntry hscroll_event[] = {
    {ExposureMask, Expose, nullptr, _SubCGHScrollExpose, reinterpret_cast<long>(&WorkSubCG.h)},
    {ButtonPressMask, ButtonPress, nullptr, _SubCGHScrollPress, 0},
    {}};
EventEntry vscroll_event[] = {
    {ExposureMask, Expose, nullptr, _SubCGVScrollExpose, reinterpret_cast<long>(&WorkSubCG.v)},
    {ButtonPressMask, ButtonPress, nullptr, _SubCGVScrollPress, 0},
    {}};
// The press handler receives the address of CGEMainMode because it moves the mode on after a
// successful get.
EventEntry view_event[] = {
    {ExposureMask, Expose, nullptr, _SubCGMakeExpose, 0},
    {ButtonPressMask, ButtonPress, nullptr, _SubCGMakePress, reinterpret_cast<long>(&CGEMainMode)},
    {}};

// The window's own pixmaps, made once and kept for the run: the two label faces, the strips
// and the rendered view.
Pixmap label_pix[2], hnum_pix, vnum_pix, view_pix;

constexpr unsigned kButtons123 = Button1Mask | Button2Mask | Button3Mask;

Cursor arrow_cursor()
{
    static Cursor c = 0;
    if (!c) Cursorset(&c, 132);
    return c;
}

void make_pixmaps()
{
    // view_pix is opened last, so a nonzero handle tells that the whole set has been made.
    // Reopening the window then reuses the pixmaps.
    if (view_pix) return;
    Open_pixmap(&label_pix[0], 60, 20);
    Open_pixmap(&label_pix[1], 60, 20);
    Open_pixmap(&hnum_pix, 512, 16);
    Open_pixmap(&vnum_pix, 16, 512);
    Open_pixmap(&view_pix, kSubCGSide, kSubCGSide);
}

void label_face(Pixmap p, const char* text)
{
    const int h = f8x13b->max_bounds.ascent + f8x13b->max_bounds.descent;
    Fillboxw(p, gc813b, 0, 0, 60, 20, back);
    // The text is centred on (30, 10) of the 60 x 20 face: a text 32 pixels wide starts at x 14.
    text_write_color(p, gc813b, 30 - text_width(f8x13b, text) / 2, 10 - h / 2, text, f8x13b,
                     fore, back);
}

int zoom() { return WorkSubCG.zoom & 3; }
int canvas_bitmode() { return cgbank[char_bank & 3].bitmode; }

bool inside_view(int x, int y)
{
    XWindowAttributes a{};
    // When the window's attributes cannot be read, the point counts as outside, which cancels the
    // get or put that asked.
    if (!Get_window_atr(SubCGMake.window, &a)) return false;
    return x >= 0 && y >= 0 && x < a.width && y < a.height;
}

// Runs a bar's Expose routine for a value the bar does not hold yet.
void draw_bar(Window bar, void (*expose)(long), int value)
{
    const XEvent saved = Event;
    // The Expose routine is called directly, so Event has to name the bar for it. The saved event
    // is put back afterwards, because the press being handled is still in use.
    Event.xany.window = bar;
    expose(reinterpret_cast<long>(&value));
    Event = saved;
}

// The scroll drag of one bar; `horizontal` picks h and the column numbers.
void scroll_drag(bool horizontal)
{
    const XButton& bar = horizontal ? SubCGScrollH : SubCGScrollV;
    Displaycursor(bar.window, arrow_cursor());
    const int first = horizontal ? WorkSubCG.h : WorkSubCG.v;
    const int max = horizontal ? subcgmaxxp[zoom()] : subcgmaxyp[zoom()];
    const int press = horizontal ? Event.xbutton.x : Event.xbutton.y;
    int shown = first;
    for (;;) {
        PointerState s;
        Mousepointer(bar.window, &s);
        if (!(s.mask & kButtons123)) break;
        // The value is worked out from the starting one each time, so steps do not add up: first
        // 10, press 40 and pointer 75 give 10 + 4 - 2 = 12.
        const int c = subcg_scroll_value(first, press, horizontal ? s.win_x : s.win_y, max);
        // During the drag only the bar and its numbers follow. WorkSubCG and the rendered view
        // wait for the release, which keeps the drag light.
        if (c != shown) {
            shown = c;
            if (horizontal) {
                draw_bar(bar.window, _SubCGHScrollExpose, c);
                SubCGHNumWrite(c);
            } else {
                draw_bar(bar.window, _SubCGVScrollExpose, c);
                SubCGVNumWrite(c);
            }
            flush();
        }
        // A 5 ms pause keeps this polling loop from taking the whole processor.
        poll(nullptr, 0, 5);
    }
    // A drag that returns to its start needs no store, since the bar and numbers were already
    // redrawn at that value.
    if (shown != first) {
        if (horizontal) {
            subcg_set_h(shown);
            SubCGHNumWrite(shown);
        } else {
            subcg_set_v(shown);
            SubCGVNumWrite(shown);
        }
        SubCGDotZoom();
    }
    Displaycursor(bar.window, cursor);
}

// The band of the view between pixel corners; drawn twice it is gone.
struct Band {
    int x0, y0, x1, y1;
    // x1 and y1 lie one past the band, so 1 is taken off to keep the line inside the last cell.
    void draw() const { Imagebox(SubCGMake.window, x0, y0, x1 - 1, y1 - 1); }
};

// The + 1 takes in the far cell: with 16 pixels per cell, columns 3 and 1 give a band from 16 to
// 64.
Band cells_band(int c0, int r0, int c1, int r1)
{
    const int p = subcgonechrw[zoom()];
    return Band{p * std::min(c0, c1), p * std::min(r0, r1), p * (std::max(c0, c1) + 1),
                p * (std::max(r0, r1) + 1)};
}

// The pixel counterpart of subcg_put_target, and the two must agree or the band would not outline
// what is pasted. With 2 pixels per dot and 16 per cell, a buffer 24 dots wide makes a one-cell
// band 48 pixels wide.
Band put_band(int pc, int pr, int qc, int qr)
{
    const int p = subcgonechrw[zoom()], a = subcgonedotw[zoom()];
    const int bw = (mvarea.width + 1) * a, bh = (mvarea.height + 1) * a;
    Band b;
    b.x0 = p * std::min(pc, qc);
    b.x1 = std::max(b.x0 + bw, p * (std::max(pc, qc) + 1));
    b.y0 = p * std::min(pr, qr);
    b.y1 = std::max(b.y0 + bh, p * (std::max(pr, qr) + 1));
    return b;
}

// Follows the held button with a band from the press character; false when the pointer ends
// outside the view. The far character lands in (qc, qr).
bool band_drag(int pc, int pr, Band (*band_of)(int, int, int, int), int* qc, int* qr)
{
    Displaycursor(m_window, arrow_cursor());
    *qc = pc;
    *qr = pr;
    Band b = band_of(pc, pr, pc, pr);
    // The band must be on screen before the loop, because each later draw of the same band erases
    // it.
    b.draw();
    flush();
    PointerState s;
    for (;;) {
        Mousepointer(SubCGMake.window, &s);
        if (!(s.mask & kButtons123)) break;
        // subcg_cell limits the result to visible cells, so the band stays within the view even
        // when the pointer leaves it.
        const int c = subcg_cell(s.win_x), r = subcg_cell(s.win_y);
        if (c != *qc || r != *qr) {
            // Erasing needs the old corners, so this draw has to come before b is replaced.
            b.draw();
            *qc = c;
            *qr = r;
            b = band_of(pc, pr, c, r);
            b.draw();
            flush();
        }
        poll(nullptr, 0, 5);
    }
    b.draw();
    Displaycursor(m_window, cursor);
    // s still holds the reading that showed the button up, so the end position decides whether the
    // drag counts. The far cell is filled in either way.
    return inside_view(s.win_x, s.win_y);
}

// The undo snapshot before a put into the Sub CG bank.
void put_snapshot()
{
    const int bank = WorkSubCG.bank & 3;
    if (bank == (char_bank & 3)) {
        const CanvasGeometry g = current_canvas_geometry();
        backup_type1(g.xmin, g.xmax, g.ymin, g.ymax, CGimage[bank]);
    } else {
        backup_type5(0, kBankImageSide - 1, 0, kBankImageSide - 1, CGimage[bank]);
    }
}

// The masks come from the canvas bank's bit mode even when the Sub CG window shows another bank.
// Callers must take the undo snapshot first, as the paste overwrites the dots.
void paste_and_show(DotRect t)
{
    subcg_paste(CGimage[WorkSubCG.bank & 3], t, canvas_bitmode());
    SubCGDotZoom();
    CGRewrite();
}

int press_cell_x() { return subcg_cell(Event.xbutton.x); }
int press_cell_y() { return subcg_cell(Event.xbutton.y); }

int data_get(bool sorted)
{
    const int pc = press_cell_x(), pr = press_cell_y();
    int qc, qr;
    // A cancelled drag returns here, before the buffer or the sorted sources are touched.
    if (!band_drag(pc, pr, cells_band, &qc, &qr)) return -1;
    const DotRect r = subcg_cells_dots(pc, pr, qc, qr);
    if (sorted) {
        chr_sort_sources(r);
        // Zero records that the sorted sources were picked in this window, which SubCGDataPut_t2
        // checks before it sorts.
        get_win_flag = 0;
    }
    move_area_get(CGimage[WorkSubCG.bank & 3], r);
    return 1;
}

}  // namespace

// Creates the frame and its nine parts at the place kept in subcgesw, and maps it only if it was
// marked as shown. Returns 1, or -1 when the frame or a part cannot be made.
int SubCGEWindowOpen()
{
    make_pixmaps();
    EXMoveWindow& r = SubCGEStage;
    // The record is cleared before it is filled in, so nothing from an earlier opening remains in
    // it.
    r = EXMoveWindow{};
    r.title = "Sub CG";
    r.left_callback = _SubCGLeftMove;
    r.left_data = reinterpret_cast<long>(&SubCGEStage);
    r.right_callback = _SubCGRightMove;
    r.right_data = reinterpret_cast<long>(&SubCGEStage);
    r.client_mask = ExposureMask | ButtonPressMask;
    r.min_width = 574;
    r.min_height = 618;
    if (MakeEXMove(&r, subcgesw.x, subcgesw.y, static_cast<unsigned>(subcgesw.width),
                   static_cast<unsigned>(subcgesw.height), 2, fore, back, m_window) != 1) {
        err_main();
        return -1;
    }
    ChangeBackgroundPixmap(r.left_button.window, g_EXEtcLeftArrow_pix);
    ChangeBackgroundPixmap(r.right_button.window, g_EXEtcRightArrow_pix);
    const Window client = r.client.window;
    struct Part {
        XButton* b;
        int x, y, w, h, border;
        const EventEntry* events;
    };
    // The view's border of 2 puts its contents at (44, 72), the same origin as the borderless
    // number strips, so each digit lines up with its character. The right strip ends at 558 + 16 =
    // 574, the minimum width.
    const Part parts[] = {
        {&SubCGBank, 42, 2, 60, 20, 2, bank_event},
        {&SubCGZoom, 108, 2, 60, 20, 2, zoom_event},
        {&SubCGScrollH, 42, 32, 514, 16, 1, hscroll_event},
        {&SubCGScrollV, 4, 70, 16, 514, 1, vscroll_event},
        {&SubCGHnum1, 44, 54, 512, 16, 0, nullptr},
        {&SubCGHnum2, 44, 586, 512, 16, 0, nullptr},
        {&SubCGVnum1, 26, 72, 16, 512, 0, nullptr},
        {&SubCGVnum2, 558, 72, 16, 512, 0, nullptr},
        {&SubCGMake, 42, 70, 512, 512, 2, view_event},
    };
    for (const Part& p : parts)
        if (cge_button(p.b, p.x, p.y, p.w, p.h, p.border, client, p.events, 1) < 0) return -1;
    label_face(label_pix[0], "Bank  ");
    label_face(label_pix[1], "ZOOM");
    ChangeBackgroundPixmap(SubCGBank.window, label_pix[0]);
    ChangeBackgroundPixmap(SubCGZoom.window, label_pix[1]);
    SubCGNumWrite(0);
    if (subcgesw.shown == 1) EXMoveWindowMapRaised(&SubCGEStage);
    return 1;
}

void SubCGEWindowClose()
{
    // A closed window has a zeroed record, so a second close ends here and the saved place is
    // kept.
    if (!SubCGEStage.frame.window) return;
    int place[4];
    // The place must be read while the window still exists. SubCGEWindowOpen uses it next time.
    EXMoveWindowPositionSave(&SubCGEStage, place);
    subcgesw.x = place[0];
    subcgesw.y = place[1];
    subcgesw.width = place[2];
    subcgesw.height = place[3];
    Destroy_window(SubCGEStage.frame.window);
    SubCGEStage = EXMoveWindow{};
    // Later calls such as SubCGDotZoom and number_strip test these handles and must not find
    // destroyed windows.
    SubCGMake = SubCGBank = SubCGZoom = SubCGScrollH = SubCGScrollV = XButton{};
    SubCGHnum1 = SubCGHnum2 = SubCGVnum1 = SubCGVnum2 = XButton{};
}

void SubCGDotZoom()
{
    // The image is rendered even when the window is absent, and only the copy to the screen
    // depends on the handles.
    if (!SubCGImage) return;
    subcg_render(CGimage[WorkSubCG.bank & 3], reinterpret_cast<uint8_t*>(SubCGImage->data),
                 canvas_bitmode());
    if (!SubCGMake.window || !view_pix) return;
    Imageputp(view_pix, gc, SubCGImage, 0, 0, 0, 0, kSubCGSide, kSubCGSide);
    // X does not promise that drawing into a pixmap changes a window already using it as
    // background, so the background is set again after each rendering.
    ChangeBackgroundPixmap(SubCGMake.window, view_pix);
    cge_repaint(SubCGMake.window);
}

void SubCGRewrite()
{
    if (subcgesw.shown != 1) return;
    // After an undo, the view is redrawn if the undo was for the Sub CG bank, or if it was for the
    // canvas image and both show the same bank.
    if (recovsw == kUndoSubCG || (recovsw == kUndoImage && (WorkSubCG.bank & 3) == (char_bank & 3)))
        SubCGDotZoom();
}

void SubCGNumWrite(int)
{
    SubCGHNumWrite(WorkSubCG.h);
    SubCGVNumWrite(WorkSubCG.v);
}

namespace {

void number_strip(Pixmap p, bool horizontal, int first, XButton& a, XButton& b)
{
    static const char kDigits[] = "0123456789ABCDEF";
    // The strips are made and cleared together, so testing the first window stands for both.
    if (!p || !a.window) return;
    const int z = zoom(), per = subcgonechrw[z];
    const int cw = f8x13b->max_bounds.width;
    const int fh = f8x13b->max_bounds.ascent + f8x13b->max_bounds.descent;
    Fillboxw(p, gc813b, 0, 0, horizontal ? 512 : 16, horizontal ? 16 : 512, back);
    for (int i = 0; i < subcgwchrsuu[z]; ++i) {
        // One hexadecimal digit is shown per visible character, wrapping after F: first 14 and i 3
        // give 17 & 15 = 1.
        const char t[2] = {kDigits[(first + i) & 15], 0};
        const int x = 8 - cw / 2 + (horizontal ? i * per : 0);
        const int y = 8 - fh / 2 + (horizontal ? 0 : i * per);
        text_write_color(p, gc813b, x, y, t, f8x13b, fore, back);
    }
    ChangeBackgroundPixmap(a.window, p);
    ChangeBackgroundPixmap(b.window, p);
    Clearwindow(a.window);
    Clearwindow(b.window);
}

}  // namespace

void SubCGHNumWrite(int first) { number_strip(hnum_pix, true, first, SubCGHnum1, SubCGHnum2); }
void SubCGVNumWrite(int first) { number_strip(vnum_pix, false, first, SubCGVnum1, SubCGVnum2); }

void CGRewrite()
{
    if ((WorkSubCG.bank & 3) == (char_bank & 3)) canvas_rewrite();
}

void _SubCGSwitchChange(long)
{
    if (!SubCGEStage.frame.window) return;
    if (subcgesw.shown == 0) {
        subcgesw.shown = 1;
        // SubCGRewrite skips a hidden window, so the view may be out of date and is rendered
        // before it is mapped.
        SubCGDotZoom();
        EXMoveWindowMapRaised(&SubCGEStage);
    } else {
        subcgesw.shown = 0;
        EXMoveWindowUnmap(&SubCGEStage);
    }
}

void _SubCGBankChange(long)
{
    const int step = get_ud(Event.xbutton);
    if (step == 0) return;
    cge_repaint(SubCGBank.window);
    subcg_bank_step(step);
    SubCGDotZoom();
}

void _SubCGZoomPress(long)
{
    const int step = get_ud(Event.xbutton);
    if (step == 0) return;
    cge_repaint(SubCGScrollH.window);
    cge_repaint(SubCGScrollV.window);
    subcg_zoom_step(step);
    // The new zoom brings its own scroll position and character width, so both number strips are
    // rewritten after the step.
    SubCGNumWrite(0);
    SubCGDotZoom();
}

void _SubCGHScrollPress(long) { scroll_drag(true); }
void _SubCGVScrollPress(long) { scroll_drag(false); }

void _SubCGLeftMove(long record)
{
    if (Event.type != ButtonPress) return;
    auto* r = reinterpret_cast<EXMoveWindow*>(record);
    int x, y;
    EXMoveWindow_PositionGet(r, &x, &y);
    // The y just read is passed back, so the window moves sideways only.
    EXMoveWindow_Move(r, -54, y);
}

void _SubCGRightMove(long record)
{
    if (Event.type != ButtonPress) return;
    auto* r = reinterpret_cast<EXMoveWindow*>(record);
    int x, y;
    EXMoveWindow_PositionGet(r, &x, &y);
    EXMoveWindow_Move(r, 548, y);
}

void _SubCGMakePress(long mode_address)
{
    if (!inside_view(Event.xbutton.x, Event.xbutton.y)) return;
    int& mode = *reinterpret_cast<int*>(mode_address);
    // The mode packs the tool above the low four bits and the tool's stage within them: 49 is tool
    // 3 at stage 1.
    const int tool = mode >> 4, sub = mode & 15;
    if (tool != MoveMode && tool != kSortedMoveTool) return;
    const bool sorted = tool == kSortedMoveTool;
    // Stage 0 means nothing has been picked up yet, so any accepted press is a get, and only a
    // successful one moves on to stage 1.
    if (sub == 0) {
        if ((sorted ? SubCGDataGet_t2() : SubCGDataGet()) == 1) mode = (tool << 4) | 1;
        return;
    }
    const int step = get_ud(Event.xbutton);
    // From stage 1 on, an upward step puts the buffer and a downward step gets a new block. Zero
    // does nothing.
    if (step > 0)
        sorted ? SubCGDataPut_t2() : SubCGDataPut();
    else if (step < 0)
        sorted ? SubCGDataGet_t2() : SubCGDataGet();
}

int SubCGDataGet() { return data_get(false); }
int SubCGDataGet_t2() { return data_get(true); }

// The snapshot waits until the drag has ended inside the view, so a cancelled put leaves the undo
// record alone.
int SubCGDataPut()
{
    const int pc = press_cell_x(), pr = press_cell_y();
    int qc, qr;
    if (!band_drag(pc, pr, put_band, &qc, &qr)) return -1;
    const DotRect t = subcg_put_target(pc, pr, qc, qr);
    put_snapshot();
    paste_and_show(t);
    return 1;
}

// Unlike SubCGDataPut, this does not follow a drag: the pointer is read once, straight after the
// press, and gives the far cell. The target is still at least as large as the move buffer.
int SubCGDataPut_t2()
{
    const int pc = press_cell_x(), pr = press_cell_y();
    Displaycursor(m_window, arrow_cursor());
    PointerState s;
    Mousepointer(SubCGMake.window, &s);
    Displaycursor(m_window, cursor);
    if (!inside_view(s.win_x, s.win_y)) return -1;
    const DotRect t = subcg_put_target(pc, pr, subcg_cell(s.win_x), subcg_cell(s.win_y));
    put_snapshot();
    // Sorting needs source and target to belong together: either the sources were picked in this
    // window, or it shows the canvas's bank. Otherwise the put is a plain paste. The targets must
    // be recorded before sort_screen_cells runs.
    if (get_win_flag == 0 || (WorkSubCG.bank & 3) == (char_bank & 3)) {
        subcg_sort_targets(t);
        sort_screen_cells();
    }
    paste_and_show(t);
    return 1;
}
