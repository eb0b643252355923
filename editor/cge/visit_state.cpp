// Per-visit resets of the character editor and the limits of the restored settings.
#include "editor/cge/visit_state.hpp"

#include <cstring>

#include "editor/cge/canvas_view.hpp"
#include "editor/cge/cge_state.hpp"

namespace {

// Forces restored editor settings into range with masks and clamps, then resets what a visit
// starts afresh. cge_visit_reset does the clamping first, because it later uses the palette
// position and the mask number as array indexes. Both functions work on shared globals.
int limit(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

}  // namespace

void cge_clamp_restored_state()
{
    char_bank &= 3;
    char_zoom = limit(char_zoom, 0, 2);
    if ((CGEMainMode >> 4) < 0 || (CGEMainMode >> 4) > 18) CGEMainMode = 0;
    pl_number &= kPaletteRows - 1;
    plt_pnt_pos = limit(plt_pnt_pos, 0, 7);
    // Clamping and dropping the low three bits leaves 0, 8, 16 or 24: 30 becomes 24 and 13 becomes
    // 8.
    plt_pix_pos = limit(plt_pix_pos, 0, 24) & ~7;
    DotMaskMode &= 15;
    for (BankRecord& r : cgbank) {
        r.bitmode = limit(r.bitmode, 0, 2);
        r.colbank = (r.bitmode == 2 && (r.colbank & 0x80)) ? (0x80 | (r.colbank & 7)) : (r.colbank & 3);
        r.half &= 1;
        r.quarter &= 3;
    }
    // Needs the steps above: char_bank indexes cgbank here, and the zoom passed in is already
    // bounded.
    clamp_view_origin(cgbank[char_bank], char_zoom);
    for (auto& e : ZoomStack) {
        e[0] = limit(e[0], 0, 31);
        e[1] = limit(e[1], 0, 31);
    }
}

void cge_visit_reset()
{
    cge_clamp_restored_state();
    scr_rcv_flag = 0;
    GrMukiMode = 0;
    std::memset(bbmp, 0, sizeof bbmp);
    recovsw = 0;
    TransmitSW = 0;
    transp_sw = -1;
    nuki_sw = 0;
    CGEMainMode &= ~15;
    scroll_type = 0;
    col_mode = 0;
    static const char kDigits[] = "0123456789ABCDEF";
    pallette_page_label[0] = kDigits[(plt_pix_pos >> 3) & 15];
    pallette_page_label[1] = 0;
    std::memcpy(DotMask, DotMaskData[DotMaskMode], sizeof DotMask);
}
