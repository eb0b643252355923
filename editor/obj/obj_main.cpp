// The object editor mode: the handler and expose tables by window index, the entry that opens
// the windows, the event loop with the display cells, the menus and the idle automatic
// transmission, the hand-over to the character editor at the exit, the mode's redraw for the
// dialogs and the redraw after a file load.
#include <cstring>

#include "editor/cge/cge_state.hpp"
#include "editor/obj/obj_views.hpp"
#include "editor/shell/mode_entries.hpp"
#include "editor/shell/xlayer/xlayer.hpp"
#include "editor/target/target_state.hpp"

// Runs an X event loop that sends button presses and exposures to functions found by a window's
// index in OBJWindow. The two tables are filled once; entering the mode then clears the editing
// state and opens the windows whose ids the loop compares with the event. Edits raise TransmitSW,
// and when no event is waiting the loop transmits once the delay since the last press has passed.
// When ProcessDone falls to zero the windows are closed and their ids cleared, so the next entry
// starts afresh.
uint8_t objimg[512 * 512];
XImage* obj_x;
uint8_t chrimg[512 * 1024];
XImage* cximg;

// The 15 entries past kObjWindows belong to no window: build_tables fills them with the tool
// selectors, and the event loop stops before them. The expose table needs no such tail.
ObjHandler obj_window_handlers[kObjWindows + 15];
ObjExpose obj_exp[kObjWindows];

namespace {

template <int K>
int tool_select(ObjHandlerArgs a)
{
    // The table's handler signature has no room for a tool number, so each K gets a function of
    // its own that passes it on.
    return obj_tool_select_entry(a, K);
}

// Fills both tables once: no-op entries, then every window's own.
void build_tables()
{
    static bool built = false;
    if (built) return;
    built = true;
    // The defaults go in first because the later assignments overwrite them. A window index that
    // is not named below keeps a callable entry, so the loops need no null test before the call.
    for (int i = 0; i < kObjWindows; ++i) {
        obj_window_handlers[i] = obj_none;
        obj_exp[i] = obj_dummy;
    }
    for (int i : {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 130, 132, 137, 139}) {
        obj_window_handlers[i] = objmenu_press;
        obj_exp[i] = obj_exp_type2;
    }
    static const ObjHandler selects[15] = {
        tool_select<0>, tool_select<1>, tool_select<2>,  tool_select<3>,  tool_select<4>,
        tool_select<5>, tool_select<6>, tool_select<7>,  tool_select<8>,  tool_select<9>,
        tool_select<10>, tool_select<11>, tool_select<12>, tool_select<13>, tool_select<14>};
    for (int k = 0; k < 15; ++k) obj_window_handlers[kObjWindows + k] = selects[k];
    struct Entry {
        int index;
        ObjHandler press;
        ObjExpose expose;
    };
    static const Entry entries[] = {
        {21, obj_step_press, obj_dummy},
        {22, obj_recover, obj_dummy},
        {23, obj_bank_press, obj_bank_exp},
        {25, obj_size_press, obj_size_exp},
        {26, obj_vmode_press, obj_vmode_exp},
        {28, obj_chrbank_press, obj_cgebank_exp},
        {29, obj_namebase1_press, obj_faddress_exp},
        {30, obj_namebase2_press, obj_baddress_exp},
        {32, obj_none, obj_color_exp},
        {33, obj_colbank_press, obj_colbank_exp},
        {34, obj_none, obj_colcenter_exp},
        {35, obj_colhalf_press, obj_coladdress_exp},
        {44, obj_attr_press, obj_attribute_exp},
        {47, obj_seqno_press, obj_seqno_exp},
        {48, obj_seqclear_press, obj_seqclear_exp},
        {49, obj_none, obj_seqmidashi_exp},
        {50, obj_sequp_press, obj_up_exp},
        {51, obj_seqscroll_press, obj_seqscroll_exp},
        {52, obj_seqdown_press, obj_down_exp},
        {53, obj_seqtimer_press, obj_seqtimer_exp},
        {54, obj_seqcopy_press, obj_dummy},
        {56, obj_none, obj_chrtitle_exp},
        {57, obj_high_number_press, obj_high_number_exp},
        {58, obj_chrup_press, obj_up_exp},
        {59, obj_chrdown_press, obj_down_exp},
        {60, obj_low_number_press, obj_low_number_exp},
        {61, obj_chrleft_press, obj_left_exp},
        {62, obj_charzoom_press, obj_charzoom_exp},
        {63, obj_oamsub_press, obj_oamsub_exp},
        {64, obj_chrright_press, obj_right_exp},
        {65, obj_character_press, obj_character_exp},
        {122, obj_priority_type_press, obj_priority_type_exp},
        {124, obj_seqall_press, obj_seqall_exp},
        {125, obj_autotransmit_prs, obj_transmit_exp},
        {126, obj_transmit_prs, obj_dummy},
        {127, obj_shift_type_press, obj_shift_type_exp},
        {128, obj_shiftwidth_press, obj_shift_width_exp},
        {129, obj_surface_press, obj_surface_exp},
        {131, obj_groupsw_press, obj_groupbutton_exp},
        {134, obj_changestart_press, obj_changestartno_exp},
        {135, obj_changeend_press, obj_changeendno_exp},
        {136, obj_changeplus_press, obj_changeplus_exp},
        {138, obj_angle_press, obj_angle_exp},
        {141, obj_katamari_press, obj_katamari_exp},
        {142, obj_transmit2_prs, obj_dummy},
    };
    for (const Entry& e : entries) {
        obj_window_handlers[e.index] = e.press;
        obj_exp[e.index] = e.expose;
    }
    // The four panels share one layout, with b as the panel's own window and its controls at fixed
    // offsets. For b = 66 the display is window 74, for b = 80 it is 88. Offset 4 keeps the no-op
    // entries. The list cannot be static, since its indices change with b.
    for (int b : {66, 80, 94, 108}) {
        const Entry panel[] = {
            {b + 1, obj_objno_press, obj_objno_exp},
            {b + 2, obj_objpos_press, obj_objpos_exp},
            {b + 3, obj_suball_press, obj_suball_exp},
            {b + 5, obj_subzoom_press, obj_subzoom_exp},
            {b + 6, obj_subframe_press, obj_subframe_exp},
            {b + 7, obj_subreal_press, obj_subreal_exp},
            {b + 8, obj_disp_press, obj_disp_exp},
            {b + 9, obj_subup_press, obj_up_exp},
            {b + 10, obj_subdown_press, obj_down_exp},
            {b + 11, obj_subleft_press, obj_left_exp},
            {b + 12, obj_subright_press, obj_right_exp},
        };
        for (const Entry& e : panel) {
            obj_window_handlers[e.index] = e.press;
            obj_exp[e.index] = e.expose;
        }
    }
}

ObjHandlerArgs handler_args(int index)
{
    // The scroll positions and the attribute go in as pointers, so a handler can change them for
    // later events. The expose arguments take the same variables directly.
    return {OBJWindow, chrpix, Event, obj_x, index, &obj_seq_top, &obj_chr_row, &obj_chr_col,
            objimg, &obj_attr};
}

void run_menus()
{
    // A window can be in the menu list as well as in OBJWindow, so this lookup also runs after a
    // window handler. An event window without a menu entry or dispatcher is passed over.
    XButton* b = nullptr;
    if (FindSaveWindow(display, Event.xany.window, &b, menusavewind) == 1 && b && b->dispatcher)
        b->dispatcher(b);
}

void obj_enter()
{
    // All of this outlives the mode, so it is reset at each entry. A recovsw left over would allow
    // a recover from an older backup, and a TransmitSW left over could start a transmission before
    // any edit.
    obj_seq_top = obj_chr_row = obj_chr_col = 0;
    objmenu_no = seq_clip_state = obj_move_stage = obj_pick_set = 0;
    obj_pick_first = obj_pick_second = 0;
    obj_attr = 0;
    recovsw = 0;
    scroll_type = 0;
    obj_priority = 0;
    TransmitSW = 0;
    KatamariSW = 0;
    obj_palette_set();
    // The images are made once per program run and kept across exits. Their pixels are the static
    // arrays above, so they must never be released with XDestroyImage, which would also free the
    // data pointer.
    if (!obj_initpass_flag) {
        obj_x = Imagecreate(512, 512);
        obj_x->data = reinterpret_cast<char*>(objimg);
        cximg = Imagecreate(512, 1024);
        cximg->data = reinterpret_cast<char*>(chrimg);
        obj_initpass_flag = 1;
    }
    obj_sheet_refresh();
    Map_window0(SelectStage);
    Map_window0(SubSelectStage);
    // Zero marks a window that is not open, so the array has to be cleared before the two display
    // calls fill it.
    std::memset(OBJWindow, 0, sizeof OBJWindow);
    obj_disp(OBJWindow);
    obj_disp2(OBJWindow);
    obj_cells_open();
    Map_window0(OBJMenuStage);
    del_buttonpress();
    Displaycursor(m_window, cursor);
}

void obj_exit()
{
    // The character editor continues with the character bank, colour bank and half that this
    // object bank used. The masks keep the bank index within 0 to 3.
    const ObjBankRecord& r = objbk[obj_bank & 3];
    char_bank = r.charbank & 3;
    cgbank[char_bank].colbank = r.colbank;
    cgbank[char_bank].half = r.half;
    Unmap_window(SelectStage);
    Unmap_window(SubSelectStage);
    Destroy_window(OBJMenuStage);
    for (int i : {23, 24, 27, 31, 45, 55, 66, 80, 94, 108, 125, 129, 131, 44, 122, 123, 133, 140})
        Destroy_window(OBJWindow[i]);
    Destroy_window(obj_cell_windows.frame);
    // The ids are dead once the windows are destroyed. Zeroing them keeps a later event from
    // matching one, as the lookups skip zero entries.
    std::memset(OBJWindow, 0, sizeof OBJWindow);
    std::memset(&obj_cell_windows, 0, sizeof obj_cell_windows);
    OBJMenuStage = 0;
    flush();
    FreeSaveWindow(topsavewind);
}

}  // namespace

void obj_palette_set()
{
    const ObjBankRecord& r = objbk[obj_bank & 3];
    pixel_set(1);
    colors_set(1, r.colbank & 3, r.half & 1, 0);
}

void obj_main()
{
    build_tables();
    obj_enter();
    long t = now_ms();
    ProcessDone = 1;
    while (ProcessDone) {
        if (!EventSet_MarkII(&Event)) {
            long now = now_ms();
            // Both switches must be on: AutoTransmitSW is the user's setting, TransmitSW says that
            // something was edited since the last transmission.
            if (AutoTransmitSW == 1 && TransmitSW == 1) {
                if (now - t > optparam.delay) {
                    AutoTransmitOBJ();
                    t = now_ms();
                    // Cleared after the transmission, so the loop goes back to waiting without a
                    // limit until the next edit.
                    TransmitSW = 0;
                    continue;
                }
                // Sleeps until an event comes or the delay has passed.
                wait_x_input(static_cast<int>(optparam.delay - (now - t)) + 1);
            } else {
                // Nothing is due, so there is no deadline to wake up for.
                wait_x_input(-1);
            }
            continue;
        }
        if (Event.type == ButtonPress) {
            // Every press restarts the delay, so a run of quick clicks ends in one transmission.
            // With a delay of 500 and 200 already passed, the wait above lasts 301, just enough
            // for the strict comparison to hold.
            t = now_ms();
            bool cell = false;
            for (int c = 0; c < 16 && !cell; ++c) {
                // The cells are shown in the order of obj_cell_order, so the switch is looked up
                // through it and not by the cell's position c.
                int* slot = &OBJZEFDispSW[obj_cell_order[c]];
                if (Event.xany.window == obj_cell_windows.number[c]) {
                    obj_cell_number_press(Event, slot);
                    cell = true;
                } else if (Event.xany.window == obj_cell_windows.indicator[c]) {
                    obj_cell_switch_press(Event, slot);
                    cell = true;
                }
            }
            if (!cell) {
                for (int i = 0; i < kObjWindows; ++i) {
                    // The zero test keeps windows that are not open from matching.
                    if (OBJWindow[i] && OBJWindow[i] == Event.xany.window) {
                        obj_window_handlers[i](handler_args(i));
                        del_buttonpress();
                        break;
                    }
                }
            }
            run_menus();
        } else if (Event.type == Expose) {
            _OBJMainExpose();
        } else {
            run_menus();
        }
    }
    obj_exit();
}

void _OBJMainExpose()
{
    // X sends the exposed areas of a window as a series whose count falls to 0. Drawing only at
    // the last one paints the window once.
    if (Event.type == Expose && Event.xexpose.count == 0) {
        bool cell = false;
        for (int c = 0; c < 16; ++c) {
            if (obj_cell_windows.indicator[c] && Event.xany.window == obj_cell_windows.indicator[c]) {
                obj_cell_expose(Event, OBJZEFDispSW[obj_cell_order[c]]);
                cell = true;
                break;
            }
        }
        if (!cell) {
            for (int j = 0; j < kObjWindows; ++j) {
                if (OBJWindow[j] && OBJWindow[j] == Event.xany.window) {
                    ObjExposeArgs e{Event.xany.window, OBJWindow, chrpix, obj_x, j, objmenu_no,
                                    obj_seq_top, obj_chr_row, obj_chr_col, objimg, obj_attr};
                    obj_exp[j](e);
                    break;
                }
            }
        }
    }
    run_menus();
}

void PictureWriteOBJ()
{
    // Colours and sheet image come first, since the repaints that follow show the newly loaded
    // data through them.
    obj_palette_set();
    obj_sheet_refresh();
    // The last four indices, 74, 88, 102 and 116, are the displays of the four panels.
    for (int i : {23, 25, 26, 28, 29, 30, 33, 34, 35, 53, 63, 65, 74, 88, 102, 116}) obj_repaint(i);
    for (int c = 0; c < 16; ++c) {
        if (!obj_cell_windows.number[c]) continue;
        obj_cell_label(c);
        // Zero width and height stand for the whole window, and the final 1 asks for an Expose
        // event, so the indicator is drawn later by _OBJMainExpose.
        Clearwindowarea(obj_cell_windows.indicator[c], 0, 0, 0, 0, 1);
    }
}
