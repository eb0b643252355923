// The OBJ2 mode's field writers (the value drawn into the field's work pixmap, which becomes the
// window's background) and the expose handlers that draw state: inverted toggles, the current
// mode's icon, the sequence scroll bar, the position boxes and the character sheet's grid.
#include <string>

#include "editor/obj2/obj2_sheet.hpp"
#include "editor/obj2/obj2_steps.hpp"
#include "editor/obj2/obj2_texts.hpp"
#include "editor/obj2/obj2_windows.hpp"
#include "editor/shell/xlayer/xlayer.hpp"

// Shows the values and states of the OBJ2 controls in two ways. Text fields are drawn into a
// pixmap that becomes the window's background, so the X server repaints them after an exposure by
// itself. Inverted toggles, the scroll thumb, the position box and the sheet's grid go straight
// onto the window after a clear, from the expose handlers or the writers they call, with the
// window taken from the global Event. The character sheet joins both ways: two banks in one
// background pixmap, and over it grid lines that obj2_grid_segments must have filled in
// beforehand.
XImage* O2ChrImage;
XImage* O2OAMImage;
uint8_t img_buf[512 * 512];

namespace {

XSegment OBJ2CharSeg1[63], OBJ2CharSeg2[31], OBJ2CharSeg3[3];

// CENTRE measures the text itself; WIDEST and WIDEST2 reserve one or two of the font's widest
// cells, so the left edge stays put whatever digit is shown. With a cell of 8 in a window 40 wide
// they start at 16 and 12.
enum Place { CENTRE, WIDEST, WIDEST2 };

int fheight(XFontStruct* f) { return f->max_bounds.ascent + f->max_bounds.descent; }

// The common steps of a text writer: pixmap cleared, text drawn, pixmap made the background.
void write_text(Window w, Pixmap p, const std::string& text, Place place = CENTRE,
                XFontStruct* f = nullptr, GC g = nullptr) {
    if (!w || !p) return;
    // Font and GC fall back separately, so a caller with its own font passes the matching GC too,
    // as with afonts and agcs.
    if (!f) f = font0;
    if (!g) g = gc;
    XWindowAttributes a{};
    if (!Get_window_atr(w, &a)) return;
    Fillboxp(p, g, 0, 0, a.width, a.height, back);
    const int W = f->max_bounds.width;
    int x = place == CENTRE ? a.width / 2 - text_width(f, text.c_str()) / 2
          : place == WIDEST ? a.width / 2 - W / 2
                            : a.width / 2 - W;
    int y = a.height / 2 - fheight(f) / 2;
    text_write_color(p, g, x, y, text.c_str(), f, fore, back);
    // In X a new background shows only once the area is cleared or exposed, hence the clear after
    // it. The pixmap is set again on each write because X does not promise that a background
    // follows later drawing into its pixmap.
    ChangeBackgroundPixmap(w, p);
    Clearwindow(w);
}

void write_two_lines(Window w, Pixmap p, const char* l1, const char* l2, bool widest) {
    if (!w || !p) return;
    XWindowAttributes a{};
    if (!Get_window_atr(w, &a)) return;
    Fillboxp(p, gc, 0, 0, a.width, a.height, back);
    const int W = font0->max_bounds.width, fh = fheight(font0);
    const char* lines[2] = {l1, l2};
    for (int k = 0; k < 2; ++k) {
        int x = widest ? a.width / 2 - W / 2 : a.width / 2 - text_width(font0, lines[k]) / 2;
        // The lines are centred on one quarter and three quarters of the height: 15 and 45 in a
        // window 62 high.
        int y = (k ? 3 * (a.height / 4) : a.height / 4) - fh / 2;
        text_write_color(p, gc, x, y, lines[k], font0, fore, back);
    }
    ChangeBackgroundPixmap(w, p);
    Clearwindow(w);
}

void invert_inner(Window w) {
    XWindowAttributes a{};
    if (!Get_window_atr(w, &a)) return;
    Fillboxw(w, xorgc, 1, 1, a.width - 2, a.height - 2, fore);
}

// n and m are half the box's size, and each unit of scroll moves the box two pixels the opposite
// way. In a window 66 wide, cx 3 and n 8 give a left edge of 33 - 6 - 8 = 19 and a width of 16.
void position_box(Window w, int cx, int cy, int n, int m) {
    Clearwindow(w);
    XWindowAttributes a{};
    if (!Get_window_atr(w, &a)) return;
    Fillboxw(w, xorgc, a.width / 2 - 2 * cx - n, a.height / 2 - 2 * cy - m, 2 * n, 2 * m, fore);
}

}  // namespace

// The writers on g_work100x28_pix each keep their own slot, 0 to 17, so drawing one field leaves
// the pixmap behind another alone. A new field needs a new slot.
void OBJ2BankWrite(Window w, int bank) {
    write_text(w, g_work100x28_pix[0], obj2_prefixed_digit("OBJ2 ", bank));
}
void OBJ2CharBankWrite(Window w, int bank) {
    write_text(w, g_work100x28_pix[1], obj2_prefixed_digit("Char ", bank));
}
// The text depends on the current bank's size mode as well as on the argument, so a change of
// either calls for a redraw.
void OBJ2CharSizeWrite(Window w, int large) {
    write_text(w, g_work100x28_pix[2], obj2_size_text(obj2param[OBJ2Bank & 3].sizemode, large));
}
void OBJ2NumberCenterWrite1(Window w, int value, Pixmap p) {
    write_text(w, p, number[value & 15], WIDEST);
}
void OBJ2SizeModeWrite(Window w, int mode) {
    write_two_lines(w, g_work70x62_pix, obj2_size_text(mode, 0), obj2_size_text(mode, 1), false);
}
void OBJ2V_ModeWrite(Window w, int mode) {
    write_two_lines(w, g_work60x70_pix, "V", number[mode & 1], true);
}
void OBJ2SurfaceWrite(Window w, int v) {
    write_text(w, g_work100x28_pix[3], obj2_switch_text(O2SW_SURFACE, v));
}
void OBJ2GroupWrite(Window w, int v) {
    write_text(w, g_work100x28_pix[4], obj2_switch_text(O2SW_GROUP, v));
}
void OBJ2CharModeWrite(Window w, int v) {
    write_text(w, g_work100x28_pix[5], obj2_switch_text(O2SW_CHARMODE, v));
    // The resize reads OBJ2CharModeSW, not v, so the switch must hold its new value before this
    // writer is called.
    ResizeOBJ2Char();
}
void OBJ2OBJNumberWrite(Window w, int n, Pixmap p) { write_text(w, p, obj2_hex2(n)); }
void OBJ2AttributeWrite(Window w, int v) {
    write_text(w, g_work100x28_pix[6], obj2_prefixed_digit("Attr ", v));
}
void OBJ2PriorityWrite(Window w, int v) {
    write_text(w, g_work100x28_pix[7], obj2_prefixed_digit("Prio ", v));
}
void OBJ2AngleWrite(Window w, int v) { write_text(w, g_work100x28_pix[8], obj2_angle_text(v)); }
void OBJ2KataButtonWrite(Window w, int v) {
    write_text(w, g_work100x28_pix[9], obj2_switch_text(O2SW_KATA, v));
}
void OBJ2ShiftSizeWrite(Window w, int v) {
    write_text(w, g_work100x28_pix[10], obj2_prefixed_digit("Shift ", v));
}
void OBJ2ShiftTypeWrite(Window w, int v) {
    write_text(w, g_work100x28_pix[11], obj2_switch_text(O2SW_SHIFT, v), CENTRE, afonts, agcs);
}
void OBJ2SEQNumberWrite(Window w, int v) {
    write_text(w, g_work100x28_pix[12], obj2_prefixed_digit("SEQ ", v));
}
void OBJ2PutTypeWrite(Window w, int v) {
    write_text(w, g_work100x28_pix[13], obj2_switch_text(O2SW_PUT, v), CENTRE, afonts, agcs);
}
void OBJ2ChangeAreaNumberWrite(Window w, int n, Pixmap p) {
    write_text(w, p, obj2_change_number_text(n));
}
void OBJ2ChangeAreaAddrWrite(Window w, int v, int) {
    write_text(w, g_work100x28_pix[14], obj2_offset_text(v));
}
void OBJ2AutoTransButtonWrite(Window w, int v) {
    write_text(w, g_work100x28_pix[15], obj2_switch_text(O2SW_AUTO, v));
}
void OBJ2OBJBigButtonWrite(Window w, int v) {
    write_text(w, g_work100x28_pix[16], obj2_switch_text(O2SW_BIG, v), CENTRE, afonts, agcs);
}
void OBJ2OBJGroupNumberWrite(Window w, int v) {
    write_text(w, g_work100x28_pix[17], obj2_hex2(v), WIDEST2);
}
// Only the low four bits count here; 0x83 draws digit 3 in slot 3, and its 0x80 bit is left to
// _OBJ2SEQDispSwitchExpose. Windows with the same digit share a pixmap, which works because their
// pictures are equal.
void OBJ2SEQDispNumberWrite(Window w, int byte) {
    write_text(w, g_work34x34_pix[byte & 15], number[byte & 15], WIDEST, afonts, agcs);
}

void OBJ2SEQWrite() {
    Window w = OBJ2SEQButton.window;
    Pixmap p = obj2_work4_pix;
    if (!w || !p) return;
    XWindowAttributes a{};
    if (!Get_window_atr(w, &a)) return;
    Fillboxp(p, agcs, 0, 0, a.width, a.height, back);
    const int W = afonts->max_bounds.width, fh = fheight(afonts);
    const Sequence& s = OBJ2Data[OBJ2Bank & 3].seq[OBJ2SEQPage & 15];
    for (int i = 0; i < 16; ++i) {
        const int k = OBJ2SEQPos + i;
        // Rows outside the sequence stay blank, as the whole pixmap was cleared above.
        if (k < 0 || k >= kSeqSteps) continue;
        const int y = 16 * i + 8 - fh / 2;
        text_write_color(p, agcs, a.width / 4 - W, y, obj2_hex2(s.step[k].time).c_str(), afonts,
                         fore, back);
        text_write_color(p, agcs, 3 * (a.width / 4) - W, y, obj2_hex2(s.step[k].object).c_str(),
                         afonts, fore, back);
    }
    ChangeBackgroundPixmap(w, p);
    Clearwindow(w);
}

void OBJ2SEQScrollBarWrite(Window w, int pos) {
    Clearwindow(w);
    XWindowAttributes a{};
    if (!Get_window_atr(w, &a)) return;
    // Four pixels stand for one step, so the 16 visible rows make a thumb of 64. In the bar's 258
    // pixels, less a one-pixel rim at each end, position 48 puts the thumb at 193 to 256, exactly
    // at the bottom.
    Fillboxw(w, gc, 1, 4 * pos + 1, a.width - 2, 64, fore);
}

void OBJ2OBJPositionWrite(Window w, int cx, int cy, int zoom) {
    position_box(w, cx, cy, o2objwchrsuu[zoom % 3], o2objhchrsuu[zoom % 3]);
}
void OBJ2OBJBigPositionWrite(Window w, int cx, int cy, int zoom) {
    position_box(w, cx, cy, o2objbwchrsuu[zoom % 3], o2objbhchrsuu[zoom % 3]);
}

void _OBJ2MenuExpose(long mode) {
    Window w = Event.xany.window;
    Clearwindow(w);
    // The clear comes before this test, so a button that has lost the mode returns to its plain
    // icon when the handler runs for it.
    if (mode != OBJ2MainMode) return;
    XWindowAttributes a{};
    if (Get_window_atr(w, &a)) Fillboxw(w, xorgc, 0, 0, a.width, a.height, fore);
}

// The argument is the address of a 32-bit flag, read at each expose; the flag must therefore
// outlive the window.
void _OBJ2Hanten(long flag) {
    Window w = Event.xany.window;
    Clearwindow(w);
    if (*reinterpret_cast<int32_t*>(flag)) invert_inner(w);
}

void _OBJ2SEQDispSwitchExpose(long index) {
    // With the bit off nothing is cleared either, so code that turns a switch off has to clear the
    // window itself.
    if (!(OBJ2Data[OBJ2Bank & 3].disp[index & 15] & 0x80)) return;
    Window w = Event.xany.window;
    Clearwindow(w);
    invert_inner(w);
}

void _OBJ2SEQScrollExpose(long) { OBJ2SEQScrollBarWrite(Event.xany.window, OBJ2SEQPos); }

void _OBJ2OBJPositionExpose(long view) {
    const Obj2View* v = reinterpret_cast<const Obj2View*>(view);
    OBJ2OBJPositionWrite(Event.xany.window, v->scroll_x, v->scroll_y, v->zoom);
}

void _OBJ2OBJBigPositionExpose(long view) {
    const Obj2View* v = reinterpret_cast<const Obj2View*>(view);
    OBJ2OBJBigPositionWrite(Event.xany.window, v->scroll_x, v->scroll_y, v->zoom);
}

void obj2_grid_segments() {
    for (int k = 0; k < 63; ++k) {
        // Lines run along the last pixel of each cell: 15, 31 and so on up to 1007. Every
        // sixteenth falls on 255, 511 or 767, where the solid lines later cover the dashes.
        short x = static_cast<short>(15 + 16 * k);
        OBJ2CharSeg1[k] = {x, 0, x, 512};
    }
    for (int k = 0; k < 31; ++k) {
        short y = static_cast<short>(15 + 16 * k);
        OBJ2CharSeg2[k] = {0, y, 1024, y};
    }
    const short px[3] = {255, 511, 767};
    for (int k = 0; k < 3; ++k) OBJ2CharSeg3[k] = {px[k], 0, px[k], 512};
}

void _OBJ2CharcterExpose(long) {
    Window w = Event.xany.window;
    Clearwindow(w);
    Line_attrchange(gc, 0, LineDoubleDash, CapButt, JoinMiter);
    Drawsegmentsw(w, gc, OBJ2CharSeg1, 63, fore);
    // Fifteen rows of lines end at 239, enough for one bank of 256 pixels; the double sheet needs
    // all 31.
    Drawsegmentsw(w, gc, OBJ2CharSeg2, OBJ2CharModeSW ? 31 : 15, fore);
    // The gc is shared with the text writers and other drawing, so the dashes must not stay set in
    // it.
    Line_attrchange(gc, 0, LineSolid, CapButt, JoinMiter);
    Drawsegmentsw(w, gc, OBJ2CharSeg3, 3, fore);
    if (OBJ2CharModeSW) {
        XWindowAttributes a{};
        if (Get_window_atr(w, &a)) Linewrite(w, gc, 0, 255, a.width, 255, fore);
    }
}

void OBJ2ImagePixmapWrite(int bank) {
    if (!O2ChrImage || !obj2_work1_pix) return;
    // One image header serves both banks by pointing its data at each buffer in turn. The chosen
    // bank lands on top and the other below: bank 1 gives buffer 1, then buffer 0.
    O2ChrImage->data = reinterpret_cast<char*>(O2ChrImageData[bank & 1]);
    Imageputp(obj2_work1_pix, gc, O2ChrImage, 0, 0, 0, 0, kObj2SheetW, kObj2SheetH);
    O2ChrImage->data = reinterpret_cast<char*>(O2ChrImageData[(bank + 1) & 1]);
    Imageputp(obj2_work1_pix, gc, O2ChrImage, 0, 0, 0, 256, kObj2SheetW, kObj2SheetH);
    ChangeBackgroundPixmap(OBJ2CharSheet.window, obj2_work1_pix);
    Clearwindow(OBJ2CharSheet.window);
}

void OBJ2CharacterSet(int bank) {
    obj2_sheet_build(bank);
    OBJ2ImagePixmapWrite(bank);
    // Zero width and height reach to the window's edges, and the final 1 asks for an Expose event.
    // Without it the grid, wiped by the plain clear before, would not be drawn again.
    Clearwindowarea(OBJ2CharSheet.window, 0, 0, 0, 0, 1);
}

void ResizeOBJ2Char() {
    const int m = OBJ2CharModeSW & 1;
    // The writer may run before the windows exist; the frame stands for its children here, so they
    // must be created together.
    if (!OBJ2Character.window) return;
    Window_resize(OBJ2Character.window, 1074, o2chrstheight[m]);
    Window_resize(OBJ2CharSheet.window, 1024, o2chrheight[m]);
    Window_resize(OBJ2RowRuler[0].window, 16, o2chrheight[m]);
    Window_resize(OBJ2RowRuler[1].window, 16, o2chrheight[m]);
    window_raise(OBJ2Character.window);
}
