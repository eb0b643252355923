// The bit-big editor's window: a row of three fields per table row, the copy strip beside
// them, the drags on the fields and the copy and paste of right numbers.
#include <poll.h>

#include "editor/cge/bitbig_table.hpp"
#include "editor/cge/bitbig_windows.hpp"
#include "editor/cge/cge_windows.hpp"

// Builds sixteen rows of left number, direction and right number with a copy strip beside them,
// and turns their events into calls on the bit-big table. Expose entries carry the address of the
// value to show, while press and release entries carry the row number. A press on a field records
// the drag; the release yields a mask of changed rows, and repaint_rows repaints the columns
// concerned. The strip's handler follows the held button itself before it copies, and pastes at
// once.
XButton BitButton[16][4];
XButton BitBigMoveButton;

namespace {

EventEntry number01_event[16][4];
EventEntry mode_event[16][4];
EventEntry number02_event[16][4];
// The buffer's address travels as the handler's long argument, and _BitBigMovePress casts it back.
EventEntry move_event[] = {
    {ButtonPressMask, ButtonPress, nullptr, _BitBigMovePress, reinterpret_cast<long>(bbmp)}, {}};

int f_w() { return cge_W(); }
int f_h() { return cge_H(); }
// Rows are placed this far apart, and the strip divides a y position by the same value to find its
// row, so both uses must agree.
int pitch() { return f_h() + 4; }
int bitmode() { return cgbank[char_bank & 3].bitmode; }
// This equals pitch() times the rows in use: with a field height of 20 it is 4 * 24 = 96 or 16 *
// 24 = 384.
int rows_height() { return bitmode() == 0 ? 4 * f_h() + 16 : 16 * f_h() + 64; }

void field_events(EventEntry* e, void (*expose)(long), long value, void (*press)(long),
                  void (*release)(long), int row)
{
    e[0] = {ExposureMask, Expose, nullptr, expose, value};
    // OwnerGrabButtonMask lets the release be reported to the field under the pointer, so it
    // arrives with that row's number. Without it the release would go to the pressed field and a
    // drag could not span rows.
    e[1] = {ButtonPressMask | OwnerGrabButtonMask, ButtonPress, nullptr, press, row};
    e[2] = {ButtonReleaseMask, ButtonRelease, nullptr, release, row};
    e[3] = {};
}

// Repaints the fields of the rows whose bits are set: 1 left, 2 direction, 3 right number.
void repaint_rows(unsigned rows, bool left, bool mode, bool right)
{
    for (int r = 0; r < 16; ++r) {
        if (!(rows & (1u << r))) continue;
        if (left) cge_repaint(BitButton[r][1].window);
        if (mode) cge_repaint(BitButton[r][2].window);
        if (right) cge_repaint(BitButton[r][3].window);
    }
}

int step_of_event() { return get_ud(Event.xbutton); }

constexpr unsigned kAnyButton = Button1Mask | Button2Mask | Button3Mask | Button4Mask |
                                Button5Mask;

bool inside(Window w, int x, int y)
{
    XWindowAttributes a{};
    // A window whose attributes cannot be read counts as not containing the point.
    if (!Get_window_atr(w, &a)) return false;
    return x >= 0 && y >= 0 && x < a.width && y < a.height;
}

// Follows the held button over the strip with the arrow cursor; the last pointer position.
PointerState follow_strip()
{
    static Cursor arrow = 0;
    if (!arrow) Cursorset(&arrow, 132);
    Displaycursor(m_window, arrow);
    flush();
    PointerState s;
    for (;;) {
        Mousepointer(BitBigMoveButton.window, &s);
        if (!(s.mask & kAnyButton)) break;
        // With no descriptors, poll is just a 5 ms sleep between pointer queries.
        poll(nullptr, 0, 5);
    }
    Displaycursor(m_window, cursor);
    return s;
}

}  // namespace

int BitBigWindowOpen(Window client)
{
    const int W = f_w(), H = f_h();
    // All sixteen rows are made whatever the bit mode; BitBigWindowSizeChange later shortens the
    // window to the rows in use.
    for (int r = 0; r < 16; ++r) {
        field_events(number01_event[r], _BitBigNumberExpose,
                     reinterpret_cast<long>(&BitPara[r].color), _BitBigNumber01Press,
                     _BitBigNumber01Release, r);
        field_events(mode_event[r], _BitBigModeExpose, reinterpret_cast<long>(&BitPara[r].sw),
                     _BitBigModePress, _BitBigModeRelease, r);
        field_events(number02_event[r], _BitBigNumberExpose,
                     reinterpret_cast<long>(&BitPara[r].replace), _BitBigNumber02Press,
                     _BitBigNumber02Release, r);
        if (cge_button(&BitButton[r][0], 0, r * pitch(), 6 * W + 24, H, 2, client,
                       M_Dummy_event, 1) < 0)
            return -1;
        ChangeBorderPixmap(BitButton[r][0].window, ChequerLight);
        // The three fields are children of the row window, so their x positions are relative to
        // it: 3 * W + 24 + 3 * W fills its width exactly.
        Window row = BitButton[r][0].window;
        if (cge_button(&BitButton[r][1], 0, 0, 3 * W, H, 0, row, number01_event[r], 1) < 0 ||
            cge_button(&BitButton[r][2], 3 * W, 0, 24, H, 0, row, mode_event[r], 1) < 0 ||
            cge_button(&BitButton[r][3], 3 * W + 24, 0, 3 * W, H, 0, row, number02_event[r],
                       1) < 0)
            return -1;
    }
    return cge_button(&BitBigMoveButton, 6 * W + 28, 0, 24, 16 * H + 64, 0, client, move_event,
                      1);
}

void BitBigWindowSizeChange()
{
    if (!BitBigButton.frame.window) return;
    Resize_M_WindowFromStage(BitBigButton, 6 * f_w() + 52, rows_height());
    if (BitBigMoveButton.window) Window_resize(BitBigMoveButton.window, 24, rows_height());
}

void BitBigAllExchange() { repaint_rows(0xFFFF, true, false, true); }

void _BitBigNumber01Press(long row)
{
    bitbig_number01_press(static_cast<int>(row), step_of_event(), bitmode());
}

void _BitBigNumber01Release(long row)
{
    unsigned changed = 0;
    // The direction column is repainted with the number because the release may have switched a
    // row on.
    if (bitbig_number01_release(static_cast<int>(row), bitmode(), &changed))
        repaint_rows(changed, true, true, false);
}

void _BitBigNumber02Press(long row)
{
    // The field is 3 * W wide, so with W at 8 the left half is x 0 to 11.
    const bool left_half = Event.xbutton.x < 3 * f_w() / 2;
    bitbig_number02_press(static_cast<int>(row), step_of_event(), left_half, bitmode());
}

void _BitBigNumber02Release(long row)
{
    unsigned changed = 0;
    if (bitbig_number02_release(static_cast<int>(row), bitmode(), &changed))
        repaint_rows(changed, false, true, true);
}

void _BitBigModePress(long row) { bitbig_mode_press(static_cast<int>(row), step_of_event()); }

void _BitBigModeRelease(long row)
{
    unsigned changed = 0;
    if (bitbig_mode_release(static_cast<int>(row), &changed))
        repaint_rows(changed, false, true, false);
}

void _BitBigMovePress(long buffer_address)
{
    const int* buffer = reinterpret_cast<const int*>(buffer_address);
    const int step = step_of_event();
    const int x = Event.xbutton.x, y = Event.xbutton.y;
    const Window strip = BitBigMoveButton.window;
    if (!inside(strip, x, y)) return;
    // While the buffer is empty any press copies; once it is full, step -1 copies again, +1 pastes
    // and 0 does nothing.
    if (buffer[0] == 0 || step < 0) {
        const PointerState s = follow_strip();
        if (inside(strip, s.win_x, s.win_y)) {
            // With a pitch of 24, a press at y 50 and a release at y 100 take rows 2 to 4. A
            // release outside the strip leaves the buffer as it was.
            bitbig_copy_take(y / pitch(), s.win_y / pitch());
            del_motionnotify();
        }
        return;
    }
    if (step > 0) repaint_rows(bitbig_paste(y / pitch(), bitmode()), false, false, true);
}
