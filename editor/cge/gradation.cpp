// The gradation ramp, its controls and its picks.
#include "editor/cge/gradation.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "editor/cge/colour_making.hpp"

// Holds a table of colour ramps, one row per brightness, with components from 0 to 31. The two
// ends of the base row are the source: gradation_compute derives the ends of the other rows from
// them and then fills the steps between. It has to run after a change to the ends, the step count
// or the six slopes, since the functions that change these do not refill the table. The shading
// value selects the row that picks read, and picks go to mixcolor or, as a run of colours, to
// mv_color.
ColorEntry G_color[kGradationRows][16];
// The number of positions in use in each row, which can be lower than the step count when
// neighbouring steps round to the same colour.
int G_step_now[kGradationRows];
int shading = kGradationBase;
int L_red = 1, L_green = 1, L_blue = 1;
int R_red = 1, R_green = 1, R_blue = 1;
int PressPoint, MotionPoint, ReleasePoint;
// The first pointer names the side of mv_color along which a picked run extends, the second the
// side that is set to 1.
int* grsuu_adrs1 = &mv_color.width;
int* grsuu_adrs2 = &mv_color.height;

namespace {

// At least 3 steps keep the division by steps - 1 valid and leave an inner position; at most 16
// fit the row.
int steps() { return std::clamp(G_step, 3, 16); }

uint8_t& comp(ColorEntry& c, int k) { return k == 0 ? c.red : k == 1 ? c.green : c.blue; }
int compv(const ColorEntry& c, int k) { return k == 0 ? c.red : k == 1 ? c.green : c.blue; }

void set_rgb(ColorEntry& c, int r, int g, int b)
{
    c.red = static_cast<uint8_t>(r);
    c.green = static_cast<uint8_t>(g);
    c.blue = static_cast<uint8_t>(b);
}

bool same(const ColorEntry& a, const ColorEntry& b)
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

}  // namespace

void gradation_reset()
{
    G_color_stack[0] = G_color_stack[1] = G_color_stack[2] = 31;
    shading = kGradationBase;
    L_red = L_green = L_blue = R_red = R_green = R_blue = 1;
    for (int& n : G_step_now) n = steps();
    // Only the ends of the base row are set, white on the left and black on the right; the rest
    // waits for gradation_compute.
    set_rgb(G_color[kGradationBase][0], 31, 31, 31);
    set_rgb(G_color[kGradationBase][steps() - 1], 0, 0, 0);
}

void gradation_compute()
{
    const int G = steps();
    ColorEntry& left = G_color[kGradationBase][0];
    ColorEntry& right = G_color[kGradationBase][G - 1];
    const int ls[3] = {L_red, L_green, L_blue}, rs[3] = {R_red, R_green, R_blue};
    // Row base + i moves the ends by i times their slope and row base - i by the opposite amount.
    // With slope 1 and a left value of 28, five rows up gives 33, held at 31, and five rows down
    // gives 23. The base row is not written, because i starts at 1.
    for (int i = 1; i <= 31; ++i)
        for (int k = 0; k < 3; ++k) {
            int lo = std::clamp(i * ls[k], -31, 31), ro = std::clamp(i * rs[k], -31, 31);
            auto put = [k](ColorEntry& e, int v) {
                comp(e, k) = static_cast<uint8_t>(std::clamp(v, 0, 31));
            };
            put(G_color[kGradationBase + i][0], compv(left, k) + lo);
            put(G_color[kGradationBase - i][0], compv(left, k) - lo);
            put(G_color[kGradationBase + i][G - 1], compv(right, k) + ro);
            put(G_color[kGradationBase - i][G - 1], compv(right, k) - ro);
        }
    for (int row = 0; row < kGradationRows; ++row) {
        ColorEntry* p = G_color[row];
        const ColorEntry l = p[0], rgt = p[G - 1];
        double d[3], sum[3];
        for (int k = 0; k < 3; ++k) {
            // For 31 down to 0 in 5 steps, d is -7.75; the sums -7.75, -15.5 and -23.25 are cut
            // toward zero, giving 24, 16 and 8.
            d[k] = static_cast<double>(compv(rgt, k) - compv(l, k)) / (G - 1);
            sum[k] = d[k];
        }
        int used = 1;
        ColorEntry last = l;
        for (int s = 1; s <= G - 2; ++s) {
            ColorEntry cand = l;
            for (int k = 0; k < 3; ++k) {
                comp(cand, k) = static_cast<uint8_t>(compv(l, k) + static_cast<int>(sum[k]));
                sum[k] += d[k];
            }
            // Equal neighbours are stored once. From 0 to 2 on all components in 16 steps, only
            // the value 1 is added between the ends.
            if (!same(cand, last)) {
                p[used++] = cand;
                last = cand;
            }
        }
        // The extra one counts the right end, so that example yields 3, and a row with equal ends
        // yields 2.
        G_step_now[row] = used + 1;
        // The right end fills the positions left over, so that it stays at the last position,
        // where the next computation and the right-end button read it.
        for (int s = used; s < G; ++s) p[s] = rgt;
    }
}

int gradation_position(int x)
{
    // Each position is 20 pixels wide, so x = 65 is position 3. Anything past the last used
    // position is held to it.
    int n = G_step_now[std::clamp(shading, 0, kGradationRows - 1)];
    return std::clamp(x / 20, 0, std::max(n - 1, 0));
}

void G_Color_Get(int p)
{
    const ColorEntry& c = G_color[std::clamp(shading, 0, kGradationRows - 1)][std::clamp(p, 0, 15)];
    mixcolor.red = c.red;
    mixcolor.green = c.green;
    mixcolor.blue = c.blue;
    // Runs after the three components are set, since it works from mixcolor.
    mixcolor_word_make();
}

void gradation_pick_range(int from, int to)
{
    // The ends may come in either order: 5 and 2 pick the four positions 2 to 5.
    const int lo = std::clamp(std::min(from, to), 0, 15),
              hi = std::clamp(std::max(from, to), 0, 15);
    *grsuu_adrs1 = hi - lo + 1;
    *grsuu_adrs2 = 1;
    const ColorEntry* row = G_color[std::clamp(shading, 0, kGradationRows - 1)];
    for (int k = 0; k <= hi - lo; ++k) {
        ModelColor& m = mv_color.colors[k];
        // Moves the 5-bit value to the top of a 16-bit one, so 31 becomes 63488.
        m.red = static_cast<uint16_t>(row[lo + k].red << 11);
        m.green = static_cast<uint16_t>(row[lo + k].green << 11);
        m.blue = static_cast<uint16_t>(row[lo + k].blue << 11);
    }
}

void gradation_set_end(bool right)
{
    ColorEntry& e = G_color[kGradationBase][right ? steps() - 1 : 0];
    set_rgb(e, G_color_stack[0] & 31, G_color_stack[1] & 31, G_color_stack[2] & 31);
    // Goes back to the base row, where the new end is stored.
    shading = kGradationBase;
}

bool gradation_step_change(int ud)
{
    if (ud == 0) return false;
    // The old last position must be read before G_step changes.
    const int old_last = steps() - 1;
    int n = G_step + ud;
    // The count wraps around: one above 16 gives 3 and one below 3 gives 16.
    if (n < 3) n = 16;
    if (n > 16) n = 3;
    G_step = n;
    // Carries the right end to the new last position, where gradation_compute looks for it; going
    // from 8 to 9 steps copies index 7 to index 8.
    G_color[kGradationBase][n - 1] = G_color[kGradationBase][old_last];
    return true;
}

bool gradation_shading_press(unsigned button, bool tablet)
{
    int s = shading;
    // With the tablet, button 2 raises, button 4 lowers, and 1 or 3 return to the base; otherwise
    // 1 raises, 2 lowers and 3 returns.
    if (tablet) {
        if (button == 1 || button == 3)
            s = kGradationBase;
        else if (button == 2 && s < 62)
            ++s;
        else if (button == 4 && s > 0)
            --s;
    } else {
        if (button == 1 && s < 62)
            ++s;
        else if (button == 2 && s > 0)
            --s;
        else if (button == 3)
            s = kGradationBase;
    }
    // A press at a limit, or a return while already at the base, reports no change.
    if (s == shading) return false;
    shading = s;
    return true;
}

void GrsuuAddressSet(int direction)
{
    grsuu_adrs1 = direction == 0 ? &mv_color.width : &mv_color.height;
    grsuu_adrs2 = direction == 0 ? &mv_color.height : &mv_color.width;
}

void gradation_direction_toggle()
{
    GrMukiMode = GrMukiMode == 0 ? 1 : 0;
    GrsuuAddressSet(GrMukiMode);
    // The pointers are turned first and the values then swapped, so a run of width 4 and height 1
    // becomes width 1 and height 4.
    std::swap(*grsuu_adrs1, *grsuu_adrs2);
}

void gradation_step_text(char out[3])
{
    const int n = G_step;
    // A leading zero becomes a space, so 5 is written as a space and 5, and 16 as both digits.
    out[0] = (n / 10) % 10 == 0 ? ' ' : static_cast<char>('0' + (n / 10) % 10);
    out[1] = static_cast<char>('0' + n % 10);
    out[2] = 0;
}

void gradation_signed_text(const char* prefix, int value, char out[8])
{
    char t[4];
    signed_text(value, t);
    // Takes at most two characters of the prefix, and the size limit keeps the text inside the
    // 8-byte buffer.
    std::snprintf(out, 8, "%.2s%s", prefix, t);
}

void gradation_shading_text(char out[16])
{
    char t[4];
    // The brightness is shown relative to the base row, so rows below it give a negative number.
    signed_text(shading - kGradationBase, t);
    std::snprintf(out, 16, "Bright : %s", t);
}
