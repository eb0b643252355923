// The map editor mode: entry and per-visit set-up, the mode's loop, the hand-over to the
// character editor when it is left, and the redraws after a file load and for the dialogs.
#include "editor/map/map_windows.hpp"
#include "editor/shell/end_dialog.hpp"
#include "editor/shell/mode_entries.hpp"

namespace {

// Offers the current Event to two lists, sub-windows first and then the menu. Both lookups run
// even when the first finds a handler, and `b` is cleared in between so that a button from the
// first cannot be called a second time.
void dispatch_lists()
{
    XButton* b = nullptr;
    if (FindSaveWindow2(display, Event.xany.window, &b, mapsavewind, kSubSaveWindows) == 1 && b->dispatcher)
        b->dispatcher(b);
    b = nullptr;
    if (FindSaveWindow(display, Event.xany.window, &b, menusavewind) == 1 && b->dispatcher)
        b->dispatcher(b);
}

// Moves frame k to its stored place, then resizes it if its client window differs from the stored
// size.
void place_frame(int k)
{
    Window stage = map_substage(k);
    WindowPlace& r = map_place(k);
    Window_move(stage, r.x, r.y);
    XWindowAttributes a{};
    Get_window_atr(map_subwin(k)[kSwClient].window, &a);
    Window ids[17];
    for (int i = 0; i < 17; ++i) ids[i] = map_subwin(k)[i].window;
    int w = r.width, h = r.height;
    // change_size gets differences, not sizes: a stored width of 600 over a client of 512 passes
    // 88. It also gets the address of the stored place itself, not of a copy.
    if (w != a.width || h != a.height) change_size(ids, stage, w - a.width, h - a.height, &r);
}

// Returns -1 if the images cannot be created; map_main then skips both the loop and map_leave.
int map_enter()
{
    map_model_reset();
    Displaycursor(m_window, curwait);
    // The images are made on the first successful entry only. The flag is set after creation, so a
    // failed attempt is tried again on the next entry.
    if (!map_initpass_flag) {
        if (map_images_create() < 0) return -1;
        map_initpass_flag = 1;
    }
    Window_move(SelectStage, 1170, 1);
    Window_move(SubSelectStage, 1170, 142);
    map_disp();
    Unmap_window(MAPSmap[kSwReadout].window);
    for (Window w : {SelectStage, SubSelectStage, MAPMenuStage, SCRMAPPosStage, SCRMAPEditStage,
                     SCRMAPSubMenuStage, SCRMAPSubPsizStage, MAPBankStage})
        Map_window0(w);
    // All four frames are placed whatever their flags say; the flags below decide only which ones
    // are shown.
    for (int k : {1, 2, 3, 4}) place_frame(k);
    if (chrmp_flg) Map_window0(MAPSchrStage);
    if (pnlmp_flg) Map_window0(MAPSpnlStage);
    if (smpmp_flg) {
        smp_top_clamp();
        smp_view_refresh();
        Map_window0(MAPSmapStage);
    }
    if (splmp_flg) {
        spl_top_clamp();
        spl_view_refresh();
        Map_window0(MAPEpnlStage);
    }
    map_palette_load();
    // Clamping comes before the refreshes because the renderers start drawing from these origins.
    chr_top_clamp();
    pnl_top_clamp();
    map_top_clamp();
    chr_view_refresh();
    pnl_view_refresh();
    map_view_refresh();
    // The tool buttons show tool 0 as current.
    for (int i = 0; i < 9; ++i) Clearwindowarea(MAPMenu[i].window, 0, 0, 0, 0, 1);
    del_buttonpress();
    Displaycursor(m_window, cursor);
    return 0;
}

void map_leave()
{
    // The character editor takes over the character bank, colour bank, half and quarter of the
    // current map's panel record.
    const BankRecord& p = cur_prec();
    char_bank = p.charbank & 3;
    cgbank[char_bank].colbank = p.colbank;
    cgbank[char_bank].half = p.half;
    cgbank[char_bank].quarter = p.quarter;
    // Leaves room for nine of the widest characters left of 1250: a 10 pixel font gives 1160.
    int x = 1250 - 9 * font0->max_bounds.width;
    Unmap_window(SelectStage);
    Unmap_window(SubSelectStage);
    Window_move(SelectStage, x, 1);
    Window_move(SubSelectStage, x, 142);
    for (Window w : {MAPMenuStage, SCRMAPPosStage, MAPBankStage, MAPCchgStage, SCRMAPSubMenuStage,
                     SCRMAPSubPsizStage, SCRMAPEditStage, MAPScom[0].window, MAPScom[1].window, SCRMAPFromStage})
        Unmap_window(w);
    // Undoes the unmapping done in map_enter.
    Map_window1(MAPSmap[kSwReadout].window);
    for (int k : {1, 2, 3, 4}) Unmap_window(map_substage(k));
    flush();
    FreeSaveWindow(topsavewind);
}

}  // namespace

void map_main()
{
    if (map_enter() < 0) {
        err_main();
        return;
    }
    // Set only after a successful entry; the loop runs until it becomes 0, and map_leave follows.
    ProcessDone = 1;
    while (ProcessDone) {
        event_set(&Event);
        dispatch_lists();
    }
    map_leave();
}

// Handles the Event already fetched, without waiting for another.
void exporse_process() { dispatch_lists(); }

// Sub-windows are refreshed only if their flag is set, but the edit area always is.
void map_redraw()
{
    map_palette_load();
    if (chrmp_flg) {
        chr_top_clamp();
        chr_view_refresh();
        sendevent(MAPSchr[kSwBank].window);
    }
    if (smpmp_flg) {
        smp_top_clamp();
        smp_view_refresh();
        sendevent(MAPSmap[kSwBank].window);
    }
    // The panel views also name the sheet's file, which the load may have changed.
    if (pnlmp_flg) {
        pnl_top_clamp();
        pnl_view_refresh();
        sendevent(MAPSpnl[kSwBank].window);
        Clearwindowarea(MAPSpnl[kSwTop].window, 0, 0, 0, 0, 1);
    }
    if (splmp_flg) {
        spl_top_clamp();
        spl_view_refresh();
        sendevent(MAPEpnl[kSwBank].window);
        Clearwindowarea(MAPEpnl[kSwTop].window, 0, 0, 0, 0, 1);
    }
    map_top_clamp();
    map_view_refresh();
    for (int i : {1, 2, 7, 9, 3, 5}) sendevent(MAPSubMenu[i].window);
    Clearwindowarea(MAPSubMenu[8].window, 0, 0, 0, 0, 1);
}
