// The window side of the move and sorted move tools (select, put, their sub-state) and of the
// point tool with its readout.
#include <algorithm>

#include "editor/cge/attribute_tool.hpp"
#include "editor/cge/cge_windows.hpp"
#include "editor/cge/move_tool.hpp"
#include "editor/cge/tool_view.hpp"
#include "editor/cge/undo.hpp"

namespace {

// The band of a move phase, with the tool cursor on the main window while it runs.
bool move_band(const CanvasGeometry& g, bool cells, DotRect* r)
{
    Displaycursor(m_window, cge_tool_cursor());
    const bool ok = cge_band_select(Event.xbutton.window, g, cells, HeldCheck::none, r);
    // Put back before the result is returned, so a band that fails does not leave the tool cursor
    // behind.
    Displaycursor(m_window, cursor);
    return ok;
}

// Returns -1 without touching mvarea when the band fails, so an earlier selection can still be
// put. The unused parameters keep the signature that move_dispatch expects.
int move_select(Pixmap*, uint8_t* image, uint8_t*, XImage*, int)
{
    const CanvasGeometry g = current_canvas_geometry();
    DotRect r;
    if (!move_band(g, d_c_sw == 1, &r)) return -1;
    move_area_get(image, r);
    return 1;
}

int move2_select(Pixmap*, uint8_t* image, uint8_t*, XImage*, int)
{
    const CanvasGeometry g = current_canvas_geometry();
    DotRect r;
    if (!move_band(g, d_c_sw == 1, &r)) return -1;
    // Widened before the copy, so the buffer and the source list describe the same whole cells.
    r = whole_cells(r);
    move_area_get(image, r);
    chr_sort_sources(r);
    get_win_flag = 1;
    return 1;
}

void move_put(Pixmap* work_pixmap, uint8_t* image, uint8_t* work_image, XImage* ximage, int)
{
    // Read before the band runs, so cge_show_edit gets the position of the press whatever the band
    // does with Event.
    const int press_x = Event.xbutton.x, press_y = Event.xbutton.y;
    const CanvasGeometry g = current_canvas_geometry();
    DotRect r;
    if (!move_band(g, d_c_sw == 1, &r)) return;
    const DotRect t = move_put_target(r);
    // The backup has to come before the paste, which overwrites the image in place.
    backup_type1(t.left, t.right, t.top, t.bottom, image);
    const CanvasRect changed = move_paste(image, work_image, g, t);
    cge_show_edit(*work_pixmap, ximage, changed, press_x, press_y);
}

// Takes no band: the cell under the press is the upper left corner, and the size comes from the
// buffer.
void move2_put(Pixmap* work_pixmap, uint8_t* image, uint8_t* work_image, XImage* ximage, int)
{
    const int press_x = Event.xbutton.x, press_y = Event.xbutton.y;
    const CanvasGeometry g = current_canvas_geometry();
    const DotPosition p = pointer_to_dot(g, press_x, press_y);
    const DotRect t = move2_put_target(p.x, p.y);
    backup_type1(t.left, t.right, t.top, t.bottom, image);
    // Renumbering goes ahead after a sorted selection, or with flag 0 when the target bank is the
    // one the Sub CG window shows. Otherwise only the dots are pasted and the screen keeps its
    // numbers.
    if (get_win_flag == 1 || (get_win_flag == 0 && (char_bank & 3) == (WorkSubCG.bank & 3))) {
        // The targets complete the pairs that the selection began, so they must be in place before
        // the sort reads them.
        chr_sort_targets(t);
        sort_screen_cells();
    }
    const CanvasRect changed = move_paste(image, work_image, g, t);
    cge_show_edit(*work_pixmap, ximage, changed, press_x, press_y);
}

using Select = int (*)(Pixmap*, uint8_t*, uint8_t*, XImage*, int);
using Put = void (*)(Pixmap*, uint8_t*, uint8_t*, XImage*, int);

// The sub-state dispatch shared by the two tools.
void move_dispatch(Select select, Put put, Pixmap* work_pixmap, uint8_t* image,
                   uint8_t* work_image, XImage* ximage)
{
    const int d = current_canvas_geometry().d;
    // The low four bits of CGEMainMode are the sub-state. A successful selection sets bit 0, and a
    // failed one leaves 0, so the next press selects again.
    if ((CGEMainMode & 15) == 0) {
        if (select(work_pixmap, image, work_image, ximage, d) >= 0) CGEMainMode |= 1;
        return;
    }
    // A selection was made: the button chooses between a put and a new selection.
    switch (move_phase(CGEMainMode & 15, int(Event.xbutton.button), optparam.tablet == 1)) {
    case MovePhase::put: put(work_pixmap, image, work_image, ximage, d); break;
    // The result can be ignored: the sub-state is already set, and a failed band leaves the old
    // selection usable.
    case MovePhase::select: select(work_pixmap, image, work_image, ximage, d); break;
    case MovePhase::none: break;
    }
}

}  // namespace

void cge_move(Pixmap* work_pixmap, uint8_t* image, uint8_t* work_image, XImage* ximage)
{
    move_dispatch(move_select, move_put, work_pixmap, image, work_image, ximage);
}

void cge_move2(Pixmap* work_pixmap, uint8_t* image, uint8_t* work_image, XImage* ximage)
{
    move_dispatch(move2_select, move2_put, work_pixmap, image, work_image, ximage);
}

// ---- point ---------------------------------------------------------------------------------

void cge_point_show(int value)
{
    Window* boxes = &CGEWindows[59];  // palette, separator, colour
    for (int i = 0; i < 3; ++i) {
        // A missing box ends the readout before any text is drawn.
        if (!boxes[i]) return;
        // The boxes take the dot's value as their background pixel, so they show its colour behind
        // the text.
        SetBackground(boxes[i], static_cast<unsigned long>(value & 0xff));
        Clearwindow(boxes[i]);
    }
    flush();
    const int bm = cgbank[char_bank & 3].bitmode;
    const PointTexts t = point_texts(value, bm);
    const char* texts[3] = {t.palette, t.separator, t.colour};
    const int fh = font0->max_bounds.ascent + font0->max_bounds.descent;
    for (int i = 0; i < 3; ++i) {
        if (!texts[i][0]) continue;
        XWindowAttributes at{};
        Get_window_atr(boxes[i], &at);
        // Centres by a fixed sample, two characters wide in bitmode 2 and one otherwise, so the
        // text does not shift with its content.
        const int tw = text_width(font0, bm == 2 ? "XX" : "X");
        text_write_color3(boxes[i], gc, at.width / 2 - tw / 2, at.height / 2 - fh / 2, texts[i],
                          font0, fore);
    }
    flush();
}

// Shows the value under the pointer from the press until the release, without changing the image.
// If the grab fails, nothing is shown.
void cge_point(Pixmap*, uint8_t* image, uint8_t*, XImage*)
{
    const Window canvas = Event.xbutton.window;
    if (!cge_tool_grab(canvas, ButtonMotionMask | ButtonReleaseMask, canvas)) return;
    const CanvasGeometry g = current_canvas_geometry();
    const int bm = cgbank[char_bank & 3].bitmode;
    auto show_at = [&](int x, int y) {
        const DotPosition p = pointer_to_dot(g, x, y);
        // Beyond the right or lower edge of the image the last readout stays.
        if (p.x < kBankImageSide && p.y < kBankImageSide)
            cge_point_show(point_value(image, p.x, p.y, bm));
    };
    show_at(Event.xbutton.x, Event.xbutton.y);
    // The loop ends only at a ButtonRelease, so it is entered only while a button is still down.
    if (cge_buttons_held(canvas)) {
        XEvent ev;
        for (;;) {
            event_set(&ev);
            if (ev.type == MotionNotify) {
                show_at(ev.xmotion.x, ev.xmotion.y);
            } else if (ev.type == ButtonRelease) {
                show_at(ev.xbutton.x, ev.xbutton.y);
                break;
            }
        }
    }
    // Reached with or without the loop, so the grab taken above is given back on both paths.
    Pointerungrab(CurrentTime);
}
