// The window side of the clear, flip, rotation, scroll, bit, size and attribute tools: the
// pressed button's choice, the grab and the selection, the undo snapshot, then the plain-code
// operation and the repaint.
#include <algorithm>
#include <cstdlib>
#include <poll.h>

#include "editor/cge/attribute_tool.hpp"
#include "editor/cge/bank_image.hpp"
#include "editor/cge/bit_tool.hpp"
#include "editor/cge/block_tools.hpp"
#include "editor/cge/cge_windows.hpp"
#include "editor/cge/drawing_tools.hpp"
#include "editor/cge/rubber_band.hpp"
#include "editor/cge/size_tool.hpp"
#include "editor/cge/tool_view.hpp"
#include "editor/cge/undo.hpp"
#include "editor/shell/end_dialog.hpp"

namespace {

// Carries the block tools from a button press to the repainted canvas. Apart from the bit pen and
// the attribute tool, a tool grabs the pointer, lets cge_band_select choose a rectangle, drops the
// grab, takes an undo snapshot, edits the image and shows the result. The snapshot has to come
// before the edit, since it must hold the old dots. Flip, rotation and scroll share this path in
// run_block and differ in the BlockVariant they pass. The bit pen edits while the button is held,
// and the attribute tool runs its own event loop over whole characters.
constexpr unsigned kBlockGrabMask = ButtonReleaseMask | ButtonMotionMask;

bool tablet_on() { return optparam.tablet == 1; }

// Packs a selection for a variant; right and bottom are inclusive corners here, though run_block
// replaces them for the rotation.
BlockToolArgs block_args(Pixmap* work_pixmap, XImage* ximage, int press_x, int press_y,
                         DotRect r, uint8_t* image, uint8_t* work_image)
{
    const CanvasGeometry g = current_canvas_geometry();
    return BlockToolArgs{CGEWindows, work_pixmap, ximage, press_x, press_y, r.left, r.top,
                         r.right, r.bottom, g.xmin, g.ymin, image, work_image};
}

DotRect rect_of(const BlockToolArgs& a) { return DotRect{a.left, a.top, a.right, a.bottom}; }

void finish_block(const BlockToolArgs& a, DotRect r)
{
    const CanvasGeometry g = current_canvas_geometry();
    cge_show_edit(*a.work_pixmap, a.ximage, dots_rect(g, r), a.press_x, a.press_y);
}

using BlockVariant = void (*)(BlockToolArgs);

// The block selection of the flip, rotation and scroll tools, after the grab and the choice of
// the variant: the band, the snapshot, then the variant. Returns false when nothing was done.
bool run_block(BlockVariant variant, bool square_only, Pixmap* work_pixmap, uint8_t* image,
               uint8_t* work_image, XImage* ximage)
{
    const Window canvas = Event.xbutton.window;
    const int press_x = Event.xbutton.x, press_y = Event.xbutton.y;
    const CanvasGeometry g = current_canvas_geometry();
    DotRect r;
    const bool ok = cge_band_select(canvas, g, d_c_sw == 1, HeldCheck::anchor_only, &r);
    // The grab ends before the result is tested, so a cancelled selection does not leave the
    // pointer grabbed.
    Pointerungrab(CurrentTime);
    if (!ok) return false;
    backup_type1(r.left, r.right, r.top, r.bottom, image);
    BlockToolArgs a = block_args(work_pixmap, ximage, press_x, press_y, r, image, work_image);
    if (square_only) {
        // For the rotation, right and bottom now hold width and height instead of a corner: left 8
        // and right 23 give 16. A square_only variant must therefore convert them back, as
        // rotate_by does.
        a.right = r.right - r.left + 1;
        a.bottom = r.bottom - r.top + 1;
        // rotate_block takes its side from the width alone, so unequal sides end here without an
        // edit, as does an angle of 0.
        if (a.right != a.bottom || angle == 0) return false;
    }
    variant(a);
    return true;
}

}  // namespace

// ---- clear ---------------------------------------------------------------------------------

void cge_clear(Pixmap* work_pixmap, uint8_t* image, uint8_t* work_image, XImage* ximage)
{
    const Window canvas = Event.xbutton.window;
    const int press_x = Event.xbutton.x, press_y = Event.xbutton.y;
    // The clear goes on without the grab: the press's own grab keeps the events coming.
    const bool grabbed = cge_tool_grab(canvas, kBlockGrabMask, None);
    const CanvasGeometry g = current_canvas_geometry();
    const bool cells = d_c_sw == 1;
    DotRect r;
    const bool ok = cge_band_select(canvas, g, cells, HeldCheck::cancel, &r);
    // Only a grab obtained here is given back, because the tool also runs when the grab failed.
    if (grabbed) Pointerungrab(CurrentTime);
    if (!ok) return;
    backup_type1(r.left, r.right, r.top, r.bottom, image);
    // The area to show is taken from clear_block, since in cell steps or with atr_sw on it comes
    // from show_cells and not from the bare rectangle.
    const CanvasRect changed = clear_block(image, work_image, g, r, cells);
    cge_show_edit(*work_pixmap, ximage, changed, press_x, press_y);
}

// ---- flip ----------------------------------------------------------------------------------

void flip_left_right(BlockToolArgs a)
{
    flip_left_right_block(a.image, a.work_image, current_canvas_geometry(), rect_of(a));
    finish_block(a, rect_of(a));
}

void flip_up_down(BlockToolArgs a)
{
    flip_up_down_block(a.image, a.work_image, current_canvas_geometry(), rect_of(a));
    finish_block(a, rect_of(a));
}

void cge_flip(Pixmap* work_pixmap, uint8_t* image, uint8_t* work_image, XImage* ximage)
{
    const Window canvas = Event.xbutton.window;
    if (!cge_tool_grab(canvas, kBlockGrabMask, None)) return;
    const FlipChoice c = flip_choice(int(Event.xbutton.button), tablet_on());
    const BlockVariant v = c == FlipChoice::up_down      ? flip_up_down
                           : c == FlipChoice::left_right ? flip_left_right
                                                         : nullptr;
    // The grab is already held at this point, so a button without a variant must release it before
    // leaving.
    if (!v) {
        Pointerungrab(CurrentTime);
        return;
    }
    run_block(v, false, work_pixmap, image, work_image, ximage);
}

// ---- rotation ------------------------------------------------------------------------------

namespace {

void rotate_by(BlockToolArgs a, int tenths)
{
    const CanvasGeometry g = current_canvas_geometry();
    // Turns width and height back into an inclusive corner: left 8 and width 16 give 8 + 16 - 1 =
    // 23.
    const DotRect r{a.left, a.top, a.left + a.right - 1, a.top + a.bottom - 1};
    if (rotate_block(a.image, a.work_image, g, r, tenths) < 0) {
        // Out of memory: keep what was edited so far and end through the ERR dialog.
        change_image_sub(a.image, char_bank & 3);
        for (int i = 0; i < 4; ++i)
            if (xcolors[i]) color_change_sub(xcolors[i], i);
        err_main();
        std::exit(1);
    }
    finish_block(a, r);
}

}  // namespace

void rotation_right(BlockToolArgs a) { rotate_by(a, angle); }

// A left turn is the rest of a full clockwise turn: an angle of 900 becomes 2700, which
// rotate_square handles with exact sine and cosine values.
void rotation_left(BlockToolArgs a) { rotate_by(a, 3600 - angle); }

void cge_rotation(Pixmap* work_pixmap, uint8_t* image, uint8_t* work_image, XImage* ximage)
{
    const Window canvas = Event.xbutton.window;
    if (!cge_tool_grab(canvas, kBlockGrabMask, None)) return;
    const TurnChoice c = rotation_choice(int(Event.xbutton.button), tablet_on());
    const BlockVariant v = c == TurnChoice::clockwise           ? rotation_right
                           : c == TurnChoice::counter_clockwise ? rotation_left
                                                                : nullptr;
    if (!v) {
        Pointerungrab(CurrentTime);
        return;
    }
    // The true argument asks run_block for a square and for width and height in place of the far
    // corner, which both rotation variants expect.
    run_block(v, true, work_pixmap, image, work_image, ximage);
}

// ---- scroll --------------------------------------------------------------------------------

namespace {

void shift_by(BlockToolArgs a, int dir)
{
    // The clamp keeps the shift between 1 and 8 dots: a width of 0 moves by 1, and 20 moves by 8.
    shift_block(a.image, a.work_image, current_canvas_geometry(), rect_of(a), dir,
                std::clamp(CgeScrollWidth, 1, 8));
    finish_block(a, rect_of(a));
}

// The scroll-type button's label drawn at once (the tablet's presses set the type).
void scroll_type_label_now()
{
    const Window w = ScrollTypeButton.window;
    if (!w) return;
    XWindowAttributes at{};
    Get_window_atr(w, &at);
    const char* text = scroll_type == 0 ? "Up-Down" : "Left-Right";
    Clearwindow(w);
    // Half the text size is taken from half the window size to centre the label: a 60-pixel text
    // in a window 100 wide starts at 50 - 30 = 20.
    text_write_color3(w, gc, at.width / 2 - text_width(font0, text) / 2,
                      at.height / 2 - (font0->max_bounds.ascent + font0->max_bounds.descent) / 2,
                      text, font0, fore);
}

}  // namespace

void shift_up(BlockToolArgs a) { shift_by(a, kShiftUp); }
void shift_left(BlockToolArgs a) { shift_by(a, kShiftLeft); }
void shift_down(BlockToolArgs a) { shift_by(a, kShiftDown); }
void shift_right(BlockToolArgs a) { shift_by(a, kShiftRight); }

void cge_scroll(Pixmap* work_pixmap, uint8_t* image, uint8_t* work_image, XImage* ximage)
{
    const Window canvas = Event.xbutton.window;
    if (!cge_tool_grab(canvas, kBlockGrabMask, None)) return;
    // The order must follow the ShiftDirection enumerators, because the chosen direction is used
    // as the index.
    static const BlockVariant shifts[4] = {shift_up, shift_left, shift_down, shift_right};
    // scroll_choice may change scroll_type through the pointer, so the button is redrawn only
    // after this call.
    const ScrollChoice c = scroll_choice(int(Event.xbutton.button), tablet_on(), &scroll_type);
    if (c.label_now) scroll_type_label_now();
    if (c.repaint_button) cge_repaint(ScrollTypeButton.window);
    // A press that only changes the type has direction -1 and ends up with no variant, so it
    // releases the grab and edits nothing.
    const BlockVariant v = c.dir >= 0 && c.dir < 4 ? shifts[c.dir] : nullptr;
    if (!v) {
        Pointerungrab(CurrentTime);
        return;
    }
    run_block(v, false, work_pixmap, image, work_image, ximage);
}

// ---- bit tool ------------------------------------------------------------------------------

namespace {

void bit_area_form(Pixmap* work_pixmap, uint8_t* image, uint8_t* work_image, XImage* ximage)
{
    const Window canvas = Event.xbutton.window;
    const int press_x = Event.xbutton.x, press_y = Event.xbutton.y;
    if (!cge_tool_grab(canvas, kBlockGrabMask, None)) return;
    // Buttons 1 to 4 do the same here, since the operation comes from bchgmod and not from the
    // button.
    if (Event.xbutton.button < 1 || Event.xbutton.button > 4) {
        Pointerungrab(CurrentTime);
        return;
    }
    const CanvasGeometry g = current_canvas_geometry();
    DotRect r;
    const bool ok = cge_band_select(canvas, g, d_c_sw == 1, HeldCheck::anchor_only, &r);
    Pointerungrab(CurrentTime);
    if (!ok) return;
    backup_type1(r.left, r.right, r.top, r.bottom, image);
    bit_area(image, work_image, g, r);
    // The full rectangle is shown even if the rule left some of its dots alone.
    cge_show_edit(*work_pixmap, ximage, dots_rect(g, r), press_x, press_y);
}

void bit_pen_form(Pixmap* work_pixmap, uint8_t* image, uint8_t* work_image, XImage* ximage)
{
    const Window canvas = Event.xbutton.window;
    const int press_x = Event.xbutton.x, press_y = Event.xbutton.y;
    XWindowAttributes at{};
    Get_window_atr(canvas, &at);
    if (press_x < 0 || press_y < 0 || press_x >= at.width || press_y >= at.height) return;
    Displaycursor(m_window, cge_tool_cursor());
    flush();
    const CanvasGeometry g = current_canvas_geometry();
    const int d = g.d;
    // The stroke's extent is not known yet, so the image is handed over before the first dot
    // changes, and backup_type1_pos supplies the bounds once the button is up.
    backup_type1_data(0, 0, 0, 0, image);
    DotPosition last = pointer_to_dot(g, press_x, press_y);
    int left = last.x, right = last.x, top = last.y, bottom = last.y;
    // A dot the rule leaves alone is not drawn. A changed one goes to both the work pixmap and the
    // window, as drawing only one would leave the two pictures different.
    auto apply = [&](const DotPosition& p) {
        if (!bit_dot(image, work_image, g, p.x, p.y)) return;
        Imageputp(*work_pixmap, gc, ximage, p.cx, p.cy, p.cx, p.cy, d, d);
        Imageputw(canvas, gc, ximage, p.cx, p.cy, p.cx, p.cy, d, d);
    };
    apply(last);
    for (;;) {
        PointerState s;
        Mousepointer(canvas, &s);
        if (!(s.mask & (Button1Mask | Button2Mask | Button3Mask))) break;
        // A pointer outside the canvas is ignored without ending the stroke, which goes on when
        // the pointer returns with the button still down.
        if (s.win_x >= 0 && s.win_x < g.W && s.win_y >= 0 && s.win_y < kCanvasHeight) {
            const DotPosition p = pointer_to_dot(g, s.win_x, s.win_y);
            // A dot is handled once per visit. In exchange mode a second application would undo
            // the first, so a resting pointer would flip the dot between the two numbers at every
            // query.
            if (p.x != last.x || p.y != last.y) {
                apply(p);
                last = p;
                // The bounds grow with every dot visited, changed or not, so they enclose all the
                // changes of the stroke.
                left = std::min(left, p.x);
                right = std::max(right, p.x);
                top = std::min(top, p.y);
                bottom = std::max(bottom, p.y);
            }
        }
        // A short pause between queries keeps the server free for the other clients.
        poll(nullptr, 0, 2);
    }
    backup_type1_pos(left, right, top, bottom);
    Displaycursor(m_window, cursor);
    Clearwindowarea(canvas, press_x, press_y, 1, 1, 1);
    del_motionnotify();
    flush();
}

}  // namespace

void cge_bit(Pixmap* work_pixmap, uint8_t* image, uint8_t* work_image, XImage* ximage)
{
    static CGETool const forms[2] = {bit_area_form, bit_pen_form};
    // Any value other than 1 selects the area form, which keeps the index inside the table.
    forms[BitMenuSwitch == 1 ? 1 : 0](work_pixmap, image, work_image, ximage);
}

// ---- size ----------------------------------------------------------------------------------

void cge_size(Pixmap* work_pixmap, uint8_t* image, uint8_t* work_image, XImage* ximage)
{
    const Window canvas = Event.xbutton.window;
    const int press_x = Event.xbutton.x, press_y = Event.xbutton.y;
    if (!cge_tool_grab(canvas, kBlockGrabMask, None)) return;
    const unsigned b = Event.xbutton.button;
    // Buttons 3 and 4 only flip the mode between 0 and 1; the next test then releases the grab and
    // leaves without a selection.
    if (b == 3 || b == 4) {
        CgeMagMode ^= 1;
        cge_repaint(SizeModeButton.window);
    }
    if (b != 1 && b != 2) {
        Pointerungrab(CurrentTime);
        return;
    }
    const CanvasGeometry g = current_canvas_geometry();
    DotRect r;
    const bool ok = cge_band_select(canvas, g, d_c_sw == 1, HeldCheck::anchor_only, &r);
    Pointerungrab(CurrentTime);
    if (!ok) return;
    // The plan settles where the result goes before anything is written, so the snapshot, the
    // build and the write all work from the same numbers.
    const SizePlan plan = size_plan(g, r, sizew, sizeh, CgeMagMode);
    // The snapshot covers the written block as well as the destination, so that an undo shows
    // every dot it restores.
    const DotRect block{std::max(plan.origin_x, g.xmin), std::max(plan.origin_y, g.ymin),
                        std::min(plan.origin_x + plan.width - 1, g.xmax),
                        std::min(plan.origin_y + plan.height - 1, g.ymax)};
    // The smaller of the left and top edges and the larger of the right and bottom ones enclose
    // both rectangles: columns 8 to 23 and 4 to 19 give 4 to 23.
    backup_type1(std::min(plan.dest.left, block.left), std::max(plan.dest.right, block.right),
                 std::min(plan.dest.top, block.top), std::max(plan.dest.bottom, block.bottom),
                 image);
    size_build(image, r, sizew, sizeh, CgeMagMode, plan);
    const CanvasRect changed = size_write(image, work_image, g, plan);
    cge_show_edit(*work_pixmap, ximage, changed, press_x, press_y);
}

// ---- attribute -----------------------------------------------------------------------------

void cge_attribute(Pixmap* work_pixmap, uint8_t* image, uint8_t* work_image, XImage* ximage)
{
    const int bm = cgbank[char_bank & 3].bitmode;
    // Bit mode 2 is left before the grab, so there is nothing to release.
    if (bm == 2) return;
    const Window canvas = Event.xbutton.window;
    const int press_x = Event.xbutton.x, press_y = Event.xbutton.y;
    if (!cge_tool_grab(canvas, ButtonReleaseMask, None)) return;
    const int pal =
        attribute_palette(int(Event.xbutton.button), tablet_on(), now_colours[0] & 0xff, bm);
    const CanvasGeometry g = current_canvas_geometry();
    const int d = g.d;
    // Clamps a canvas position and finds its character, giving the origin in bank dots and in
    // canvas pixels. With d 8, x 100 is dot 12 and character 1, so bx is xmin + 8 and px is 64.
    auto cell_of = [&](int x, int y, int* bx, int* by, int* px, int* py) {
        x = std::clamp(x, 0, g.W - 1);
        y = std::clamp(y, 0, kCanvasHeight - 1);
        const int cx = (x / d) / 8, cy = (y / d) / 8;
        *bx = g.xmin + 8 * cx;
        *by = g.ymin + 8 * cy;
        *px = d * 8 * cx;
        *py = d * 8 * cy;
    };
    int ax, ay, apx, apy;
    cell_of(press_x, press_y, &ax, &ay, &apx, &apy);
    // The loop below ends only on a ButtonRelease, so starting it with no button held could wait
    // for an event that never comes.
    if (!cge_buttons_held(canvas)) {
        Pointerungrab(CurrentTime);
        return;
    }
    // The first box covers one character, which is 8 dots of d pixels on each side.
    XorBox box{canvas, apx, apy, apx + 8 * d, apy + 8 * d};
    Imagebox(canvas, box.x1, box.y1, box.x2, box.y2);
    XEvent ev;
    int rx, ry, rpx, rpy;
    for (;;) {
        event_set(&ev);
        if (ev.type == MotionNotify && ev.xmotion.window == canvas) {
            // The outline is drawn again at its old corners before they change, to take it off the
            // canvas, and then at the new ones. These calls must stay paired or a stray outline
            // remains.
            Imagebox(canvas, box.x1, box.y1, box.x2, box.y2);
            box_cell_snap(&box, ev.xmotion.x, ev.xmotion.y, apx, apy);
            Imagebox(canvas, box.x1, box.y1, box.x2, box.y2);
        } else if (ev.type == Expose && ev.xexpose.window == canvas) {
            work_window(&CGEWindows[36], *work_pixmap);
        } else if (ev.type == ButtonRelease) {
            Imagebox(canvas, box.x1, box.y1, box.x2, box.y2);
            Pointerungrab(CurrentTime);
            // A release in another window or beyond the canvas cancels the tool; the outline and
            // the grab are already gone by then.
            if (ev.xbutton.window != canvas || ev.xbutton.x < 0 || ev.xbutton.x >= g.W ||
                ev.xbutton.y < 0 || ev.xbutton.y >= kCanvasHeight)
                return;
            cell_of(ev.xbutton.x, ev.xbutton.y, &rx, &ry, &rpx, &rpy);
            break;
        }
    }
    const DotRect r = ordered(ax, ay, rx, ry);
    // The corners are character origins, so 7 is added to reach the last dot of the final
    // character: origins 8 to 16 cover dots 8 to 23.
    backup_type1(r.left, r.right + 7, r.top, r.bottom + 7, image);
    const CanvasRect changed = attribute_cells(image, work_image, g, r, pal);
    cge_show_edit(*work_pixmap, ximage, changed, press_x, press_y);
}
