// The gradation window: its own colormap, which shows the ramp in cells 224 onwards and mirrors
// the bank's colours elsewhere, the ramp bar with its picks, the end-colour buttons, the step,
// shading and end-step buttons and the direction of a picked range.
#include "editor/cge/cge_windows.hpp"
#include "editor/cge/colour_making_view.hpp"
#include "editor/cge/gradation.hpp"

// Runs the gradation window, whose controls edit a ramp that is computed elsewhere and shown
// through a private colormap. An X event reaches a callback through the event tables; the callback
// changes the shared ramp state, and Gradetion_set or GradationColorStore then writes the shown
// row into the ramp cells. The bar and the end buttons are painted with the pixel numbers of those
// cells, so storing new colours recolours them. G_xcolor is the local copy of the colormap and has
// to be filled by G_colormap_set before stores are made from it. GradetionWindowOpen builds
// everything in that order and gradation_close gives the colormap back.
XButton GradationStage, GradationSteps, GradationBright, GR_PutMuki, GradationPut01, Gradation,
    GradationPut02, GL_RedButton, GL_GreenButton, GL_BlueButton, GR_RedButton, GR_GreenButton,
    GR_BlueButton;
// Zero while there is no colormap; the store routines test it before they send anything to the
// server.
Colormap gradation_c_map;
XColor G_xcolor[256];  // the records of the gradation window's colormap

namespace {

// Vertical position of the stage, indexed by the bank's bitmode 0 to 2.
constexpr int cetcstagey[3] = {430, 430, 610};

bool tablet() { return optparam.tablet == 1; }

// The bank's visible part: colour bank word, first entry and count.
void visible(int* first, int* count)
{
    const ColourGrid g = current_colour_grid();
    *first = g.offset;
    *count = g.count;
}

// The bank's visible colours and the mixing colour into the window's colormap. The table is
// the one a get reads, so a direct-colour bank word is never taken as a table number.
void G_Colormap_change(int first, int count)
{
    const ModelColor* t = current_pick_table();
    for (int i = 0; i < count && first + i < 256; ++i) {
        // These two cells keep the colours read from the editor's map, so text and frames stay
        // readable whatever the bank holds.
        if (static_cast<unsigned long>(i) == fore || static_cast<unsigned long>(i) == back)
            continue;
        // Leaves out the 16 cells of the ramp: with G_number 224 (0xe0), cells 224 to 239 are
        // skipped, or the bank would overwrite the shown row.
        if ((i & 0xf0) == G_number) continue;
        if (!t) continue;
        G_xcolor[i].red = t[first + i].red;
        G_xcolor[i].green = t[first + i].green;
        G_xcolor[i].blue = t[first + i].blue;
    }
    if (mixc < 256) {
        // Shifting by 11 puts a component of 0 to 31 into the top five bits of X's 16-bit value,
        // so 31 becomes 63488. The table colours above are copied without scaling.
        G_xcolor[mixc].red = static_cast<unsigned short>(mixcolor.red << 11);
        G_xcolor[mixc].green = static_cast<unsigned short>(mixcolor.green << 11);
        G_xcolor[mixc].blue = static_cast<unsigned short>(mixcolor.blue << 11);
    }
    if (gradation_c_map) Colorstores(&gradation_c_map, G_xcolor, 256);
}

void G_colormap_set(int first, int count)
{
    // Each record needs its own pixel number and all three flags, since XStoreColors writes just
    // the cells and components that a record names.
    for (int i = 0; i < 256; ++i) {
        G_xcolor[i] = XColor{};
        G_xcolor[i].pixel = static_cast<unsigned long>(i);
        G_xcolor[i].flags = DoRed | DoGreen | DoBlue;
    }
    // Comes after the loop, which zeroes the records, and before the change below, which skips
    // these two cells.
    for (unsigned long cell : {fore, back})
        if (cell < 256) QueryColor(cmap, &G_xcolor[cell]);
    G_Colormap_change(first, count);
}

void GradationColorStore()
{
    // Same limits as the step control, so the store stays within the 16 positions of a row.
    const int n = G_step < 3 ? 3 : G_step > 16 ? 16 : G_step;
    const ColorEntry* row = G_color[shading];
    for (int k = 0; k < n; ++k) {
        XColor& c = G_xcolor[(G_number + k) & 255];
        c.red = static_cast<unsigned short>(row[k].red << 11);
        c.green = static_cast<unsigned short>(row[k].green << 11);
        c.blue = static_cast<unsigned short>(row[k].blue << 11);
        c.flags = DoRed | DoGreen | DoBlue;
    }
    // Sends just the n ramp records, which lie next to each other from G_number on; the other
    // cells are untouched.
    if (gradation_c_map) Colorstores(&gradation_c_map, &G_xcolor[G_number & 255], n);
    cge_repaint(Gradation.window);
}

// For changes to the ends, the steps or the step count: the rows are recomputed first, because the
// store reads them from G_color.
void Gradetion_set()
{
    gradation_compute();
    GradationColorStore();
}

// Takes position p as the mixing colour, then stores that one cell, so a drag along the bar need
// not rewrite the whole colormap.
void color_get_at(int p)
{
    G_Color_Get(p);
    if (mixc < 256 && gradation_c_map) {
        XColor& c = G_xcolor[mixc];
        c.red = static_cast<unsigned short>(mixcolor.red << 11);
        c.green = static_cast<unsigned short>(mixcolor.green << 11);
        c.blue = static_cast<unsigned short>(mixcolor.blue << 11);
        Colorstore(&gradation_c_map, &c);
    }
    ColorElementDisplay();
}

// Serves both entering and leaving; the table entry decides which map is installed. It takes the
// map's address, not its value, because the tables are initialised before the colormap is created.
void _InstallColormap(long map_address)
{
    // NotifyInferior means that the pointer only moved between the stage and one of its children,
    // so the right map is already in.
    if (Event.xcrossing.detail == NotifyInferior) return;
    int first, count;
    visible(&first, &count);
    // The bank or the mixing colour may have changed since the last crossing, so the mirror is
    // refreshed before it is installed.
    G_Colormap_change(first, count);
    Colormap map = *reinterpret_cast<const Colormap*>(map_address);
    if (map) XInstallColormap(display, map);
}

void label(const char* text) { _MojiWriteCenter(reinterpret_cast<long>(text)); }

void _GstepExpose(long)
{
    static char t[3];
    gradation_step_text(t);
    label(t);
}

// The last ramp cell moves with the step count, so the right end button needs a new background
// pixel: with G_number 224 and 8 steps it is 231.
void _GstepChange(long)
{
    if (!gradation_step_change(get_ud(Event.xbutton))) return;
    cge_repaint(GradationSteps.window);
    cge_repaint(Gradation.window);
    SetBackground(GradationPut02.window, static_cast<unsigned long>(G_number + G_step - 1));
    cge_repaint(GradationPut02.window);
    Gradetion_set();
}

void _ShadingExpose(long)
{
    static char t[16];
    gradation_shading_text(t);
    label(t);
}

// Needs no recomputation: all 63 rows are already there, and only the choice of the row to store
// changes.
void _Shading(long)
{
    if (!gradation_shading_press(Event.xbutton.button, tablet())) return;
    cge_repaint(GradationBright.window);
    cge_repaint(Gradation.window);
    GradationColorStore();
}

// The value comes by address, so one expose routine per colour serves both the left and the right
// end.
void step_label(const char* prefix, long value_address)
{
    static char t[8];
    gradation_signed_text(prefix, *reinterpret_cast<const int*>(value_address), t);
    label(t);
}

void _RedExpose(long value_address) { step_label("R:", value_address); }
void _GreenExpose(long value_address) { step_label("G:", value_address); }
void _BlueExpose(long value_address) { step_label("B:", value_address); }

// The pressed button is the one whose label shows the value, so repainting the event's window is
// enough before the rows are recomputed.
void _GradationAdder(long value_address)
{
    if (!signed_step_press(reinterpret_cast<int*>(value_address), Event.xbutton.button, tablet()))
        return;
    cge_repaint(Event.xany.window);
    Gradetion_set();
}

void GrsuuAddressChange(long)
{
    gradation_direction_toggle();
    GrsuuAddressModeWrite(GR_PutMuki.window, GrMukiMode);
}

// Setting an end also puts shading back to 31, hence the repaint of the shading button. The
// event's window is the end button itself, which gets the first or the last ramp cell as its
// background.
void end_colour(bool right)
{
    gradation_set_end(right);
    cge_repaint(GradationBright.window);
    Gradetion_set();
    Window w = Event.xany.window;
    SetBackground(w, static_cast<unsigned long>(G_number + (right ? G_step - 1 : 0)));
    cge_repaint(w);
}

void _GColorPut01(long) { end_colour(false); }
void _GColorPut02(long) { end_colour(true); }

void _GradationExpose(long)
{
    Window w = Event.xany.window;
    Clearwindow(w);
    // n is the number of distinct colours in the shown row and can be below the step count. With n
    // = 5 and 8 steps, positions 0 to 4 get colour boxes and 5 to 7 a star.
    const int n = G_step_now[shading], steps = G_step < 3 ? 3 : G_step > 16 ? 16 : G_step;
    XRectangle frames[16];
    // Positions are 20 pixels apart, so 16 of them fill the bar's width of 321; the fill below
    // sits two pixels inside each frame.
    for (int i = 0; i < n && i < 16; ++i) frames[i] = {static_cast<short>(1 + 20 * i), 1, 18, 19};
    boxsw(w, gc, frames, n, fore);
    for (int i = 0; i < n && i < 16; ++i)
        Fillboxw(w, gc, 3 + 20 * i, 3, 15, 16, static_cast<unsigned long>(G_number + i));
    const int h = font0->max_bounds.ascent + font0->max_bounds.descent;
    const int tw = text_width(font0, "*");
    for (int i = n; i < steps; ++i)
        text_write_color3(w, gc, 1 + 20 * i + 9 - tw / 2, 1 + 9 - h / 2, "*", font0, fore);
}

// Starts a pick: MotionPoint is set along with PressPoint, so the first motion inside the same
// position does nothing.
void _GColorGet01(long)
{
    PressPoint = MotionPoint = gradation_position(Event.xbutton.x);
    color_get_at(PressPoint);
}

void _GColorGet02(long)
{
    int p = gradation_position(Event.xmotion.x);
    // Motion within one position would store the same colour again.
    if (p == MotionPoint) return;
    MotionPoint = p;
    color_get_at(p);
}

// Ends the pick: the release position becomes the mixing colour, and the range from the press
// fills the move block, which col_mode then marks as held.
void _GColorGet03(long)
{
    ReleasePoint = gradation_position(Event.xbutton.x);
    color_get_at(ReleasePoint);
    gradation_pick_range(PressPoint, ReleasePoint);
    col_mode = kColMoveHeld;
    if (ColorMenuChange) ColorMenuChange();
}

// Entering passes the window's own map and leaving passes the editor's. An empty entry ends each
// table.
EventEntry event_entry[] = {
    {EnterWindowMask, EnterNotify, nullptr, _InstallColormap,
     reinterpret_cast<long>(&gradation_c_map)},
    {LeaveWindowMask, LeaveNotify, nullptr, _InstallColormap, reinterpret_cast<long>(&cmap)},
    {ButtonPressMask, ButtonPress, nullptr, nullptr, 0},
    {}};
EventEntry event_entry1[] = {{ExposureMask, Expose, nullptr, _GstepExpose, 0},
                             {ButtonPressMask, ButtonPress, nullptr, _GstepChange, 0},
                             {}};
EventEntry event_entry2[] = {{ExposureMask, Expose, nullptr, _GradationExpose, 0},
                             {ButtonPressMask, ButtonPress, nullptr, _GColorGet01, 0},
                             {ButtonMotionMask, MotionNotify, nullptr, _GColorGet02, 0},
                             {ButtonReleaseMask, ButtonRelease, nullptr, _GColorGet03, 0},
                             {}};
EventEntry event_entry3[] = {{ButtonPressMask, ButtonPress, nullptr, _GColorPut01, 0}, {}};
EventEntry event_entry4[] = {{ButtonPressMask, ButtonPress, nullptr, _GColorPut02, 0}, {}};
EventEntry event_entry5[] = {{ExposureMask, Expose, nullptr, _ShadingExpose, 0},
                             {ButtonPressMask, ButtonPress, nullptr, _Shading, 0},
                             {}};
// Ties the label and the press handler of a button to the same step variable, so the number shown
// is the one that a press changes.
#define STEP_EVENT(name, expose, value)                                                           \
    EventEntry name[] = {                                                                         \
        {ExposureMask, Expose, nullptr, expose, reinterpret_cast<long>(&value)},                  \
        {ButtonPressMask, ButtonPress, nullptr, _GradationAdder, reinterpret_cast<long>(&value)}, \
        {}};
STEP_EVENT(event_entry6, _RedExpose, L_red)
STEP_EVENT(event_entry7, _GreenExpose, L_green)
STEP_EVENT(event_entry8, _BlueExpose, L_blue)
STEP_EVENT(event_entry9, _RedExpose, R_red)
STEP_EVENT(event_entry10, _GreenExpose, R_green)
STEP_EVENT(event_entry11, _BlueExpose, R_blue)
#undef STEP_EVENT
EventEntry event_entry12[] = {{ButtonPressMask, ButtonPress, nullptr, GrsuuAddressChange, 0}, {}};

}  // namespace

// Returns 1, or -1 when the stage or one of its parts cannot be made. The ramp state is reset on
// each opening, whereas GrMukiMode is kept and the move block's addresses are set from it.
int GradetionWindowOpen()
{
    gradation_reset();
    GrsuuAddressSet(GrMukiMode);
    const int W = cge_W(), H = cge_H();
    int m = cgbank[char_bank & 3].bitmode;
    // An unexpected bitmode is treated as 2, which keeps the index inside cetcstagey.
    m = m < 0 || m > 2 ? 2 : m;
    if (cge_button(&GradationStage, 35, cetcstagey[m], 399, 3 * H + 30, 2,
                   ColorMakeStage.client.window, event_entry, 1) < 0)
        return -1;
    Window s = GradationStage.window;
    Createcolormap2(&gradation_c_map, s);
    Setcolormap(s, gradation_c_map);
    int first, count;
    visible(&first, &count);
    G_colormap_set(first, count);
    // Places the upper and lower rows by the character width W: with W = 8 the shading button
    // starts at x = 42 and the direction button at 151.
    struct Part {
        XButton* b;
        int x, y, w, h, border;
        const EventEntry* events;
    } parts[] = {
        {&GradationSteps, 5, 5, 4 * W, H + 1, 2, event_entry1},
        {&GradationBright, 4 * W + 10, 5, 13 * W, H + 1, 2, event_entry5},
        {&GR_PutMuki, 17 * W + 15, 5, 24, 24, 2, event_entry12},
        {&GradationPut01, 6, 40, 20, 20, 2, event_entry3},
        {&Gradation, 38, 40, 321, 22, 1, event_entry2},
        {&GradationPut02, 369, 40, 20, 20, 2, event_entry4},
        {&GL_RedButton, 5, 70, 5 * W, H + 2, 1, event_entry6},
        {&GL_GreenButton, 5 * W + 8, 70, 5 * W, H + 2, 1, event_entry7},
        {&GL_BlueButton, 10 * W + 11, 70, 5 * W, H + 2, 1, event_entry8},
        {&GR_RedButton, 15 * W + 25, 70, 5 * W, H + 2, 1, event_entry9},
        {&GR_GreenButton, 20 * W + 28, 70, 5 * W, H + 2, 1, event_entry10},
        {&GR_BlueButton, 25 * W + 31, 70, 5 * W, H + 2, 1, event_entry11},
    };
    for (const Part& p : parts)
        if (cge_button(p.b, p.x, p.y, p.w, p.h, p.border, s, p.events, 1) < 0) return -1;
    SetBackground(GradationPut01.window, static_cast<unsigned long>(G_number));
    SetBackground(GradationPut02.window, static_cast<unsigned long>(G_number + G_step - 1));
    GrsuuAddressModeWrite(GR_PutMuki.window, GrMukiMode);
    // Comes last because it repaints the bar, whose window must exist by then.
    Gradetion_set();
    return 1;
}

void gradation_close()
{
    if (gradation_c_map) {
        // Should the pointer still be in the window, its map is the installed one: the
        // editor's own goes back first, or freeing would leave the screen on the default map.
        if (cmap) XInstallColormap(display, cmap);
        XFreeColormap(display, gradation_c_map);
    }
    // Cleared so that later stores are skipped and a second close frees nothing.
    gradation_c_map = 0;
    GradationStage = XButton{};
}
