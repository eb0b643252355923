// The block tools' pixel operations: clear, flip, rotation and shift.
#include "editor/cge/block_tools.hpp"

#include <cmath>
#include <new>
#include <vector>

#include "editor/cge/bank_image.hpp"
#include "editor/cge/cge_state.hpp"

namespace {

// Edits rectangles of the bank image in place by clearing, mirroring, turning or shifting them,
// and updates the canvas image along with them. A byte holds colour bits and palette bits, split
// by colour_mask and palette_mask; the moves carry the colour and take the palette from the
// destination side. Rotation goes through two scratch buffers, while the shifts work in place and
// depend on their loop order. The functions at the end turn a pressed button into the variant to
// run.
uint8_t* at(uint8_t* image, int x, int y) { return image + y * kBankImageSide + x; }

// Each dot is g.d canvas pixels wide: with xmin 16 and d 8, dot 18 starts at canvas x 16.
int canvas_x(const CanvasGeometry& g, int x) { return g.d * (x - g.xmin); }
int canvas_y(const CanvasGeometry& g, int y) { return g.d * (y - g.ymin); }

// Exchanges the colour numbers of two dots, each keeping its own palette bits.
void swap_colours(uint8_t* image, uint8_t* work, const CanvasGeometry& g, int x0, int y0,
                  int x1, int y1, int cm, int pm)
{
    uint8_t& a = *at(image, x0, y0);
    uint8_t& b = *at(image, x1, y1);
    // Both colours are read before either byte is written, since the first write would otherwise
    // destroy the colour the second dot needs.
    const int ca = a & cm, cb = b & cm;
    a = static_cast<uint8_t>((a & pm) | cb);
    b = static_cast<uint8_t>((b & pm) | ca);
    show_dot(image, work, g, x0, y0);
    show_dot(image, work, g, x1, y1);
}

}  // namespace

int clear_value()
{
    // Masking drops the pen's colour bits: with a palette mask of 0x70, a pen of 0x35 gives 0x30.
    return palette_mask(current_bank_bitmode()) & now_colours[0] & 0xff;
}

CanvasRect clear_block(uint8_t* image, uint8_t* work, const CanvasGeometry& g, DotRect r,
                       bool cells)
{
    const int bm = current_bank_bitmode();
    const int value = clear_value();
    if (!cells) {
        for (int y = r.top; y <= r.bottom; ++y)
            for (int x = r.left; x <= r.right; ++x) {
                const int cx = canvas_x(g, x), cy = canvas_y(g, y);
                dot_put(image, work, x, y, cx, cy, value, g.d);
                // This holds at least once in every character the rectangle touches: x == r.left
                // covers the first column of characters, and x % 8 == 0 the later ones.
                if (atr_sw == 1 && (x % 8 == 0 || y % 8 == 0 || x == r.left))
                    cell_atr_put(image, work, x, y, cx, cy, value, g.d);
            }
        if (atr_sw == 1) return show_cells(image, work, g, r);
        return dots_rect(g, r);
    }
    // A mask of -1 means the whole byte becomes the value. Otherwise the dot keeps its own palette
    // bits and only its colour goes to 0, as in 0x35 & 0x70 = 0x30 for bit mode 1.
    const int keep = atr_sw == 1 ? -1 : bm == 0 ? 0x1c : bm == 1 ? 0x70 : -1;
    for (int y0 = r.top & ~7; y0 <= r.bottom; y0 += 8)
        for (int x0 = r.left & ~7; x0 <= r.right; x0 += 8) {
            // The loops start at the character containing the corner, so one that begins outside
            // is skipped: with r.left at 3, the character at 0 stays and the one at 8 is the first
            // cleared. A character that begins inside is cleared in full, even past r.right.
            if (x0 < r.left || y0 < r.top) continue;
            if (x0 >= kBankImageSide || y0 >= kBankImageSide) continue;
            for (int y = y0; y < y0 + 8; ++y)
                for (int x = x0; x < x0 + 8; ++x) {
                    uint8_t& p = *at(image, x, y);
                    p = static_cast<uint8_t>(keep < 0 ? value : p & keep);
                }
        }
    return show_cells(image, work, g, r);
}

void flip_left_right_block(uint8_t* image, uint8_t* work, const CanvasGeometry& g, DotRect r)
{
    const int cm = colour_mask(current_bank_bitmode()), pm = palette_mask(current_bank_bitmode());
    // Each swap settles two dots, so only half the width is walked; with a width of 5, k takes 0
    // and 1 and the middle column stays.
    const int width = r.right - r.left + 1;
    for (int y = r.top; y <= r.bottom; ++y)
        for (int k = 0; k < width / 2; ++k)
            swap_colours(image, work, g, r.left + k, y, r.right - k, y, cm, pm);
}

void flip_up_down_block(uint8_t* image, uint8_t* work, const CanvasGeometry& g, DotRect r)
{
    const int cm = colour_mask(current_bank_bitmode()), pm = palette_mask(current_bank_bitmode());
    const int height = r.bottom - r.top + 1;
    for (int k = 0; k < height / 2; ++k)
        for (int x = r.left; x <= r.right; ++x)
            swap_colours(image, work, g, x, r.top + k, x, r.bottom - k, cm, pm);
}

void rotate_square(const uint8_t* source, uint8_t* target, int n, int a, int p)
{
    // Colours are later ORed onto this palette, so the source must hold colour bits only;
    // rotate_block masks them for that reason.
    for (int i = 0; i < n * n; ++i) target[i] = static_cast<uint8_t>(p);
    double c, s;
    // A whole turn is exact too: the computed sine of 360 degrees would push the first row
    // just outside the block and lose it.
    if (a % 3600 == 0) {
        c = 1, s = 0;
    } else if (a == 900) {
        c = 0, s = 1;
    } else if (a == 1800) {
        c = -1, s = 0;
    } else if (a == 2700) {
        c = 0, s = -1;
    } else {
        const double rad = (a / 10.0) * 3.141592653589793 / 180;
        c = std::cos(rad);
        s = std::sin(rad);
    }
    // The centre lies between dots for an even side: n 8 gives 3.5.
    const double g = (n - 1) / 2.0, h = (n - 1) / 2.0;
    // The loops walk the target and compute where each dot comes from, so the turn leaves no
    // holes. With n 8 and a 900, t0 is 0 and u0 is 7: the top-left dot reads the bottom-left one,
    // which is a clockwise turn.
    double t0 = -g * c - h * s + g, u0 = -h * c + g * s + h;
    for (int i = 0; i < n; ++i) {
        double t = t0, u = u0;
        for (int j = 0; j < n; ++j) {
            // The range test comes before int(), which truncates toward zero and would turn -0.5
            // into a valid 0. Dots whose source lies outside keep colour 0.
            if (t >= 0 && t < n && u >= 0 && u < n)
                target[i * n + j] |= source[int(u) * n + int(t)];
            t += c;
            u -= s;
        }
        t0 += s;
        u0 += c;
    }
}

int rotate_block(uint8_t* image, uint8_t* work, const CanvasGeometry& g, DotRect r, int a)
{
    const int bm = current_bank_bitmode();
    // The side comes from the width alone, so the rectangle must be square; run_block checks this
    // for the rotation tool.
    const int n = r.right - r.left + 1;
    uint8_t* source = new (std::nothrow) uint8_t[n * n];
    uint8_t* target = new (std::nothrow) uint8_t[n * n];
    // delete[] accepts null, so whichever buffer was obtained is released here.
    if (!source || !target) {
        delete[] source;
        delete[] target;
        return -4;
    }
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            source[y * n + x] =
                static_cast<uint8_t>(*at(image, r.left + x, r.top + y) & colour_mask(bm));
    // The whole block receives one palette, that of the character at its top-left corner, even
    // when it spans several characters.
    rotate_square(source, target, n, a, cell_palette(image, r.left, r.top, bm));
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            *at(image, r.left + x, r.top + y) = target[y * n + x];
            show_dot(image, work, g, r.left + x, r.top + y);
        }
    delete[] source;
    delete[] target;
    return 0;
}

void shift_block(uint8_t* image, uint8_t* work, const CanvasGeometry& g, DotRect r, int dir,
                 int n)
{
    const int bm = current_bank_bitmode();
    const int cm = colour_mask(bm);
    // One dot: its palette (its character's first dot's) and the colour of the source, or 0.
    auto put = [&](int x, int y, bool inside, int sx, int sy) {
        const int pal = cell_palette(image, x, y, bm);
        const int col = inside ? *at(image, sx, sy) & cm : 0;
        *at(image, x, y) = static_cast<uint8_t>(pal | col);
        show_dot(image, work, g, x, y);
    };
    switch (dir) {
    case kShiftUp:
        // Each row reads from n rows below, so the walk goes downward and meets every source
        // before it is overwritten. With rows 0 to 7 and n 2, row 0 takes row 2, and rows 6 and 7
        // become colour 0.
        for (int y = r.top; y <= r.bottom; ++y)
            for (int x = r.left; x <= r.right; ++x) put(x, y, y + n <= r.bottom, x, y + n);
        break;
    case kShiftLeft:
        for (int y = r.top; y <= r.bottom; ++y)
            for (int x = r.left; x <= r.right; ++x) put(x, y, x + n <= r.right, x + n, y);
        break;
    case kShiftDown:
        // The source now lies above, so the walk starts at the bottom; going downward would copy
        // rows that had already been shifted.
        for (int y = r.bottom; y >= r.top; --y)
            for (int x = r.left; x <= r.right; ++x) put(x, y, y - n >= r.top, x, y - n);
        break;
    case kShiftRight:
        // Columns run from the right for the same reason: x - n must still hold its old colour.
        for (int y = r.top; y <= r.bottom; ++y)
            for (int x = r.right; x >= r.left; --x) put(x, y, x - n >= r.left, x - n, y);
        break;
    }
}

FlipChoice flip_choice(int button, bool tablet)
{
    using F = FlipChoice;
    // The tables are indexed by button number, with entry 0 as a filler; the range test below
    // keeps other buttons out of them.
    static const F mouse[5] = {F::none, F::up_down, F::left_right, F::left_right, F::none};
    static const F pen[5] = {F::none, F::left_right, F::up_down, F::left_right, F::up_down};
    return button >= 1 && button <= 4 ? (tablet ? pen : mouse)[button] : F::none;
}

TurnChoice rotation_choice(int button, bool tablet)
{
    using T = TurnChoice;
    static const T mouse[5] = {T::none, T::counter_clockwise, T::clockwise, T::clockwise, T::none};
    static const T pen[5] = {T::none, T::counter_clockwise, T::counter_clockwise, T::clockwise,
                             T::clockwise};
    return button >= 1 && button <= 4 ? (tablet ? pen : mouse)[button] : T::none;
}

ScrollChoice scroll_choice(int button, bool tablet, int* type)
{
    if (tablet) {
        // The type is set first: 1 for buttons 1 and 3, else 0.
        *type = button == 1 || button == 3 ? 1 : 0;
        // The directions agree with the type just set: buttons 1 and 3 shift sideways with type 1,
        // and 2 and 4 vertically with type 0.
        static const int dirs[5] = {-1, kShiftLeft, kShiftUp, kShiftRight, kShiftDown};
        if (button >= 1 && button <= 4) return ScrollChoice{dirs[button], false, true};
        return ScrollChoice{-1, true, false};
    }
    switch (button) {
    // The mouse picks the axis from the current type, and button 3 flips that type without an
    // edit.
    case 1: return ScrollChoice{*type == 0 ? kShiftUp : kShiftLeft, false, false};
    case 2: return ScrollChoice{*type == 0 ? kShiftDown : kShiftRight, false, false};
    case 3:
        *type ^= 1;
        return ScrollChoice{-1, true, false};
    default: return ScrollChoice{-1, false, false};
    }
}
