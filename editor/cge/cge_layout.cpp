// The character editor's window layout: the plain control windows of CGEWindows, the registered
// buttons around the canvas, the option windows of the current tool, the palette markers.
#include "editor/cge/bank_image.hpp"
#include "editor/cge/bitbig_windows.hpp"
#include "editor/cge/cge_windows.hpp"
#include "editor/cge/dot_mask_editor.hpp"
#include "editor/cge/palette_table_view.hpp"
#include "editor/cge/tool_menu.hpp"
#include "editor/cge/tool_menu_view.hpp"

// Indexed by fixed numbers that the layout tables, the press dispatch, the expose code and the
// teardown share, so renumbering a window means changing all of them. cge_disp makes 25 to 33 and
// 35 to 70.
Window CGEWindows[kCGEWindows];
ColorWindows col_wind;
// X_Image and SubCGImage are created once in cge_first_init and kept between visits, while the
// windows below are made anew on every visit.
XImage* X_Image;
XImage* SubCGImage;
XButton CGEHNumberStage;
XButton PalletteStage, Pallette, PalletteAttribute, PallettePosition, PallettePage,
    PalletteInputSW;
XButton SizeModeButton, CircleModeButton, SpuitButton, AngleButton;
XButton DotSizeMenuStage, DotSizeMenuButton[14];
XButton PaintModeStage, PaintModeButton[2];
XButton SubCGDispButton;
XButton CGEPositionDisplay;
XButton BitTypeSwitch, BitTypeButton[2];
XButton DotMaskButton;

// Most places and sizes in cge_disp are built from this width and the height below, so font0 must
// be loaded before the layout runs.
int cge_W() { return font0->max_bounds.width; }
int cge_H() { return font0->max_bounds.ascent + font0->max_bounds.descent; }

namespace {

// An empty mask, used for the windows that hold others: 39, 45, 51, 55, 58 and 62. Their children
// ask for the exposures.
constexpr long kPress = 0;
constexpr long kExpose = ExposureMask;
constexpr int kMain = -1;

// One plain window: its index, parent (kMain or an index), place, size, border, events and
// whether it is mapped right after it is made.
struct Plain {
    int index, parent, x, y, width, height, border;
    long events;
    bool mapped;
};

// An entry holds the event mask, the event type, a label, a handler and the handler's argument. An
// empty entry ends each list, so new entries go before it.
EventEntry CGEHNumberStageEvent[] = {
    {ExposureMask, Expose, nullptr, _CGEHNumberExpose, 0},
    {ButtonPressMask, ButtonPress, nullptr, _CGEHNumberStagePress, 0},
    {}};
EventEntry pallette_event[] = {{ButtonPressMask, ButtonPress, nullptr, M_Dummy, 0}, {}};
EventEntry pallette_event0[] = {{ExposureMask, Expose, nullptr, _ExposePalletteTable, 0},
                                 {ButtonPressMask, ButtonPress, nullptr, _PalletteTablePress, 0},
                                 {}};
EventEntry pallette_event1[] = {
    {ExposureMask, Expose, nullptr, _PallettePageExpose,
     reinterpret_cast<long>(pallette_page_label)},
    {ButtonPressMask, ButtonPress, nullptr, _PalletteTablePagePress, 0},
    {}};
EventEntry pallette_event2[] = {
    {ExposureMask, Expose, nullptr, _ExposePalletteTablePosition, 0},
    {ButtonPressMask, ButtonPress, nullptr, _PalletteTablePress, 0},
    {}};
EventEntry pallette_event3[] = {
    {ExposureMask, Expose, nullptr, _ExposePalletteTableAttr, 0},
    {ButtonPressMask, ButtonPress, nullptr, _PalletteTableAttrPress, 0},
    {ButtonReleaseMask, ButtonRelease, nullptr, _PalletteTableAttrRelease, 0},
    {}};
// The argument carries the address of the switch as a long, so the expose and press handlers work
// on the same variable.
EventEntry pallette_event6[] = {
    {ExposureMask, Expose, nullptr, _ExposePalletteInputSW, reinterpret_cast<long>(&PInputSW)},
    {ButtonPressMask, ButtonPress, nullptr, _PalletteTableAllAttrSWPress,
     reinterpret_cast<long>(&PInputSW)},
    {}};
// This list and the next share _ModePress0; the address in the argument tells it which of the two
// modes was pressed.
EventEntry SizeMode_event[] = {
    {ExposureMask, Expose, nullptr, _SizeModeExpose, reinterpret_cast<long>(&CgeMagMode)},
    {ButtonPressMask, ButtonPress, nullptr, _ModePress0, reinterpret_cast<long>(&CgeMagMode)},
    {}};
EventEntry CircleMode_event[] = {
    {ExposureMask, Expose, nullptr, _CircleModeExpose, reinterpret_cast<long>(&CgeCircleMode)},
    {ButtonPressMask, ButtonPress, nullptr, _ModePress0, reinterpret_cast<long>(&CgeCircleMode)},
    {}};
EventEntry SpuitButton_event[] = {
    {ExposureMask, Expose, nullptr, _SpuitButtonDisplay, reinterpret_cast<long>(&spuit_sw)},
    {ButtonPressMask, ButtonPress, nullptr, spuitswset, reinterpret_cast<long>(&spuit_sw)},
    {}};
// The Expose entry has a label and no handler, unlike the other lists here, which name a function
// to draw the button.
EventEntry AngleButton_event[] = {{ExposureMask, Expose, angle_label, nullptr, 0},
                                   {ButtonPressMask, ButtonPress, nullptr, angle_set, 0},
                                   {}};
// Filled by build_event_lists. Being static, the rows it leaves alone are zero and serve as the
// end entry, so each list may use two of its three rows at most.
EventEntry DotSize_event[14][3];
EventEntry PaintModeButton_event[2][3];
EventEntry SubCGDispButtonEvent[] = {
    {ButtonPressMask, ButtonPress, nullptr, _SubCGSwitchChange, 0}, {}};
EventEntry CGEPositionDisplayEvent[] = {{ButtonPressMask, ButtonPress, nullptr, M_Dummy, 0}, {}};
EventEntry BitChangeMenuEvent[3][3];
EventEntry DotMaskButtonEvent[] = {
    {ButtonPressMask, ButtonPress, nullptr, _DotMaskButtonIIPress, 0}, {}};

// Runs on every cge_disp and writes the same entries again, so repeated visits do no harm. It has
// to come before the cge_button calls that are given these lists.
void build_event_lists()
{
    // The outer button draws the mark; it and its icon both choose the brush.
    for (int i = 0; i < 14; ++i) {
        // Buttons 2n and 2n + 1 are one pair: 4 and 5 both get DotSizeMenuINF[2], so a press on
        // either has the same result.
        const long pair = reinterpret_cast<long>(DotSizeMenuINF[i / 2]);
        const EventEntry press{ButtonPressMask, ButtonPress, nullptr, _DotSizeMenuButtonPress,
                               pair};
        if (i % 2 == 0) {
            DotSize_event[i][0] = {ExposureMask, Expose, nullptr, _DotSizeMenuButtonExpose, pair};
            DotSize_event[i][1] = press;
        } else {
            // The icon needs no Expose entry, since its picture is its background pixmap. Its
            // press goes in row 0, which leaves row 1 as the end.
            DotSize_event[i][0] = press;
        }
    }
    for (int i = 0; i < 2; ++i)
        PaintModeButton_event[i][0] = {ExposureMask, Expose, nullptr, _PaintModeExpose,
                                       reinterpret_cast<long>(&PaintTypeNumbers[i])};
    for (int i = 0; i < 2; ++i)
        PaintModeButton_event[i][1] = {ButtonPressMask, ButtonPress, nullptr, _PaintModeButtonPress,
                                       reinterpret_cast<long>(&PaintTypeNumbers[i])};
    // List 0 belongs to BitTypeSwitch, the frame; lists 1 and 2 belong to the two buttons inside
    // it, hence the i + 1 below.
    BitChangeMenuEvent[0][0] = {ButtonPressMask, ButtonPress, nullptr, M_Dummy, 0};
    for (int i = 0; i < 2; ++i)
        BitChangeMenuEvent[i + 1][0] = {ExposureMask, Expose, nullptr, _BitSwitchExpose,
                                        reinterpret_cast<long>(&BitMenuSwitchNumbers[i])};
    for (int i = 0; i < 2; ++i)
        BitChangeMenuEvent[i + 1][1] = {ButtonPressMask, ButtonPress, nullptr, _BitMenuSwitchPress,
                                        reinterpret_cast<long>(&BitMenuSwitchNumbers[i])};
}

// The backgrounds of the current-colour windows 46-49 and of the colour-0 swatch 70.
unsigned long current_colour_pixel(int k)
{
    int m = cgbank[char_bank & 3].bitmode;
    int c0 = now_colours[0];
    if (m == 2) return static_cast<unsigned long>(now_colours[k] & 255);
    int pm = palette_mask(m), cm = colour_mask(m);
    if (k == 0) return static_cast<unsigned long>(c0 & (pm | cm));
    return static_cast<unsigned long>((now_colours[k] & cm) | (c0 & pm));
}

}  // namespace

// Returns -1 as soon as a button cannot be made, leaving the windows made so far open; otherwise
// it returns the result of DotMaskSelectWindowOpen. It reads now_colours, the bank's bit mode and
// the picture pixmaps, so these must be set beforehand.
int cge_disp()
{
    const int W = cge_W(), H = cge_H();
    const int Hj = jfontm->max_bounds.ascent + jfontm->max_bounds.descent;
    // Palette cells are 20 pixels wide and start at 21, so position 3 puts markers 41 and 42 at x
    // = 81. The mask keeps them within the eight cells.
    const int p = plt_pnt_pos & 7;
    // The canvas is window 36. Its border is 2 wide, so its inside starts at y = 173 + 2 = 175 and
    // x = 2 * W + 12; bars 37 and 38 and CGEHNumberStage use these values to line up with it.
    const Plain first[] = {
        {25, kMain, 2 * W + 10, 0, 5 * W + 10, 2 * H, 2, kExpose, true},
        {26, kMain, 2 * W + 10, 3 * H, 5 * W + 10, 2 * H, 2, kExpose, true},
        {27, kMain, 2 * W + 10, 6 * H - 3, 14 * W + 10, H, 0, kExpose, true},
        {28, kMain, 16 * W + 20, 6 * H - 3, 5 * W + 10, H, 0, kExpose, true},
        {29, kMain, 21 * W + 30, 6 * H - 3, 3 * W + 10, H, 0, kExpose, true},
        {30, kMain, 2 * W + 522, 70, 12 * W + 10, H, 0, kExpose, true},
        {31, kMain, 546, 161 - H, 8 * W, H + 5, 2, kExpose, true},
        {32, kMain, 546 + 9 * W, 161 - H, 8 * W, H + 5, 2, kExpose, true},
        {33, kMain, 546 + 18 * W, 161 - H, 8 * W, H + 5, 2, kExpose, true},
        {35, kMain, 927, 0, 130, 130, 2, kExpose, true},
        {36, kMain, 2 * W + 10, 173, 1023, 767, 2,
         kExpose | ButtonMotionMask | ButtonReleaseMask, true},
        {37, kMain, 2 * W + 1039, 175, W, 767, 0, kExpose, true},
        {38, kMain, 2 * W + 12, 948, 1023, H, 0, kExpose, true},
    };
    // A parent must stand above its children, because its window is looked up as each row is made.
    // Windows 48 and 49 share one place, with 49 made later and so on top. The rows with false
    // overlap around the same spot and wait for cge_init_nodisp to map the one the tool needs.
    const Plain second[] = {
        {39, kMain, 10 * W + 20, Hj + 6, 201, 101, 1, kPress, true},
        {40, 39, 20, 20, 159, 59, 1, kExpose, true},
        {41, 39, 20 * p + 21, 0, 19, 20, 0, kExpose, true},
        {42, 39, 20 * p + 21, 81, 19, 20, 0, kExpose, true},
        {43, 39, 0, 29, 20, 40, 0, kExpose, true},
        {44, 39, 181, 29, 20, 40, 0, kExpose, true},
        {45, kMain, 11 * W + 223, 2, 9 * W + 8, 90, 0, kPress, true},
        {46, 45, 0, 26, 3 * W, 60, 2, kExpose, true},
        {47, 45, 3 * W + 2, 0, 3 * W, 60, 2, kExpose, true},
        {48, 45, 6 * W + 4, 26, 3 * W, 60, 2, kExpose, true},
        {49, 45, 6 * W + 4, 26, 3 * W, 60, 2, kExpose, true},
        {50, kMain, 358, 140, 9 * W + 8, H, 0, kExpose, true},
        {51, kMain, 1033 - 7 * W, 137, 9 * W, H + 5, 2, kPress, false},
        {52, 51, 0, 0, 3 * W, H + 5, 0, kExpose, true},
        {53, 51, 3 * W, 0, 3 * W, H + 5, 0, kExpose, true},
        {54, 51, 6 * W, 0, 3 * W, H + 5, 0, kExpose, true},
        {55, kMain, 1033 - 9 * W, 137, 11 * W, H + 5, 2, kPress, false},
        {56, 55, 0, 0, 7 * W, H + 5, 0, kExpose, true},
        {57, 55, 7 * W, 0, 4 * W, H + 5, 0, kExpose, true},
        {58, kMain, 1033 - 6 * W, 137, 8 * W, H + 5, 2, kPress, false},
        {59, 58, 0, 0, 3 * W, H + 5, 0, kExpose, true},
        {60, 58, 3 * W, 0, 2 * W, H + 5, 0, kExpose, true},
        {61, 58, 5 * W, 0, 3 * W, H + 5, 0, kExpose, true},
        {62, kMain, 913, 137, 12 * W, H + 5, 2, kPress, false},
        {63, 62, 0, 0, 2 * W, H + 5, 0, kExpose, true},
        {64, 62, 2 * W, 0, 3 * W, H + 5, 0, kExpose, true},
        {65, 62, 5 * W, 0, 2 * W, H + 5, 0, kExpose, true},
        {66, 62, 7 * W, 0, 2 * W, H + 5, 0, kExpose, true},
        {67, 62, 9 * W, 0, 3 * W, H + 5, 0, kExpose, true},
        {68, kMain, 899, 136, 13 * W + 4, H + 7, 1, kExpose, false},
        {69, kMain, 20 * W + 236, 2, 32, 134, 0, kExpose, true},
        {70, kMain, 11 * W + 223, 100, 9 * W + 4, 32, 2, kExpose, true},
    };
    auto make = [](const Plain& d) {
        Window parent = d.parent == kMain ? m_window : CGEWindows[d.parent];
        unsigned long bg = back;
        // Windows 46, 47 and 48 show colours 0, 1 and 2; 49 covers 48 and shows colour 2 as well.
        if (d.index >= 46 && d.index <= 49) bg = current_colour_pixel(d.index == 49 ? 2 : d.index - 46);
        // The swatch keeps just the palette bits of colour 0, which is the palette's own colour 0.
        if (d.index == 70) bg = static_cast<unsigned long>(
            palette_mask(cgbank[char_bank & 3].bitmode) & now_colours[0]);
        Open_window1(&CGEWindows[d.index], parent, d.x, d.y, d.width, d.height, d.border, fore,
                     bg, d.events);
        // A child of an unmapped parent is mapped all the same; X shows it once the parent is
        // mapped.
        if (d.mapped) Map_window0(CGEWindows[d.index]);
    };
    build_event_lists();
    for (const Plain& d : first) make(d);
    if (cge_button(&CGEHNumberStage, 20, 175, W, 767, 0, m_window, CGEHNumberStageEvent, 1) < 0)
        return -1;
    for (const Plain& d : second) make(d);

    struct Reg {
        XButton* b;
        // A pointer to the button, not its window: the table is filled before PalletteStage is
        // open, and the window is read when the child's row is reached. PalletteStage therefore
        // has to stay above its children.
        XButton* parent;  // null: the main window
        int x, y, w, h, border;
        const EventEntry* events;
        int map;
        Pixmap background;
    };
    // Rows with map 0 are option buttons of single tools, which cge_init_nodisp maps. The
    // background is copied here, so g_PalletteKey_pix must exist by now.
    const Reg regs[] = {
        {&PalletteStage, nullptr, 111, 1, 240, 130, 0, pallette_event, 1, 0},
        {&Pallette, &PalletteStage, 60, 40, 159, 59, 1, pallette_event0, 1, 0},
        {&PalletteAttribute, &PalletteStage, 61, 9, 159, H + 4, 0, pallette_event3, 1, 0},
        {&PallettePosition, &PalletteStage, 61, 104, 159, 20, 0, pallette_event2, 1, 0},
        {&PallettePage, &PalletteStage, 33, 0, 2 * W, H + 4, 1, pallette_event1, 1, 0},
        {&PalletteInputSW, &PalletteStage, 33, 40, 2 * W, 20, 1, pallette_event6, 1,
         g_PalletteKey_pix},
        {&SizeModeButton, nullptr, 1062, 137, 3 * W, H + 5, 2, SizeMode_event, 0, 0},
        {&CircleModeButton, nullptr, 929, 136, 128, H + 5, 2, CircleMode_event, 0, 0},
        {&SpuitButton, nullptr, 654, 103, 8 * W, H + 4, 2, SpuitButton_event, 1, 0},
        {&AngleButton, nullptr, 997, 137, 5 * W, H + 5, 2, AngleButton_event, 0, 0},
        {&DotSizeMenuStage, nullptr, 510, 1, 245, 52, 1, nullptr, 1, 0},
    };
    for (const Reg& r : regs) {
        Window parent = r.parent ? r.parent->window : m_window;
        if (cge_button(r.b, r.x, r.y, r.w, r.h, r.border, parent, r.events, r.map) < 0) return -1;
        // Zero means that the button keeps the background it was made with.
        if (r.background) ChangeBackgroundPixmap(r.b->window, r.background);
    }
    // Each outer button takes 33 pixels plus two borders of 1, so the step is 35 and seven of them
    // fill the stage's 245 exactly. The icon is a child of the outer button, which must be opened
    // first.
    for (int l = 0; l < 7; ++l) {
        if (cge_button(&DotSizeMenuButton[2 * l], 35 * l, 0, 33, 50, 1, DotSizeMenuStage.window,
                       DotSize_event[2 * l], 1) < 0 ||
            cge_button(&DotSizeMenuButton[2 * l + 1], 3, 4, 25, 25, 1,
                       DotSizeMenuButton[2 * l].window, DotSize_event[2 * l + 1], 1) < 0)
            return -1;
        ChangeBackgroundPixmap(DotSizeMenuButton[2 * l + 1].window, DotSizeMenuPix[l]);
    }
    // The stage stays unmapped while its buttons are mapped, so mapping the stage alone shows all
    // of it. Two buttons of 30 plus borders make its width of 64.
    if (cge_button(&PaintModeStage, 995, 137, 64, 32, 1, m_window, nullptr, 0) < 0) return -1;
    const Pixmap paint_pix[2] = {g_PaintMode0_pix, g_PaintMode1_pix};
    for (int i = 0; i < 2; ++i) {
        if (cge_button(&PaintModeButton[i], 32 * i, 0, 30, 30, 1, PaintModeStage.window,
                       PaintModeButton_event[i], 1) < 0)
            return -1;
        ChangeBackgroundPixmap(PaintModeButton[i].window, paint_pix[i]);
    }
    if (cge_button(&SubCGDispButton, 866, 2, 52, 40, 2, m_window, SubCGDispButtonEvent, 1) < 0)
        return -1;
    ChangeBackgroundPixmap(SubCGDispButton.window, g_Hensyu_pix);
    if (cge_button(&CGEPositionDisplay, 1070, 1, 60, 70, 2, m_window, CGEPositionDisplayEvent,
                   1) < 0)
        return -1;
    // Shows 0, 0 until the first press on the canvas gives a real position.
    CGEPositionWrite(CGEPositionDisplay.window, 0, 0);
    if (cge_button(&BitTypeSwitch, 1070, 137, 64, 32, 1, m_window, BitChangeMenuEvent[0], 0) < 0)
        return -1;
    const Pixmap bit_pix[2] = {g_SWBox_pix, g_SWPencil_pix};
    for (int i = 0; i < 2; ++i) {
        if (cge_button(&BitTypeButton[i], 32 * i, 0, 30, 30, 1, BitTypeSwitch.window,
                       BitChangeMenuEvent[i + 1], 1) < 0)
            return -1;
        ChangeBackgroundPixmap(BitTypeButton[i].window, bit_pix[i]);
    }
    if (cge_button(&DotMaskButton, 1070, 77, 52, 42, 2, m_window, DotMaskButtonEvent, 1) < 0)
        return -1;
    DotMaskIIWrite(DotMaskButton.window, DotMask);
    return DotMaskSelectWindowOpen();
}

// Only maps and never unmaps, so it relies on the fresh state cge_disp leaves, with the option
// windows hidden. The tool is the mode without its low four bits: 0x92 gives 9, which maps window
// 51 and BitTypeSwitch. SprayMenuStage and CharSortStage are opened outside cge_disp, so it must
// run after those too.
void cge_init_nodisp(Window* windows)
{
    switch (CGEMainMode >> 4) {
    case 2: Map_window0(PaintModeStage.window); break;
    case 4: Map_window0(CircleModeButton.window); break;
    case 7: Map_window0(AngleButton.window); break;
    case 8: Map_window0(windows[68]); break;
    case 9:
        Map_window0(windows[51]);
        Map_window0(BitTypeSwitch.window);
        break;
    case 10: Map_window0(windows[55]); break;
    case 11:
        Map_window0(windows[62]);
        Map_window0(SizeModeButton.window);
        break;
    case 13: Map_window0(windows[58]); break;
    case 14: Map_window0(SprayMenuStage.window); break;
    case 15: Map_window0(BitTypeSwitch.window); break;
    case 18:
        Map_window0(windows[55]);
        Map_window0(CharSortStage.window);
        break;
    default: break;
    }
}

// Moves two markers sideways to the current palette and keeps each one's own y, which is read back
// from the window. The x is the formula cge_disp uses for windows 41 and 42: position 5 gives 121.
void pallette_position_window_move(Window* markers)
{
    for (int i = 0; i < 2; ++i) {
        int x, y;
        Get_Geometry(markers[i], &x, &y);
        Window_move(markers[i], 20 * plt_pnt_pos + 21, y);
    }
}
