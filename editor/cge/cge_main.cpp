// The character editor's mode entry: binding its buffers once, opening its windows on every
// visit, the mode's event loop with the idle automatic transmission, the press dispatch by
// window, the mode's redraw function, and the commit and teardown when the mode is left.
#include "editor/cge/auto_transmit.hpp"
#include "editor/cge/bank_changes.hpp"
#include "editor/cge/bank_image.hpp"
#include "editor/cge/bitbig_windows.hpp"
#include "editor/cge/canvas_view.hpp"
#include "editor/cge/cge_windows.hpp"
#include "editor/cge/colour_making_view.hpp"
#include "editor/cge/dot_zoom.hpp"
#include "editor/cge/palette_table_view.hpp"
#include "editor/cge/tool_menu.hpp"
#include "editor/cge/tool_menu_view.hpp"
#include "editor/cge/visit_state.hpp"
#include "editor/shell/mode_entries.hpp"
#include "editor/shell/end_dialog.hpp"
#include "editor/shell/xlayer/shared_image.hpp"

namespace {

// Static pixel store of SubCGImage. XDestroyImage would hand it to free, so that image must not be
// destroyed with its data still attached.
uint8_t subcgimgdata[512 * 512];

EventEntry BitBig_event[] = {{}};
EventEntry CharSearchStage_event[] = {{ButtonPressMask, ButtonPress, nullptr, M_Dummy, 0}, {}};
EventEntry TransSub_event[] = {{ExposureMask, Expose, nullptr, _TransSubExpose, 0},
                               {ButtonPressMask, ButtonPress, nullptr, _TransSubPress, 0},
                               {}};
EventEntry TransSub2_event[] = {{ButtonPressMask, ButtonPress, nullptr, _TransSub2Press, 0}, {}};

// Looks the event's window up in both lists, since a button may be registered in either. The
// pointer is cleared before each search, and a window without an entry or a dispatcher is passed
// over.
void run_dispatchers()
{
    XButton* b = nullptr;
    if (FindSaveWindow(display, Event.xany.window, &b, topsavewind) == 1 && b->dispatcher)
        b->dispatcher(b);
    b = nullptr;
    if (FindSaveWindow(display, Event.xany.window, &b, menusavewind) == 1 && b->dispatcher)
        b->dispatcher(b);
}

// Runs until something sets ProcessDone to 0. Queued events come first and the automatic
// transmission gets a turn only when there are none, so it does not hold up input that is already
// waiting.
void cge_loop()
{
    ProcessDone = 1;
    while (ProcessDone) {
        if (EventSet_MarkII(&Event)) {
            if (Event.type == ButtonPress) {
                cge_note_press(cge_clock_ms());
                cge_press_position();
                cge_press_dispatch(col_pix, &work_pix, CGimage, Work_Image, X_Image);
            } else if (Event.type == Expose) {
                _CGEMainExpose();
            }
            run_dispatchers();
            del_buttonpress();
            continue;
        }
        int64_t now = cge_clock_ms();
        // After a poll that did something the queue is checked again before any sleep, so long
        // transmissions leave room for input between their steps.
        if (cge_auto_transmit_poll(now, xcolors, CGimage)) continue;
        // Nothing queued: sleep on the connection until an event comes or a send is due.
        wait_x_input(cge_auto_transmit_wait(now));
    }
}

// Window positions are saved and exit_process runs while the windows still exist. Destroying a
// window takes its children along, so just the top-level ones are listed; one added to cge_disp or
// cge_open has to be added here too. The saved button list is freed last.
void cge_close()
{
    flush();
    M_WindowPositionSave(BitBigButton, &BitBigX, &BitBigY);
    M_WindowPositionSave(CharSearchStage, &CSWinxpos, &CSWinypos);
    SubCGEWindowClose();
    exit_process(xcolors, CGimage);
    Line_attrchange(xorgc, 4, LineSolid, CapButt, JoinMiter);
    // These two stages are hidden, not destroyed, because cge_open maps them again without making
    // them.
    Unmap_window(SelectStage);
    Unmap_window(SubSelectStage);
    Destroy_window(CGEMenuStage.window);
    col_disp_close();
    for (int i = 25; i <= 33; ++i) Destroy_window(CGEWindows[i]);
    for (int i : {35, 36, 37, 38}) Destroy_window(CGEWindows[i]);
    Destroy_window(CGEHNumberStage.window);
    for (int i : {39, 45, 50, 51, 55, 58, 62, 68, 69, 70}) Destroy_window(CGEWindows[i]);
    for (XButton* b : {&PalletteStage, &SizeModeButton, &CircleModeButton, &SpuitButton,
                       &AngleButton, &DotSizeMenuStage, &PaintModeStage, &SubCGDispButton,
                       &CGEPositionDisplay, &BitTypeSwitch, &DotMaskButton, &DotMaskSelect[0],
                       &AutoTransmitButton,
                       &SprayMenuStage,
                       &BitBigButton.frame, &CharSearchStage.frame, &CharSortStage})
        Destroy_window(b->window);
    flush();
    FreeSaveWindow(topsavewind);
}

}  // namespace

// Run once per program by cge_main. Returns -1 if an image cannot be made, and the flag then stays
// 0.
int cge_first_init()
{
    CGimage[0] = cgimg0;
    CGimage[1] = cgimg1;
    CGimage[2] = cgimg2;
    CGimage[3] = cgimg3;
    _cge.data = cgebimge;
    backup_pallette = &backuppallette;
    mvarea.data = mvareadot;
    // The canvas image owns its pixels, shared with the server where it can be, so that a full
    // redraw puts no megabyte through the connection.
    X_Image = Imagecreate_shared(kCanvasWidth, kCanvasHeight);
    if (!X_Image) return -1;
    // Work_Image is the pixel memory of X_Image itself, so what dot_zoom writes is in the image
    // without a copy.
    Work_Image = reinterpret_cast<uint8_t*>(X_Image->data);
    SubCGImage = Imagecreate(512, 512);
    if (!SubCGImage) return -1;
    SubCGImage->data = reinterpret_cast<char*>(subcgimgdata);
    return 0;
}

// Returns 1 when everything is open and drawn, -1 at the first failure. The bank images and
// current colours are prepared first, because the window backgrounds and the first drawing use
// them.
int cge_open()
{
    cge_visit_reset();
    now_colours_set();
    chars_to_bank_images(CGimage);
    cge_colours_to_screen();

    Map_window0(SelectStage);
    Map_window0(SubSelectStage);
    const int W = cge_W(), H = cge_H();
    if (CGEMenuOpen() < 0 || cge_disp() < 0 || col_disp() < 0) return -1;
    if (AutoTransmitButtonOpen(762, 1, TransSub_event, TransSub2_event) < 0) return -1;
    // ScrollTypeButtonOpen builds inside window 68, so it has to follow cge_disp.
    if (SprayMenuOpen() < 0 || ScrollTypeButtonOpen(CGEWindows[68]) < 0) return -1;
    if (OpenMoveWindow(&BitBigButton, m_window, BitBigX, BitBigY, 6 * W + 52, 16 * H + 64,
                       BitBig_event) < 0)
        return -1;
    if (BitBigWindowOpen(BitBigButton.client.window) < 0) return -1;
    // Both floating windows are opened on every visit, but each is mapped only for its own tool:
    // 15 for this one, 17 for the search window.
    if ((CGEMainMode >> 4) == 15) {
        BitBigWindowSizeChange();
        Map_M_Window(BitBigButton);
    }
    if (OpenMoveWindow(&CharSearchStage, m_window, CSWinxpos, CSWinypos, 102, 256,
                       CharSearchStage_event) < 0 ||
        CharSearchButtonOpen(CharSearchStage.client.window) < 0)
        return -1;
    if ((CGEMainMode >> 4) == 17) Map_M_Window(CharSearchStage);
    if (SubCGEWindowOpen() < 0 || CharSortButtonOpen() < 0) return -1;

    SubCGDotZoom();

    // The origin is clamped before dot_zoom reads the bank image through it. char_bank is used
    // without a mask here, so it must already be 0 to 3.
    clamp_view_origin(cgbank[char_bank], char_zoom);
    dot_zoom(CGimage[char_bank], Work_Image);
    for (int e = 0; e < kPaletteRows; ++e) pallette_table_write(e);
    workpixmap_image_write(CGEWindows, work_pix, X_Image, Work_Image);
    // Comes after all the open calls, since it maps option windows that several of them make.
    cge_init_nodisp(CGEWindows);
    angle_text_set();
    del_buttonpress();
    return 1;
}

void cge_main()
{
    if (cge_initpass_flag == 0) {
        // Without its images the mode cannot run: the ERR dialog ends the program.
        if (cge_first_init() < 0) {
            err_main();
            return;
        }
        cge_initpass_flag = 1;
    }
    // A window that cannot be made has shown the ERR dialog, which ends the program.
    if (cge_open() < 0) return;
    // cge_disp has just mapped both. Hiding 39 hides its children 40 to 44 too, and hiding 49
    // uncovers 48 beneath it.
    Unmap_window(CGEWindows[39]);
    Unmap_window(CGEWindows[49]);
    BitBigWindowSizeChange();
    // Line width 2 holds for the visit; cge_close sets it to 4.
    Line_attrchange(xorgc, 2, LineSolid, CapButt, JoinMiter);
    cge_loop();
    cge_close();
}

// Works on the global Event, so a caller with an event of its own must put it there first, as
// position_drag does. Only the last Expose of a series, with count 0, draws the plain windows,
// which saves repeated drawing; the dispatchers run for each one.
void _CGEMainExpose()
{
    if (Event.type == Expose && Event.xexpose.count == 0) {
        // The array is passed from entry 10 on, so indexes inside cge_exp are 10 lower: its 15 is
        // window 25.
        cge_exp(&CGEWindows[10], work_pix, CGEMainMode >> 4, Event);
        col_exp(&col_wind, Event);
    }
    run_dispatchers();
}

void cge_press_position()
{
    if (Event.xany.window != CGEWindows[36]) return;
    XWindowAttributes a{};
    if (!Get_window_atr(CGEWindows[36], &a)) return;
    int x = Event.xbutton.x, y = Event.xbutton.y;
    if (x < 0 || y < 0 || x >= a.width || y >= a.height) return;
    int S = canvas_char_pixels(char_zoom);
    const BankRecord& r = cgbank[char_bank & 3];
    // Pixels become whole characters and the view origin is added: at zoom 1, x = 200 with view_x
    // = 5 gives 3 + 5 = 8.
    CGEPositionWrite(CGEPositionDisplay.window, x / S + r.view_x, y / S + r.view_y);
}

// The tools are asked first, then the colour windows, and each can claim the press and end the
// search. The result is 1 even when no window matches.
int cge_press_dispatch(Pixmap*, Pixmap* work_pixmap, uint8_t** images, uint8_t* work_image,
                       XImage* image)
{
    Window w = Event.xany.window;
    if (cge_tools_press_dispatch(w, work_pixmap, images, work_image, image)) return 1;
    if (cge_colour_press_dispatch(w)) return 1;
    uint8_t* bank_image = images[char_bank & 3];
    if (w == CGEWindows[26]) {
        // The press flips the flag, then the colour windows are shown or hidden to agree with it.
        coldispsw.shown ^= 1;
        if (coldispsw.shown)
            ColorWindowChange();
        else
            col_windows_hide();
    } else if (w == CGEWindows[31]) {
        recovsw = 0;
        zoom_change(CGEWindows, work_pixmap, bank_image, work_image, image, Event);
    } else if (w == CGEWindows[35]) {
        recovsw = 0;
        position_drag(CGEWindows, work_pixmap, bank_image, work_image, image, Event);
    } else if (w == CGEWindows[37]) {
        recovsw = 0;
        canvas_vscroll(CGEWindows, Event, work_pixmap, image, bank_image, work_image);
    } else if (w == CGEWindows[38]) {
        recovsw = 0;
        canvas_hscroll(CGEWindows, Event, work_pixmap, image, bank_image, work_image);
    }
    return 1;
}

// Redraws the whole mode from the bank data. Restored values are clamped first because everything
// after depends on them, and the bank images are rebuilt before dot_zoom and SubCGDotZoom draw
// from them.
void PictureWrite()
{
    cge_clamp_restored_state();
    now_colours_set();
    chars_to_bank_images(CGimage);
    // Both are cleared before ColorMenuChange, so the menu is drawn for mode 0 and not for the
    // mode in use before.
    col_mode_stack = 0;
    col_mode = 0;
    ColorMenuChange();
    resize_color_window(&col_wind);
    mixcolor_set();
    // A loaded bank may carry the direct-colour flag, which hides the mixing area.
    mixcolor_display();
    cge_colours_to_screen();
    clamp_view_origin(cgbank[char_bank], char_zoom);
    dot_zoom(CGimage[char_bank], Work_Image);
    workpixmap_image_write(CGEWindows, work_pix, X_Image, Work_Image);
    // The table is reset before its rows are written again, so no row is left from the former
    // palettes.
    pallette_table_reset();
    for (int e = 0; e < kPaletteRows; ++e) pallette_table_write(e);
    bitno_redisplay(CGEWindows);
    BitBigWindowSizeChange();
    BitBigAllExchange();
    SubCGDotZoom();
    ColorWindowBankWrite();
    SmallColorWindowDispChange();
    SmallColorWrite();
    // These windows are not drawn here: the clear asks for Expose events, and _CGEMainExpose
    // handles them when the event loop takes them up.
    for (int i : {25, 28, 29, 27}) Clearwindowarea(CGEWindows[i], 0, 0, 0, 0, 1);
}
