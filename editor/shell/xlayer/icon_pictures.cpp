// Drawing of the editor's one-bit pictures: a small bitmap canvas with lines, shapes and a 5 x 7
// letter face.
#include "editor/shell/xlayer/icon_pictures.hpp"

#include <cstdlib>
#include <map>

namespace {

// 5 x 7 glyphs, one row a number, bit 4 the leftmost pixel.
struct Glyph {
    char c;
    unsigned char rows[7];
};
// In 'A' the top row 0x0E is binary 01110, the three middle pixels. There are only capitals,
// digits and four signs.
const Glyph kGlyphs[] = {
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}}, {'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}},
    {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}}, {'D', {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}}, {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
    {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}}, {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}}, {'J', {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C}},
    {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}}, {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
    {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}}, {'N', {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}},
    {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
    {'Q', {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}}, {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
    {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}}, {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
    {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}}, {'X', {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}},
    {'Y', {0x11, 0x11, 0x0A, 0x04, 0x04, 0x04, 0x04}}, {'Z', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}},
    {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}}, {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}}, {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
    {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}}, {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
    {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}}, {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}}, {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
    {'-', {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}}, {'/', {0x01, 0x01, 0x02, 0x04, 0x08, 0x10, 0x10}},
    {'+', {0x00, 0x04, 0x04, 0x1F, 0x04, 0x04, 0x00}}, {'.', {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C}},
};

// Null for a character without a picture, such as a space or a small letter; the caller must test
// for it.
const Glyph* glyph(char c) {
    for (const Glyph& g : kGlyphs)
        if (g.c == c) return &g;
    return nullptr;
}

}  // namespace

// Rows are padded to whole bytes, so a width of 10 takes 2 bytes a row. All pixels start clear.
Bits::Bits(int width, int height)
    : w_(width), h_(height), stride_((width + 7) / 8), d_(size_t(stride_) * height, 0) {}

// Pixels outside the canvas are ignored, which lets the shapes below run over an edge without
// clipping of their own.
void Bits::set(int x, int y, bool on) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    unsigned char& b = d_[size_t(y) * stride_ + x / 8];
    // The lowest bit is the leftmost pixel, as in X bitmap data: x = 10 is bit 2 of byte 1. The
    // glyph rows run the other way.
    unsigned char bit = static_cast<unsigned char>(1u << (x % 8));
    b = on ? (b | bit) : (b & ~bit);
}

// Outside the canvas every pixel reads as clear.
bool Bits::get(int x, int y) const {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return false;
    return d_[size_t(y) * stride_ + x / 8] & (1u << (x % 8));
}

// Bresenham's line for any direction, both ends included. `err` decides at each turn whether to
// step in x, in y or in both: from (0, 0) to (3, 1) it sets (0, 0), (1, 0), (2, 1) and (3, 1).
void Bits::line(int x0, int y0, int x1, int y1) {
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        set(x0, y0);
        // Tested after the pixel is set, so a line whose ends coincide still draws one pixel.
        if (x0 == x1 && y0 == y1) break;
        int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x0 += sx; }
        if (e2 <= dx) { err += dx; y0 += sy; }
    }
}

// The size counts pixels, hence the - 1: x = 2 with width 5 covers columns 2 to 6.
void Bits::rect(int x, int y, int width, int height) {
    line(x, y, x + width - 1, y);
    line(x, y + height - 1, x + width - 1, y + height - 1);
    line(x, y, x, y + height - 1);
    line(x + width - 1, y, x + width - 1, y + height - 1);
}

void Bits::fill(int x, int y, int width, int height) {
    for (int j = y; j < y + height; ++j)
        for (int i = x; i < x + width; ++i) set(i, j);
}

void Bits::triangle(int x0, int y0, int x1, int y1, int x2, int y2) {
    // Every pixel whose centre lies inside (or on) the three edges.
    auto side = [](int ax, int ay, int bx, int by, int px, int py) {
        // The sign tells on which side of the edge a to b the point lies; 0 is on its line.
        return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
    };
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            int a = side(x0, y0, x1, y1, x, y), b = side(x1, y1, x2, y2, x, y),
                c = side(x2, y2, x0, y0, x, y);
            // Both signs are accepted, so the corners may be given in either turning order. For
            // (0, 0), (4, 0), (0, 4) the pixel (1, 1) gives 4, 8, 4 and is set; (3, 3) gives 12,
            // -8, 12 and is not.
            if ((a >= 0 && b >= 0 && c >= 0) || (a <= 0 && b <= 0 && c <= 0)) set(x, y);
        }
}

// Compares squared distances, so no root is needed. A radius of 0 sets the centre alone, and 1
// sets a plus of five pixels.
void Bits::disc(int cx, int cy, int r) {
    for (int y = cy - r; y <= cy + r; ++y)
        for (int x = cx - r; x <= cx + r; ++x)
            if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) set(x, y);
}

void Bits::circle(int cx, int cy, int r) {
    for (int y = cy - r; y <= cy + r; ++y)
        for (int x = cx - r; x <= cx + r; ++x) {
            int d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
            // Keeps the ring between radius r - 1, excluded, and r, included. With r = 3 the
            // squared distance must be 5 to 9: offset (2, 1) is set, (2, 0) is not.
            if (d <= r * r && d > (r - 1) * (r - 1)) set(x, y);
        }
}

void Bits::text(int x, int y, const std::string& s) {
    for (size_t k = 0; k < s.size(); ++k) {
        const Glyph* g = glyph(s[k]);
        // The position comes from k, so a character without a glyph still leaves a blank cell of 6
        // pixels.
        if (!g) continue;
        // Only set bits are drawn, so what lies behind the letters stays. Each cell is 5 columns
        // and a gap of one.
        for (int r = 0; r < 7; ++r)
            for (int c = 0; c < 5; ++c)
                if (g->rows[r] & (0x10 >> c)) set(x + 6 * int(k) + c, y + r);
    }
}

// Thickens every set pixel to a square of side 2 * by + 1. The result goes to a second canvas of
// the same size, because pixels set in place would be met again by the scan and spread further.
Bits Bits::grown(int by) const {
    Bits out(w_, h_);
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x)
            if (get(x, y))
                for (int j = -by; j <= by; ++j)
                    for (int i = -by; i <= by; ++i) out.set(x + i, y + j);
    return out;
}

const Bits& menu_word_picture(const std::string& line1, const std::string& line2, int w, int h) {
    // Each picture is drawn once and kept until the program ends. Map elements do not move when
    // others are added, so references handed out earlier stay valid.
    static std::map<std::string, Bits> made;
    // The size is part of the key, since the same words in another size are another picture.
    std::string key = line1 + "|" + line2 + "|" + std::to_string(w) + "x" + std::to_string(h);
    auto it = made.find(key);
    if (it != made.end()) return it->second;
    Bits b(w, h);
    if (line2.empty()) {
        b.text_centred((h - 7) / 2, line1);
    } else {
        // Two 7-pixel lines with a gap of 2 make 16 rows: at h = 40 they fill rows 12 to 18 and 21
        // to 27.
        int top = (h - 16) / 2;
        b.text_centred(top, line1);
        b.text_centred(top + 9, line2);
    }
    return made.emplace(key, b).first->second;
}
