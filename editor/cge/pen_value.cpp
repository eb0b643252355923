// The pen value rule and the eyedropper pick.
#include "editor/cge/pen_value.hpp"

#include <algorithm>

#include "editor/cge/bank_image.hpp"
#include "editor/cge/brush.hpp"
#include "editor/cge/cge_state.hpp"

namespace {

// Chooses the pen value by a fixed precedence: the eyedropper first, then the transparent pen,
// then the tablet or mouse button mapping. The eyedropper's pick stores into spuit_color, which a
// later press of a drawing button returns. Outside those two switches, choosing a value also
// records its word number in past_col.
int current_palette_mask() { return palette_mask(cgbank[char_bank & 3].bitmode); }

int colour_zero() { return current_palette_mask() & now_colours[0]; }

int from_word(int k)
{
    past_col = k;
    return now_colours[k] & 0xff;
}

}  // namespace

int pen_value_rule(int button, const PenHooks& hooks)
{
    const bool tablet = optparam.tablet == 1;
    if (spuit_sw != 0) {
        bool draw = tablet ? (button == 1 || button == 2) : button == 1;
        bool pick = tablet ? (button == 3 || button == 4) : (button == 2 || button == 3);
        if (draw) return spuit_color & 0xff;
        if (pick && hooks.pick) hooks.pick(hooks.ctx);
        return -1;
    }
    if (nuki_sw != 0) return colour_zero();
    if (!tablet) {
        // The wait happens only without a tablet; with no hook, no button counts as held and a
        // chord cannot be seen.
        unsigned held = hooks.held_after_wait ? hooks.held_after_wait(hooks.ctx) : 0;
        int n = ((held & kPenButton1) != 0) + ((held & kPenButton2) != 0) +
                ((held & kPenButton3) != 0);
        // Exactly two held buttons make a chord; three fall through to the mapping by button.
        if (n == 2) {
            past_col = 0;
            return colour_zero();
        }
        if (button == 2) return from_word(1);
        if (button == 3) return from_word(2);
        return from_word(0);
    }
    if (button >= 1 && button <= 3) return from_word(button - 1);
    if (button == 4) {
        past_col = 0;
        return colour_zero();
    }
    return -1;
}

void spuit_pick(const uint8_t* image, int px, int py)
{
    int last = col_sw == 1 ? 511 : 1023;
    px = std::clamp(px, 0, last);
    py = std::clamp(py, 0, 767);
    CanvasGeometry g = current_canvas_geometry();
    int x = std::min(px / g.d + g.xmin, kBankImageSide - 1);
    int y = std::min(py / g.d + g.ymin, kBankImageSide - 1);
    int bm = cgbank[char_bank & 3].bitmode;
    // Clearing the low three bits finds the character's first dot: x = 25 becomes 24.
    int top = image[(x & 0x1f8) + kBankImageSide * (y & 0x1f8)];
    spuit_color = (top & palette_mask(bm)) | (image[x + kBankImageSide * y] & colour_mask(bm));
}
