// The character search over a bank image.
#include "editor/cge/char_search.hpp"

#include <cstdlib>
#include <cstring>

#include <algorithm>

#include "editor/cge/cge_state.hpp"

// Finds where a block of characters occurs in a bank image, comparing it dot by dot at 8-dot steps
// in up to four orientations. The state between calls is scdat: search_pattern_take fills the
// pattern and sets the start to the top-left, and search_character resumes from that start and
// moves it past the hit, so repeated calls walk through the occurrences. char_search_reset drops
// the pattern by zeroing its size.
ScData scdat;
int f_char[2] = {0, kFoundNone};

namespace {

// Whether the w x h pattern, read through the mirrors, equals the image at (X, Y).
bool matches(const uint8_t* image, int X, int Y, int w, int h, bool mirror_x, bool mirror_y)
{
    for (int r = 0; r < h; ++r) {
        const uint8_t* row = image + (Y + r) * kBankImageSide + X;
        const uint8_t* pat = scdat.pattern + 256 * (mirror_y ? h - 1 - r : r);
        for (int c = 0; c < w; ++c)
            if (row[c] != pat[mirror_x ? w - 1 - c : c]) return false;
    }
    return true;
}

// The order decides what a symmetric pattern reports: one that equals its own left-right mirror is
// a normal hit while `normal` is 1, and an H hit only when that switch is off.
int hit_kind(const uint8_t* image, int X, int Y, int w, int h)
{
    if (scdat.normal == 1 && matches(image, X, Y, w, h, false, false)) return kFoundNormal;
    if (scdat.h_flip == 1 && matches(image, X, Y, w, h, true, false)) return kFoundHFlip;
    if (scdat.v_flip == 1 && matches(image, X, Y, w, h, false, true)) return kFoundVFlip;
    if (scdat.vh_flip == 1 && matches(image, X, Y, w, h, true, true)) return kFoundVHFlip;
    return kFoundNone;
}

}  // namespace

void search_character(const uint8_t* image, int result[2])
{
    // result[0] is written only on a hit, so a caller must test result[1] before using the number.
    result[1] = kFoundNone;
    if (scdat.width <= 0 || scdat.height <= 0) return;
    // A size beyond the image can never match; it is treated as no pattern.
    if (scdat.width > 32 || scdat.height > 32) return;
    const int w = 8 * scdat.width, h = 8 * scdat.height;
    if (scdat.y > kBankImageSide - h) return;
    for (int Y = scdat.y; Y <= kBankImageSide - h; Y += 8) {
        // The saved column applies to the first row alone; later rows begin at column 0.
        for (int X = Y == scdat.y ? scdat.x : 0; X <= kBankImageSide - w; X += 8) {
            const int kind = hit_kind(image, X, Y, w, h);
            if (kind == kFoundNone) continue;
            result[1] = kind;
            // A hit at X = 136, Y = 24 gives column 1, row 3 and the right half: 1 + 48 + 256 =
            // 305.
            result[0] = (X / 8) % 16 + 16 * ((Y / 8) % 16) + (X >= 128 ? 256 : 0) +
                        (Y >= 128 ? 512 : 0);
            // The start moves on by one character, not by the pattern's width, so overlapping
            // occurrences are found too. With w = 16 the last column is 240, and a hit there
            // continues at column 0 of the next row.
            if (X + 8 > kBankImageSide - w) {
                scdat.x = 0;
                scdat.y = Y + 8;
            } else {
                scdat.x = X + 8;
                scdat.y = Y;
            }
            return;
        }
    }
    // Past the end: "Next" finds nothing until a search starts again from the top.
    scdat.x = 0;
    scdat.y = kBankImageSide;
}

void char_search_reset()
{
    scdat.normal = scdat.h_flip = scdat.v_flip = scdat.vh_flip = 1;
    scdat.width = scdat.height = 0;
    f_char[1] = kFoundNone;
}

DotRect search_box_dots(int x1, int y1, int x2, int y2, int d, int xmin, int ymin)
{
    // The distance is divided without adding one: pixels 8 to 40 at d = 4 are 8 dots. A drag
    // shorter than one dot gives width 0, hence right = left - 1, which search_pattern_take
    // refuses.
    const int w = std::abs(x2 - x1) / d, h = std::abs(y2 - y1) / d;
    const int left = std::min(x1, x2) / d + xmin, top = std::min(y1, y2) / d + ymin;
    return DotRect{left, top, left + w - 1, top + h - 1};
}

void search_pattern_take(const uint8_t* image, DotRect r)
{
    const int w = r.right - r.left + 1, h = r.bottom - r.top + 1;
    if (w <= 0 || h <= 0 || r.left < 0 || r.top < 0 || r.right >= kBankImageSide ||
        r.bottom >= kBankImageSide)
        return;
    for (int y = 0; y < h; ++y)
        std::memcpy(scdat.pattern + 256 * y, image + (r.top + y) * kBankImageSide + r.left,
                    static_cast<size_t>(w));
    // Partial characters are cut off: 20 dots count as 2 characters, so 16 are compared, and fewer
    // than 8 leave no pattern.
    scdat.width = w / 8;
    scdat.height = h / 8;
    scdat.x = scdat.y = 0;
}
