// The character editor's sub-window builders: the tool column with the undo icon, the spray
// menu, the scroll-type buttons, the character-sort buttons, and the small movable M window
// (a frame with a drag bar over a client area) with its outline drag.
#include "editor/cge/cge_windows.hpp"
#include "editor/cge/tool_menu.hpp"
#include "editor/cge/tool_menu_view.hpp"

// Builds groups of X windows for the character editor and drags the movable ones. The openers make
// a stage or frame first and then its buttons as children, all through cge_button, pairing each
// button with an event table that names its handlers and the long they receive. The tables filled
// at run time and the window records are file-level state, so opening a group again overwrites its
// entries. A movable window is opened unmapped by OpenMoveWindow and shown by Map_M_Window; a
// press on its bar then runs _M_ButtonPress, which keeps control until the button is released.
XButton CGEMenuStage, CGEMenuButton[19];
XButton SprayMenuStage, SprayMenu[3];
XButton ScrollTypeButton, ScrollWidthButton;
XButton CharSortStage, CharSortButton[2];
MWindow BitBigButton;
MWindow CharSearchStage;

namespace {

// The addresses, not the values, go to the handlers as event data, so the index here ties button i
// to its spray setting.
const int* const kSprayValues[3] = {&Spray_Small, &Spray_Medium, &Spray_Large};

EventEntry CGEMenuStageEvent[] = {{ButtonPressMask, ButtonPress, nullptr, M_Dummy, 0}, {}};
EventEntry CGEMenuEvent[19][3];
EventEntry SprayMenuEvent[3][3];
EventEntry CgeScrollType_event[] = {
    {ExposureMask, Expose, nullptr, _CgeScrollTypeExpose, 0},
    {ButtonPressMask, ButtonPress, nullptr, _ScrollTypePress, reinterpret_cast<long>(&scroll_type)},
    {}};
EventEntry CgeScrollWidth_event[] = {
    {ExposureMask, Expose, nullptr, _ScrollWidthExpose, reinterpret_cast<long>(&CgeScrollWidth)},
    {ButtonPressMask, ButtonPress, nullptr, _ScrollWidthPress,
     reinterpret_cast<long>(&CgeScrollWidth)},
    {}};
EventEntry CharSortEvent[2][3];
// Slot 0 belongs to BitBigButton; slot 1 serves any other MWindow, and opening one rewrites that
// slot with its own record.
EventEntry M_Button_event[2][3];

// Tool 18 is the one tool whose picture is not at its own number in g_cmenu_pix; tool 5 uses
// picture 5, tool 18 uses picture 40.
int tool_icon(int tool) { return tool == 18 ? 40 : tool; }

}  // namespace

// Does nothing on purpose: a window that selects ButtonPress keeps the press, where X would
// otherwise propagate it to the parent window.
void M_Dummy(long) {}

EventEntry M_Dummy_event[] = {{ButtonPressMask, ButtonPress, nullptr, M_Dummy, 0}, {}};

// Returns 1 on success; any other result from MakeXButton2 is reported through err_main and
// becomes -1, which callers test as < 0.
int cge_button(XButton* b, int x, int y, int w, int h, int border, Window parent,
               const EventEntry* events, int map)
{
    if (MakeXButton2(b, x, y, w, h, border, fore, back, parent, events, map) == 1) return 1;
    err_main();
    return -1;
}

int CGEMenuOpen()
{
    if (cge_button(&CGEMenuStage, 1139, 300, 86, 506, 0, m_window, CGEMenuStageEvent, 1) < 0)
        return -1;
    for (int i = 0; i < 19; ++i) {
        long data = reinterpret_cast<long>(&CGEModeNum[i]);
        CGEMenuEvent[i][0] = {ExposureMask, Expose, nullptr, _CGEMenuExpose, data};
        CGEMenuEvent[i][1] = {ButtonPressMask, ButtonPress, nullptr, _CGEMenuPress, data};
        CGEMenuEvent[i][2] = {};
        // Two columns at a pitch of 42: button 5 lands at (42, 84). A button is 44 wide with its
        // borders, so neighbours share a 2-pixel border and two columns fill the stage's 86.
        if (cge_button(&CGEMenuButton[i], 42 * (i % 2), 42 * (i / 2), 40, 40, 2,
                       CGEMenuStage.window, CGEMenuEvent[i], 1) < 0)
            return -1;
        ChangeBackgroundPixmap(CGEMenuButton[i].window, g_cmenu_pix[tool_icon(CGEModeNum[i])]);
        // Zero width and height mean the whole window to X, and the last argument asks for an
        // Expose, so the new background is painted and the expose handler runs.
        Clearwindowarea(CGEMenuButton[i].window, 0, 0, 0, 0, 1);
    }
    // The undo button: a plain icon window the press dispatch compares by id.
    OpenMenuIcon(&CGEWindows[24], CGEMenuStage.window, 0, 462);
    ChangeBackgroundPixmap(CGEWindows[24], g_cmenu_pix[39]);
    Map_window0(CGEWindows[24]);
    return 1;
}

int SprayMenuOpen()
{
    const int H = cge_H();
    if (cge_button(&SprayMenuStage, 957, 137, 102, H + 7, 1, m_window, nullptr, 1) < 0) return -1;
    for (int i = 0; i < 3; ++i) {
        long data = reinterpret_cast<long>(kSprayValues[i]);
        SprayMenuEvent[i][0] = {ExposureMask, Expose, nullptr, _SprayMenuExpose, data};
        SprayMenuEvent[i][1] = {ButtonPressMask, ButtonPress, nullptr, _SprayMenuPress, data};
        SprayMenuEvent[i][2] = {};
        if (cge_button(&SprayMenu[i], 34 * i, 0, 32, H + 5, 1, SprayMenuStage.window,
                       SprayMenuEvent[i], 1) < 0)
            return -1;
    }
    // The stage is created mapped and hidden again here, so the menu stays out of sight until
    // something maps it.
    Unmap_window(SprayMenuStage.window);
    return 1;
}

int ScrollTypeButtonOpen(Window parent)
{
    const int W = cge_W(), H = cge_H();
    if (cge_button(&ScrollTypeButton, 0, 0, 11 * W, H + 5, 1, parent, CgeScrollType_event, 1) < 0)
        return -1;
    // The first button spans 11 * W plus a 1-pixel border on either side, so this one starts
    // exactly where it ends.
    return cge_button(&ScrollWidthButton, 11 * W + 2, 0, 2 * W, H + 5, 1, parent,
                      CgeScrollWidth_event, 1);
}

int CharSortButtonOpen()
{
    const int H = cge_H();
    int w6 = text_width(font0, "XXXXXX"), w4 = text_width(font0, "XXXX"),
        w2 = text_width(font0, "XX");
    if (cge_button(&CharSortStage, 1139, 825, w6 + 8, H + 4, 0, m_window, nullptr, 1) < 0)
        return -1;
    for (int i = 0; i < 2; ++i) {
        CharSortEvent[i][0] = {ExposureMask, Expose, nullptr, CharSortExpose, 0};
        CharSortEvent[i][1] = {ButtonPressMask, ButtonPress, nullptr, CharSortPress, 0};
        CharSortEvent[i][2] = {};
    }
    // The second button starts at w4 + 2, over the first one's right border, and ends at w4 + w2 +
    // 8, which is the stage's width when six characters measure as four plus two.
    if (cge_button(&CharSortButton[0], 0, 0, w4, H, 2, CharSortStage.window, CharSortEvent[0],
                   1) < 0 ||
        cge_button(&CharSortButton[1], w4 + 2, 0, w2 + 2, H, 2, CharSortStage.window,
                   CharSortEvent[1], 1) < 0)
        return -1;
    Unmap_window(CharSortStage.window);
    return 1;
}

int OpenMoveWindow(MWindow* m, Window parent, int x, int y, int width, int height,
                   const EventEntry* client_events)
{
    // The extra 8 is the client's two 4-pixel borders; the extra 40 is those plus the 32 rows the
    // bar takes (24 and its borders). Map is 0 here but 1 for the children, so mapping the frame
    // alone shows everything.
    if (cge_button(&m->frame, x, y, width + 8, height + 40, 2, parent, M_Dummy_event, 0) < 0)
        return -1;
    long record = reinterpret_cast<long>(m);
    M_Button_event[m == &BitBigButton ? 0 : 1][0] = {ExposureMask, Expose, nullptr,
                                                      _M_ButtonExpose, record};
    M_Button_event[m == &BitBigButton ? 0 : 1][1] = {ButtonPressMask, ButtonPress, nullptr,
                                                      _M_ButtonPress, record};
    M_Button_event[m == &BitBigButton ? 0 : 1][2] = {};
    if (cge_button(&m->bar, 0, 0, width, 24, 4, m->frame.window,
                   M_Button_event[m == &BitBigButton ? 0 : 1], 1) < 0)
        return -1;
    ChangeBorderPixmap(m->bar.window, ChequerLight);
    return cge_button(&m->client, 0, 32, width, height, 4, m->frame.window, client_events, 1);
}

void Map_M_Window(MWindow m) { Map_window0(m.frame.window); }
void Unmap_M_Window(MWindow m) { Unmap_window(m.frame.window); }
void Resize_M_Window(MWindow m, int width, int height) { Window_resize(m.frame.window, width, height); }

// Sizes the window by its client area, keeping the frame's surplus as it is: a 100x50 client in a
// 108x90 frame, resized to 200x60, gets a 208x100 frame. The bar keeps its width. If either
// attribute query fails, nothing is resized.
void Resize_M_WindowFromStage(MWindow m, int width, int height)
{
    XWindowAttributes f, c;
    if (!Get_window_atr(m.frame.window, &f) || !Get_window_atr(m.client.window, &c)) return;
    Window_resize(m.frame.window, width + (f.width - c.width), height + (f.height - c.height));
    Window_resize(m.client.window, width, height);
}

void M_WindowPositionSave(MWindow m, int* x, int* y) { Get_Geometry(m.frame.window, x, y); }

void _M_ButtonExpose(long) {}

void _M_ButtonPress(long record)
{
    MWindow* m = reinterpret_cast<MWindow*>(record);
    Window bar = m->bar.window;
    ChangeBorderPixmap(bar, Chequer);
    flush();
    static Cursor arrow = Fontcursor(132);
    Window frame = 0, parent = 0;
    XWindowAttributes fa, pa;
    // The grab comes first in the chain, so a failure of a later query reaches the else branch
    // with the pointer still grabbed, and the ungrab there releases it.
    if (Pointergrab(bar, True, ButtonReleaseMask | ButtonMotionMask, GrabModeAsync,
                    GrabModeAsync, None, arrow, Event.xbutton.time) == 0 &&
        FindParentWindow(bar, &frame) && FindParentWindow(frame, &parent) &&
        Get_window_atr(frame, &fa) && Get_window_atr(parent, &pa)) {
        int w = fa.width + 2 * fa.border_width, h = fa.height + 2 * fa.border_width;
        int px, py;
        Mousepointer3(parent, &px, &py);
        // The offset from pointer to frame corner stays fixed for the drag: with the frame at 100
        // and the pointer at 130 it is -30, so a pointer at 150 puts the frame at 120.
        int ox = fa.x - px, oy = fa.y - py;
        int x = fa.x, y = fa.y;
        boxww(parent, rgc, x, y, w, h);
        for (;;) {
            XEvent ev;
            event_set(&ev);
            if (ev.type == MotionNotify) {
                // The old outline is drawn over with the same coordinates to take it off, so this
                // must come before x and y change.
                boxww(parent, rgc, x, y, w, h);
                Mousepointer3(parent, &px, &py);
                x = px + ox;
                y = py + oy;
                // At least about half the width stays inside the parent: with w 108 and a parent
                // 1000 wide, x runs from -54 to 946. The limits on y likewise keep part of the bar
                // within reach, so the window can be dragged back.
                x = x < -(w / 2) ? -(w / 2) : x > pa.width - w / 2 ? pa.width - w / 2 : x;
                y = y < -20 ? -20 : y > pa.height - 20 ? pa.height - 20 : y;
                boxww(parent, rgc, x, y, w, h);
            } else if (ev.type == ButtonRelease) {
                boxww(parent, rgc, x, y, w, h);
                Pointerungrab(ev.xbutton.time);
                // The frame itself moves only now; until the release just the outline followed the
                // pointer.
                Window_move(frame, x, y);
                window_raise(frame);
                break;
            }
        }
    } else {
        Pointerungrab(CurrentTime);
    }
    ChangeBorderPixmap(bar, ChequerLight);
    flush();
}
