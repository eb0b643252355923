// The screen editor's own model state: the view table, the tool records and the images' bytes.
#include "editor/scr/scr_state.hpp"

const ScrViewGeometry scr_view_geometry[4] = {
    {32, 32, 28, 32, 36},  // 8 x 8, zoom 0
    {16, 64, 56, 0, 8},    // 8 x 8, zoom 1
    {64, 16, 14, 48, 50},  // 16 x 16, zoom 0
    {32, 32, 28, 32, 36},  // 16 x 16, zoom 1
};

int frame_sw = 1;
int allpoint_sw;
int from_window_sw;
int screenADDstart, screenADDend;
int scr_tool_ready;
int scr_picked;
uint8_t scr_put_flag = 1;
ScrPickBlock scr_pick_block = {1, 1, 0, 0};
ScrMoveBlock smove;

uint8_t scr_image[kScrImageW * kScrImageH];
uint8_t scrn_image[kScrImageW * kScrImageH];
uint8_t chr_image[kChrImageW * kChrImageH];
