// The tool menu and the tool options on the window side: the press handlers of the tool
// buttons and of every option control, the send buttons of the auto-transmit button, the row-
// number strip, and the press dispatch of the controls these tools own.
#pragma once

#include "editor/cge/cge_window_state.hpp"

// Maps (show) or unmaps the option windows of a tool.
void tool_option_windows_show(int tool, bool show);

void _CGEMenuPress(long tool_address);
void _SprayMenuPress(long value_address);
void _PaintModeButtonPress(long value_address);
void spuitswset(long sw_address);
void angle_set(long);
void _ScrollTypePress(long type_address);
void _ScrollWidthPress(long width_address);
void _ModePress0(long mode_address);
void _BitMenuSwitchPress(long value_address);
void CharSortPress(long);
void _TransSubExpose(long);
void _TransSubPress(long);
void _TransSub2Press(long);
void _CGEHNumberStagePress(long);

// The presses on the undo button, the canvas, the bank, bit-mode, DOT/CHR and attr controls,
// the palette position entries and arrows and the option fields of CGEWindows: runs the handler
// and returns 1, or 0 when the window is none of these.
int cge_tools_press_dispatch(Window w, Pixmap* work_pixmap, uint8_t** images,
                             uint8_t* work_image, XImage* image);
