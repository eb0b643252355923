// The tool table, tool selection and the option steps.
#include "editor/cge/tool_menu.hpp"

#include "editor/cge/cge_state.hpp"

// Holds the tool state behind the menu and the arithmetic of the option controls. Selecting a tool
// updates the globals and returns what changed, so that the caller can update its windows; the
// step functions only compute a new value and leave storing it to the caller.
const int Spray_Small = 0, Spray_Medium = 1, Spray_Large = 2;
const int PaintTypeNumbers[2] = {0, 1};
const int BitMenuSwitchNumbers[2] = {0, 1};

// Indexed by menu button: button 4 selects tool 14. Each tool number appears once.
int CGEModeNum[kTools] = {0, 1, 2, 3, 14, 4, 12, 5, 10, 8, 6, 9, 11, 7, 13, 15, 16, 17, 18};

char angle_label[6];

unsigned tool_option_windows(int tool)
{
    switch (tool) {
    case PaintMode: return kOptPaintModeStage;
    case CircleMode: return kOptCircleModeButton;
    case RotationMode: return kOptAngleButton;
    case ShiftMode: return kOptScrollPanel;
    case BitMode: return kOptBitNumberPanel | kOptBitTypeSwitch;
    case MoveMode: return kOptTranspPanel;
    case SizeMode: return kOptSizePanel | kOptSizeModeButton;
    case PointMode: return kOptPointPanel;
    case SprayMode: return kOptSprayMenuStage;
    case BitBigMode: return kOptBitBigWindow | kOptBitTypeSwitch;
    case kSearchTool: return kOptSearchWindow;
    case kSortedMoveTool: return kOptTranspPanel | kOptCharSortStage;
    default: return 0;
    }
}

ToolSelection tool_select(int tool)
{
    ToolSelection s{};
    s.old_tool = CGEMainMode >> 4;
    if (tool == s.old_tool) {
        s.same = true;
        if (tool == BitBigMode) {
            bbmp[0] = 0;
            s.bitbig_reset = true;
        }
        // Pressing the current tool again clears only the sub-state in the low four bits and
        // returns before the undo record is dropped.
        CGEMainMode &= ~15;
        return s;
    }
    recovsw = 0;
    CGEMainMode = tool << 4;
    if (tool == BitBigMode) {
        bbmp[0] = 0;
        s.bitbig_reset = true;
    }
    // Only a d_c_sw of 0 is changed, and the flag reports that.
    if (tool == kSortedMoveTool && d_c_sw == 0) {
        d_c_sw = 1;
        s.dot_chr_set = true;
    }
    return s;
}

int angle_step_value(int a, int x, int width, int step)
{
    if (step == 0) return a;
    // The field is split into fifths like its five characters; the point and the last digit both
    // step by 1. With width 50, x 12 steps by 100, which is 10.0 on the label.
    int by = x < width / 5 ? 1000 : x < 2 * width / 5 ? 100 : x < 3 * width / 5 ? 10 : 1;
    a += step > 0 ? by : -by;
    // Passing an end jumps to the other end without carrying the rest: 3590 + 100 gives 0, and 0 -
    // 1 gives 3600.
    if (step > 0 && a >= 3600) a = 0;
    if (step < 0 && a < 0) a = 3600;
    return a;
}

void angle_text_of(int a, char out[6])
{
    int d1 = (a % 10000) / 1000, d2 = (a % 1000) / 100, d3 = (a % 100) / 10, d4 = a % 10;
    // Leading zeros turn into blanks, but the digit before the point always stays: 5 reads "  0.5"
    // and 1005 reads "100.5".
    out[0] = d1 ? static_cast<char>('0' + d1) : ' ';
    out[1] = (d1 || d2) ? static_cast<char>('0' + d2) : ' ';
    out[2] = static_cast<char>('0' + d3);
    out[3] = '.';
    out[4] = static_cast<char>('0' + d4);
    out[5] = 0;
}

void angle_text_set() { angle_text_of(angle, angle_label); }

int scroll_width_step_value(int w, int step)
{
    if (step > 0) return w + 1 > 8 ? 1 : w + 1;
    if (step < 0) return w - 1 <= 0 ? 8 : w - 1;
    return w;
}

int sort_bank_step_value(int bank, int step)
{
    if (step == 0) return bank;
    // The mask wraps both ways: 3 + 1 gives 0, and 0 - 1 gives 3.
    return (bank + (step > 0 ? 1 : -1)) & 3;
}
