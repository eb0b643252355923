// The screen editor mode: entry and per-visit resets, the mode's loop with the idle automatic
// transmission, the hand-over to the character editor when the mode is left, the redraws after
// a file load and for the dialogs, and the window side of Recover, transmission and From Map.
#include "editor/scr/screen_raster.hpp"
#include "editor/scr/screen_tools.hpp"
#include "editor/scr/scr_windows.hpp"
#include "editor/shell/end_dialog.hpp"
#include "editor/shell/mode_entries.hpp"

// scr_main creates the images once, then runs scr_enter, scr_loop and scr_leave in that order on
// each visit. The loop puts one event at a time into the global Event, and dispatch_lists hands it
// to the handler recorded for its window. Banks are sent through this pointer: TransmitSW marks a
// waiting change, and the loop sends the current bank once no press has come for longer than the
// set delay. Renders fill the static image bytes, put them into pixmaps and leave the windows to
// be repainted.
int (*scr_send_scr)(int bank) = auto_transm_scr;

namespace {

void repaint(Window w) { Clearwindowarea(w, 0, 0, 0, 0, 1); }

struct Size {
    int w, h;
};
Size size_of(Window w)
{
    XWindowAttributes a{};
    Get_window_atr(w, &a);
    return {a.width, a.height};
}

int scr_first_init()
{
    work_image = Imagecreate(kScrImageW, kScrImageH);
    scr_ximg = Imagecreate(kScrImageW, kScrImageH);
    chr_ximg = Imagecreate(kChrImageW, kChrImageH);
    if (!work_image || !scr_ximg || !chr_ximg) return -1;
    // The images borrow the static pixel arrays, so a render that writes the bytes needs no copy
    // into the image.
    work_image->data = reinterpret_cast<char*>(scr_image);
    scr_ximg->data = reinterpret_cast<char*>(scrn_image);
    chr_ximg->data = reinterpret_cast<char*>(chr_image);
    return 0;
}

// A frame to its saved place and client size.
void place_frame(Window stage, XButton* parts, WindowPlace* rect)
{
    Window_move(stage, rect->x, rect->y);
    Size c = size_of(parts[kSwClient].window);
    Window ids[17];
    for (int i = 0; i < 17; ++i) ids[i] = parts[i].window;
    int w = rect->width, h = rect->height;
    // change_size gets differences, not sizes: a saved width of 640 over a present 500 passes 140.
    change_size(ids, stage, w - c.w, h - c.h, rect);
}

void scr_enter()
{
    recovsw = 0;
    // Leaving the mode unmaps the From window without touching this flag, so it is cleared here.
    from_window_sw = 0;
    TransmitSW = 0;
    scr_tool_ready = 0;
    scr_picked = 0;
    frame_sw = 1;
    allpoint_sw = 0;
    scr_put_flag = 1;
    screenADDstart = screenADDend = 0;
    // Values read back from a state backup stay inside their ranges.
    scr_bank &= 3;
    scr_zoom &= 1;
    s_element.zoom &= 1;
    s_element.extra &= 3;
    // Three zoom values cannot be kept in range by a mask, so anything outside 0..2 becomes 1.
    if (c_element.zoom < 0 || c_element.zoom > 2) c_element.zoom = 1;
    scr_palette_set();
    scr_disp();
    scr_readouts_reset();
    place_frame(SCRSchrStage, SCRSchr, &wsdt[0]);
    place_frame(SCRSscrStage, SCRSscr, &wsdt[1]);
    Map_window0(SelectStage);
    Map_window0(SubSelectStage);
    Map_window0(SCRMenuStage);
    Map_window0(SCRMAPSubMenuStage);
    Map_window0(SCRMAPPosStage);
    Map_window0(SCRMAPEditStage);
    for (XButton& b : SCRSubcom) Map_window0(b.window);
    Map_window0(SCRTransmitStage);
    window_map(SCRSchrStage, chm_sw == 1);
    window_map(SCRSscrStage, scm_sw == 1);
    scr_data_cnv(SCRwork_pix, work_image, scr_image);
    scr_chr_write_change(chr_pix, chr_ximg, chr_image);
    scr_scr_data_cnv(scr_pix, scr_ximg, scrn_image);
    scr_clamp_subwindows();
    // The tool number indexes scr_menu_initial next, so a value outside 0..8 falls back to tool 0.
    if (scrmnno < 0 || scrmnno > 8) scrmnno = 0;
    scr_menu_initial[scrmnno]();
    ScreenSubWindowUnmap(scrmnno);
    del_buttonpress();
}

void dispatch_lists()
{
    XButton* b = nullptr;
    if (FindSaveWindow(display, Event.xany.window, &b, menusavewind) == 1 && b->dispatcher)
        b->dispatcher(b);
    // Cleared again so that a hit in the first list cannot carry over to the second.
    b = nullptr;
    if (FindSaveWindow2(display, Event.xany.window, &b, scrsavewind, kSubSaveWindows) == 1 &&
        b->dispatcher)
        b->dispatcher(b);
}

bool transmission_due(long now, long t0)
{
    // The comparison is strict: with a delay of 500 and t0 at 1000, 1500 is too early and 1501 is
    // due.
    return AutoTransmitSW == 1 && TransmitSW == 1 && now - t0 > optparam.delay;
}

void scr_loop()
{
    long t0 = now_ms();
    ProcessDone = 1;
    while (ProcessDone) {
        if (!EventSet_MarkII(&Event)) {
            long now = now_ms();
            if (transmission_due(now, t0)) {
                AutoTransmitSCR();
                t0 = now;
                TransmitSW = 0;
                continue;
            }
            int wait = -1;
            if (AutoTransmitSW == 1 && TransmitSW == 1) {
                // The extra 1 matches the strict comparison in transmission_due, so the wait does
                // not end a millisecond early; it is kept within 1..10000.
                long left = optparam.delay - (now - t0) + 1;
                wait = left < 1 ? 1 : left > 10000 ? 10000 : static_cast<int>(left);
            }
            wait_x_input(wait);
            continue;
        }
        const bool press = Event.type == ButtonPress;
        if (press) {
            t0 = now_ms();
            // A press outside these two From controls closes the window and is still dispatched,
            // so pressing the From button itself closes the window and then maps it again.
            if (from_window_sw && Event.xbutton.window != SCRScom[2].window &&
                Event.xbutton.window != SCRScom[3].window) {
                Unmap_window(SCRMAPFromStage);
                from_window_sw = 0;
            }
            scr_pointer_readouts();
            del_buttonpress();
        }
        dispatch_lists();
        // Presses that came in while the handler ran are dropped, not replayed.
        if (press) del_buttonpress();
    }
}

void scr_leave()
{
    flush();
    scr_hand_over_to_cge();
    SetBackground(SCRSchr[kSwReadout].window, back);
    Unmap_window(SelectStage);
    Unmap_window(SubSelectStage);
    // The windows are unmapped, not destroyed, so a later visit can map them again.
    for (Window w : {SCRMenuStage, SCRCchgStage, SCRSubcom[0].window, SCRSubcom[1].window,
                     SCRSubcom[2].window, SCRMAPSubMenuStage, SCRMAPEditStage, SCRMAPPosStage,
                     SCRMAPFromStage, SCRMAPScom[1], SCRMAPScom[0], SCRTransmitStage, SCRSchrStage,
                     SCRSscrStage})
        Unmap_window(w);
    flush();
    FreeSaveWindow(topsavewind);
}

}  // namespace

void scr_main()
{
    if (!scr_initpass_flag) {
        // Without its images the mode cannot run: the ERR dialog ends the program.
        if (scr_first_init() < 0) {
            err_main();
            return;
        }
        scr_initpass_flag = 1;
    }
    scr_enter();
    scr_loop();
    scr_leave();
}

void screen_expose()
{
    // Works on the global Event, which a drag loop must have filled before calling.
    dispatch_lists();
}

void PictureWriteScreen()
{
    scr_palette_set();
    scr_chr_write_change(chr_pix, chr_ximg, chr_image);
    // The loaded data may carry another cell size, so the origin is clipped before the edit area
    // is rendered.
    scr_clip_origin();
    scr_edit_redraw(SCRwork_pix, work_image, scr_image);
    scr_scr_data_cnv(scr_pix, scr_ximg, scrn_image);
    repaint(SCRSscr[kSwClient].window);
    repaint(SCRSscr[kSwBank].window);
    repaint(SCRSchr[kSwBank].window);
    for (int i : {1, 2, 7, 8}) repaint(SCRSubMenu[i].window);
    repaint(SCRSubcom[1].window);
}

void scr_recover_bank(Pixmap p, XImage* image, uint8_t* bytes)
{
    scr_swap_undo();
    scr_data_cnv(p, image, bytes);
    // Marks the recovered bank as a change for the idle transmission in scr_loop.
    TransmitSW = 1;
    repaint(SCREdit[2].window);
}

void AutoTransmitSCR()
{
    if (scr_send_scr) scr_send_scr(scr_bank);
}

void scr_map_import(Pixmap p, XImage* image, uint8_t* bytes)
{
    scr_map_import_cells();
    // The import may change the cell size; the view stays inside the screen.
    scr_clip_origin();
    scr_data_cnv(p, image, bytes);
    scr_palette_set();
    scr_chr_write_change(chr_pix, chr_ximg, chr_image);
    del_expose();
    repaint(SCREdit[2].window);
    for (int i : {1, 2, 7, 8}) repaint(SCRSubMenu[i].window);
    repaint(SCRSubcom[1].window);
    repaint(SCRSchr[kSwBank].window);
    repaint(SCRSchr[kSwClient].window);
    scr_edit_refresh();
}
