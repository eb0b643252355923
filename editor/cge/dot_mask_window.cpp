// The dot-mask editor's modal window (mask pickers, the 8 x 8 grid, the store buttons and the
// invert and flip switches) and the brush-size menu's presses.
#include "editor/cge/bitbig_windows.hpp"
#include "editor/cge/cge_windows.hpp"
#include "editor/cge/dot_mask_editor.hpp"

// Builds the editor as one tree of windows, each with its own table of events and handlers, and
// runs it from a private event loop while it is shown. The loop matches an event's window against
// this array and calls that button's dispatcher, while the handlers change the shared mask data
// and redraw. DotMaskMakeDone keeps the loop alive until a mask is picked or a press lands
// outside. The slots are fixed: 0 the editor, 1-16 the pickers, 17 the grid, 18-81 its cells,
// 82-84 the store buttons and 85-87 the switches.
XButton DotMaskSelect[88];

namespace {

constexpr int kCells = 64;
// Holds each cell's own number, because the expose handler receives an address and reads the
// number through it; the array must outlive the windows.
int cell_numbers[kCells];
EventEntry picker_event[16][2];
EventEntry cell_event[kCells][4];
EventEntry store_event[3][2];
EventEntry switch_event[3][3];
// Without a handler, a press on the editor's background still counts as a hit in the modal loop,
// so it does not close the window.
EventEntry editor_event[] = {{ButtonPressMask, ButtonPress, nullptr, nullptr, 0}, {}};
// The faces of the two flip switches, made once and kept for the run.
Pixmap flip_face[2];

Window cell_window(int k) { return DotMaskSelect[18 + k].window; }

bool tablet_on() { return optparam.tablet == 1; }

void apply(int k, DotCellAction a)
{
    if (dot_cell_apply(k, a)) cge_repaint(cell_window(k));
}

void make_flip_faces()
{
    static const char* const names[2] = {"H-Flip", "V-Flip"};
    const int h = f_i24->max_bounds.ascent + f_i24->max_bounds.descent;
    for (int i = 0; i < 2; ++i) {
        // The pixmaps are created only on the first call, but the fill and the text are redone on
        // every call with the current colours.
        if (!flip_face[i]) Open_pixmap(&flip_face[i], 80, 30);
        Fillboxw(flip_face[i], gc_i24, 0, 0, 80, 30, back);
        text_write_color3(flip_face[i], gc_i24, 40 - text_width(f_i24, names[i]) / 2, 15 - h / 2,
                          names[i], f_i24, fore);
    }
}

}  // namespace

int DotMaskSelectWindowOpen()
{
    if (cge_button(&DotMaskSelect[0], 267, 336, 716, 302, 5, m_window, editor_event, 0) < 0)
        return -1;
    const Window editor = DotMaskSelect[0].window;
    for (int i = 1; i <= 16; ++i) {
        picker_event[i - 1][0] = {ButtonPressMask, ButtonPress, nullptr, _DotMaskSelectIIPress,
                                  i - 1};
        picker_event[i - 1][1] = {};
        if (cge_button(&DotMaskSelect[i], 40 * i, 40, 34, 34, 1, editor, picker_event[i - 1],
                       1) < 0)
            return -1;
        // Picker slot i shows mask i - 1, an offset that _DotMaskDataSet relies on when it redraws
        // a picker.
        SelectDotMaskIIWrite(DotMaskSelect[i].window, DotMaskData[i - 1], g_work34x34_pix[i - 1]);
    }
    if (cge_button(&DotMaskSelect[17], 150, 116, 144, 144, 1, editor, nullptr, 1) < 0) return -1;
    for (int k = 0; k < kCells; ++k) {
        cell_numbers[k] = k;
        // The expose entry passes the address of the cell number, while the press and enter
        // entries below pass the number itself; each handler decodes its own form.
        cell_event[k][0] = {ExposureMask, Expose, nullptr, _DotMaskMakeExpose,
                            reinterpret_cast<long>(&cell_numbers[k])};
        // OwnerGrabButtonMask lets the other cells receive their enter events while the button
        // stays down; without it the automatic grab of the press would stop a drag from painting
        // them.
        cell_event[k][1] = {ButtonPressMask | OwnerGrabButtonMask, ButtonPress, nullptr,
                            _DotMaskMakePress, k};
        cell_event[k][2] = {EnterWindowMask, EnterNotify, nullptr, _DotMaskMakeEnter, k};
        cell_event[k][3] = {};
        // A 16-pixel cell with a 1-pixel border on both sides takes 18 pixels, so eight fill the
        // 144-pixel grid. Cell 10 is column 2, row 1, at (36, 18).
        if (cge_button(&DotMaskSelect[18 + k], 18 * (k % 8), 18 * (k / 8), 16, 16, 1,
                       DotMaskSelect[17].window, cell_event[k], 1) < 0)
            return -1;
    }
    const Pixmap store_face[3] = {g_TourokuI_pix, g_TourokuII_pix, g_TourokuIII_pix};
    for (int i = 0; i < 3; ++i) {
        store_event[i][0] = {ButtonPressMask, ButtonPress, nullptr, _DotMaskDataSet, 13 + i};
        store_event[i][1] = {};
        if (cge_button(&DotMaskSelect[82 + i], 336, 116 + 44 * i, 80, 30, 2, editor,
                       store_event[i], 1) < 0)
            return -1;
        ChangeBackgroundPixmap(DotMaskSelect[82 + i].window, store_face[i]);
    }
    make_flip_faces();
    int* switches[3] = {&DMRevertSW, &DMHFlipSW, &DMVFlipSW};
    const Pixmap switch_face[3] = {g_Hanten_pix, flip_face[0], flip_face[1]};
    for (int i = 0; i < 3; ++i) {
        // Both handlers get the address of the switch variable, so one pair of functions serves
        // all three switches.
        long sw = reinterpret_cast<long>(switches[i]);
        switch_event[i][0] = {ExposureMask, Expose, nullptr, _SwitchWrite, sw};
        switch_event[i][1] = {ButtonPressMask, ButtonPress, nullptr, _SwitchChange, sw};
        switch_event[i][2] = {};
        if (cge_button(&DotMaskSelect[85 + i], 460, 116 + 44 * i, 80, 30, 2, editor,
                       switch_event[i], 1) < 0)
            return -1;
        ChangeBackgroundPixmap(DotMaskSelect[85 + i].window, switch_face[i]);
    }
    return 1;
}

void DotMaskSelectWindowMap() { Map_window0(DotMaskSelect[0].window); }
void DotMaskSelectWindowUnmap() { Unmap_window(DotMaskSelect[0].window); }

void _DotSizeMenuButtonPress(long pair_address)
{
    // The argument is the address of a {0, brush} pair, and the brush is its second int.
    const int brush = reinterpret_cast<const int*>(pair_address)[1];
    if (brush == DotWidthMode) return;
    // The old button has to be looked up before DotWidthMode changes. A result of -1 means that no
    // button shows that brush, and the redraw is skipped.
    const int old = dot_size_button_of(DotWidthMode);
    if (old >= 0) Clearwindowarea(DotSizeMenuButton[2 * old].window, 0, 0, 0, 0, 0);
    DotWidthMode = brush;
    const int now = dot_size_button_of(brush);
    if (now >= 0) cge_repaint(DotSizeMenuButton[2 * now].window);
}

void _DotMaskButtonIIPress(long)
{
    if (!DotMaskSelect[0].window) return;
    DotMaskSelectWindowMap();
    // Set before the loop starts; _DotMaskSelectIIPress clears it from inside a dispatcher, and
    // the loop then ends after that event.
    DotMaskMakeDone = 1;
    while (DotMaskMakeDone) {
        event_set(&Event);
        if (Event.type == Expose) {
            // The mode's redraw also runs the exposed button's dispatcher.
            _CGEMainExpose();
            continue;
        }
        XButton* hit = nullptr;
        // Slots without a window are passed over, so an unset id is never taken for a match.
        for (XButton& b : DotMaskSelect)
            if (b.window && b.window == Event.xany.window) hit = &b;
        if (hit) {
            if (hit->dispatcher) hit->dispatcher(hit);
        } else if (Event.type == ButtonPress) {
            // Only a press outside the editor's windows closes it; other outside events are
            // dropped, which keeps the rest of the program waiting.
            DotMaskMakeDone = 0;
        }
    }
    DotMaskSelectWindowUnmap();
}

void _DotMaskSelectIIPress(long mask)
{
    dot_mask_pick(static_cast<int>(mask));
    DotMaskIIWrite(DotMaskButton.window, DotMask);
    DotMaskMakeDone = 0;
}

void _DotMaskMakePress(long cell)
{
    apply(static_cast<int>(cell),
          dot_cell_press_action(static_cast<int>(Event.xbutton.button), tablet_on()));
}

void _DotMaskMakeEnter(long cell)
{
    // Crossings caused by a pointer grab starting or ending carry another mode. The pointer did
    // not move into the cell then, so they must not paint.
    if (Event.xcrossing.mode != NotifyNormal) return;
    unsigned held = Event.xcrossing.state;
    // With the tablet, the buttons are read from the pointer at this moment instead of from the
    // state stored in the event.
    if (tablet_on()) {
        PointerState s;
        Mousepointer(Event.xcrossing.window, &s);
        held = s.mask;
    }
    apply(static_cast<int>(cell), dot_cell_enter_action(held, tablet_on()));
}

void _DotMaskMakeExpose(long cell_address)
{
    const int k = *reinterpret_cast<const int*>(cell_address);
    const Window w = Event.xany.window;
    // Clearing first means that an unset cell needs no further drawing, and that a cell just
    // cleared loses its old block.
    Clearwindow(w);
    if (k < 0 || k >= kCells || !DotMaskMake[k]) return;
    XWindowAttributes a{};
    Get_window_atr(w, &a);
    // The block is inset by one pixel on each side, so a 16 x 16 cell gets a 14 x 14 fill.
    Fillboxw(w, gc, 1, 1, a.width - 2, a.height - 2, fore);
}

void _DotMaskDataSet(long mask)
{
    const int n = static_cast<int>(mask);
    // A refused number leaves the picker as it is; on success mask 13, for example, is redrawn in
    // slot 14.
    if (!dot_mask_store(n)) return;
    SelectDotMaskIIWrite(DotMaskSelect[n + 1].window, DotMaskData[n], g_work34x34_pix[n]);
}

void _SwitchChange(long sw_address)
{
    *reinterpret_cast<int*>(sw_address) ^= 1;
    // The handler knows only the variable's address, so the window to redraw comes from the
    // current event. DotMask itself is not recomputed here.
    cge_repaint(Event.xany.window);
}
