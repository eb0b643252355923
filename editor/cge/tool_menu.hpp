// The tool menu and the tool options: the 19 tools, the tool of each menu button, the option
// windows each tool shows, tool selection, and the value steps of the option controls (angle,
// scroll width, sort bank, spray size, paint type). No X here: the window side
// (tool_menu_view.hpp) maps the windows and repaints.
#pragma once

#include "editor/cge/cge_state.hpp"

// Tool numbers.
constexpr int PixelMode = 0, PencilMode = 1, PaintMode = 2, LineMode = 3, CircleMode = 4,
              ClearMode = 5, FlipMode = 6, RotationMode = 7, ShiftMode = 8, BitMode = 9,
              MoveMode = 10, SizeMode = 11, AttributeMode = 12, PointMode = 13, SprayMode = 14,
              BitBigMode = 15;
constexpr int kTools = 19;
constexpr int kBetaFillTool = 16, kSearchTool = 17, kSortedMoveTool = 18;

// The spray sizes and the data words of the spray buttons.
extern const int Spray_Small, Spray_Medium, Spray_Large;
// The paint types of the two paint-type buttons.
extern const int PaintTypeNumbers[2];
// The switch values of the bit tool's two form buttons (box, pencil).
extern const int BitMenuSwitchNumbers[2];


// The option windows a tool shows, as bits.
enum ToolOptionWindow : unsigned {
    kOptPaintModeStage = 1u << 0,
    kOptCircleModeButton = 1u << 1,
    kOptAngleButton = 1u << 2,
    kOptScrollPanel = 1u << 3,      // window 68
    kOptBitNumberPanel = 1u << 4,   // window 51
    kOptBitTypeSwitch = 1u << 5,
    kOptTranspPanel = 1u << 6,      // window 55
    kOptSizePanel = 1u << 7,        // window 62
    kOptSizeModeButton = 1u << 8,
    kOptPointPanel = 1u << 9,       // window 58
    kOptSprayMenuStage = 1u << 10,
    kOptBitBigWindow = 1u << 11,    // movable
    kOptSearchWindow = 1u << 12,    // movable
    kOptCharSortStage = 1u << 13,
};
unsigned tool_option_windows(int tool);

// What a press on the button of tool T changed.
struct ToolSelection {
    bool same;         // T was already the tool: only its sub-state was cleared
    int old_tool;
    bool bitbig_reset;  // the bit-big copy buffer was emptied
    bool dot_chr_set;   // d_c_sw was turned to whole cells
};
// Makes T the current tool: drops the undo record unless T already was the tool.
ToolSelection tool_select(int tool);

// The angle after a press at x in a field of width w with direction step.
int angle_step_value(int angle, int x, int width, int step);
// The angle label (angle_label) from angle.
void angle_text_set();
void angle_text_of(int angle, char out[6]);

// The scroll width after a step: 1-8, wrapping.
int scroll_width_step_value(int width, int step);
// A sort bank 0-3 after a step.
int sort_bank_step_value(int bank, int step);

