// The object editor's window functions: the builders, the repaint helpers, and every window
// handler, tool routine and expose function that the tables of obj_main.cpp hold.
#pragma once

#include "editor/obj/obj_window_state.hpp"

// ---- helpers (obj_windows.cpp) ---------------------------------------------------------------
int obj_cw();   // widest character of font0
// The windows' layout is built from this line height and from obj_cw, so another font moves and
// resizes them.
int obj_lh();   // ascent + descent of font0
// An index outside the table, or one whose window isn't open, is ignored, so callers needn't
// check.
void obj_repaint(int index);       // clear with exposures
// Leaves the present contents standing, where obj_repaint clears them first. It ignores the same
// indices.
void obj_send(int index);          // synthetic Expose
// For changes that can show in more than one panel, such as a bank field.
void obj_repaint_displays();       // the four panel displays
// Text centred in the window in font0, fore on back (or without background).
void obj_text_center(Window w, const char* text);
// Clears the window before it writes, which obj_text_center doesn't; suits labels whose text
// changes length.
void _MojiWriteCenterNormal(Window w, const char* text);
// Callers mask the index with 15, since there are exactly sixteen entries.
extern const char* const obj_number[16];  // "0".."F"
// The top-left-arrow cursor of the drags, made once.
Cursor obj_drag_cursor();

// ---- building (obj_windows.cpp) --------------------------------------------------------------
void obj_disp(Window* windows);
// Must come after obj_disp, whose window 46 is the parent of the one opened here.
void obj_disp2(Window* windows);
void obj_cells_open();
// Opens the fourteen windows first to first + 13, so the index ranges of two panels must lie at
// least 14 apart.
void obj_subw(int first, int x, int y, unsigned long border, unsigned long background);
// c is the cell's place in the window, 0 to 15, not its slot in OBJZEFDispSW; obj_cell_order
// converts it.
void obj_cell_label(int c);
// Takes tool numbers, not window indices. A number outside 0 to 14 skips that half, which allows a
// call with no old tool or no new one.
void menu_change(int old_tool, int new_tool);
// Hides the option windows of the other tools first; a tool without options leaves none showing.
void obj_option_windows(int tool);

// ---- expose functions ------------------------------------------------------------------------
void obj_dummy(ObjExposeArgs);
// For the tool icons: draws the highlight again if the exposed icon belongs to the current tool,
// and otherwise does nothing.
void obj_exp_type2(ObjExposeArgs);
// The four arrows are computed from the window's current size, so they fit a button of another
// font's line height.
void obj_up_exp(ObjExposeArgs);
void obj_down_exp(ObjExposeArgs);
void obj_left_exp(ObjExposeArgs);
void obj_right_exp(ObjExposeArgs);
// Reads obj_bank when it draws, so after a change the window just needs a repaint. The other bank
// fields read the current record in the same way.
void obj_bank_exp(ObjExposeArgs);
void obj_size_exp(ObjExposeArgs);
void obj_vmode_exp(ObjExposeArgs);
void obj_cgebank_exp(ObjExposeArgs);
void obj_faddress_exp(ObjExposeArgs);
void obj_baddress_exp(ObjExposeArgs);
void obj_color_exp(ObjExposeArgs);
void obj_colbank_exp(ObjExposeArgs);
void obj_colcenter_exp(ObjExposeArgs);
void obj_coladdress_exp(ObjExposeArgs);
// Shows the attr carried in the arguments, not obj_attr itself, so whoever fills ObjExposeArgs
// must pass the current value.
void obj_attribute_exp(ObjExposeArgs);
void obj_seqno_exp(ObjExposeArgs);
void obj_seqclear_exp(ObjExposeArgs);
void obj_seqmidashi_exp(ObjExposeArgs);
// Draws from seq_top in the arguments; the same value must reach obj_seqtimer_exp, or the bar and
// the table disagree.
void obj_seqscroll_exp(ObjExposeArgs);
void obj_seqtimer_exp(ObjExposeArgs);
void obj_priority_type_exp(ObjExposeArgs);
void obj_shift_type_exp(ObjExposeArgs);
void obj_shift_width_exp(ObjExposeArgs);
void obj_seqall_exp(ObjExposeArgs);
void obj_transmit_exp(ObjExposeArgs);
void obj_chrtitle_exp(ObjExposeArgs);
void obj_high_number_exp(ObjExposeArgs);
void obj_low_number_exp(ObjExposeArgs);
void obj_charzoom_exp(ObjExposeArgs);
void obj_oamsub_exp(ObjExposeArgs);
void obj_character_exp(ObjExposeArgs);
void obj_objno_exp(ObjExposeArgs);
void obj_objpos_exp(ObjExposeArgs);
void obj_suball_exp(ObjExposeArgs);
void obj_subzoom_exp(ObjExposeArgs);
void obj_subframe_exp(ObjExposeArgs);
void obj_subreal_exp(ObjExposeArgs);
void obj_disp_exp(ObjExposeArgs);
void obj_surface_exp(ObjExposeArgs);
void obj_groupbutton_exp(ObjExposeArgs);
void obj_katamari_exp(ObjExposeArgs);
void obj_changestartno_exp(ObjExposeArgs);
void obj_changeendno_exp(ObjExposeArgs);
void obj_changeplus_exp(ObjExposeArgs);
void obj_angle_exp(ObjExposeArgs);
// Takes the raw event and the cell's value instead of ObjExposeArgs, since the cell windows aren't
// in OBJWindow. Bit 7 of the value decides whether the indicator is filled.
void obj_cell_expose(XEvent ev, int value);
// Needs only a window and a first step, so it can also be called without an expose event.
// SEQInt_NumWrite has the same form and both flush when done.
void SEQScrollbarWrite(Window w, int top);
void SEQInt_NumWrite(Window w, int top);

// ---- handlers (obj_handlers.cpp) -------------------------------------------------------------
int obj_none(ObjHandlerArgs);
int obj_bank_press(ObjHandlerArgs);
int obj_size_press(ObjHandlerArgs);
int obj_vmode_press(ObjHandlerArgs);
int obj_chrbank_press(ObjHandlerArgs);
int obj_namebase1_press(ObjHandlerArgs);
int obj_namebase2_press(ObjHandlerArgs);
int obj_colbank_press(ObjHandlerArgs);
int obj_colhalf_press(ObjHandlerArgs);
int obj_attr_press(ObjHandlerArgs);
int obj_step_press(ObjHandlerArgs);
int objmenu_press(ObjHandlerArgs);
int obj_recover(ObjHandlerArgs);
int obj_seqno_press(ObjHandlerArgs);
int obj_seqclear_press(ObjHandlerArgs);
int obj_sequp_press(ObjHandlerArgs);
int obj_seqdown_press(ObjHandlerArgs);
int obj_seqscroll_press(ObjHandlerArgs);
int obj_seqtimer_press(ObjHandlerArgs);
int obj_seqcopy_press(ObjHandlerArgs);
int obj_seqall_press(ObjHandlerArgs);
int obj_autotransmit_prs(ObjHandlerArgs);
int obj_transmit_prs(ObjHandlerArgs);
int obj_transmit2_prs(ObjHandlerArgs);
int AutoTransmitOBJ();
int obj_surface_press(ObjHandlerArgs);
int obj_groupsw_press(ObjHandlerArgs);
int obj_katamari_press(ObjHandlerArgs);
int obj_changestart_press(ObjHandlerArgs);
int obj_changeend_press(ObjHandlerArgs);
int obj_changeplus_press(ObjHandlerArgs);
int obj_angle_press(ObjHandlerArgs);
int obj_shiftwidth_press(ObjHandlerArgs);
int obj_tool_select_entry(ObjHandlerArgs, int tool);
void obj_cell_number_press(XEvent ev, int* slot);
void obj_cell_switch_press(XEvent ev, int* slot);
int obj_put_select(ObjHandlerArgs);
// Loads the current bank's colours into the colormap.
void obj_palette_set();

// ---- character window (obj_chr_window.cpp) ---------------------------------------------------
void obj_sheet_refresh();
void obj_sheet_put();
int obj_high_number_press(ObjHandlerArgs);
int obj_chrup_press(ObjHandlerArgs);
int obj_chrdown_press(ObjHandlerArgs);
int obj_low_number_press(ObjHandlerArgs);
int obj_chrleft_press(ObjHandlerArgs);
int obj_charzoom_press(ObjHandlerArgs);
int obj_oamsub_press(ObjHandlerArgs);
int obj_chrright_press(ObjHandlerArgs);
int obj_character_press(ObjHandlerArgs);
int obj_block_pick(ObjHandlerArgs);
int obj_chr_pick(XEvent ev);

// ---- panels and tools (obj_panels.cpp, obj_tools.cpp) ----------------------------------------
int obj_panel_of(int index);  // panel of a window index, -1 for none
int obj_objno_press(ObjHandlerArgs);
int obj_objpos_press(ObjHandlerArgs);
int obj_suball_press(ObjHandlerArgs);
int obj_subzoom_press(ObjHandlerArgs);
int obj_subframe_press(ObjHandlerArgs);
int obj_subreal_press(ObjHandlerArgs);
int obj_disp_press(ObjHandlerArgs);
int obj_subup_press(ObjHandlerArgs);
int obj_subdown_press(ObjHandlerArgs);
int obj_subleft_press(ObjHandlerArgs);
int obj_subright_press(ObjHandlerArgs);
int obj_priority_type_press(ObjHandlerArgs);
int obj_shift_type_press(ObjHandlerArgs);
// The rubber band of the tools: 1 with the selection made, -1.
int obj_select(ObjHandlerArgs& a, int p);
// Takes whole groups whatever the Group switch says. Like obj_select it waits for the release
// itself and returns -1 for a cancelled band.
int obj_select_group(ObjHandlerArgs& a, int p);
