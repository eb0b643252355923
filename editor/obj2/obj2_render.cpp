// The picture of one OBJ2 object view in a byte buffer of colour cells.
#include "editor/obj2/obj2_render.hpp"

#include <cstring>

#include "editor/shell/shell_state.hpp"

namespace {

// Double-dashed lines of the layout GC: 2 pixels in the foreground, 2 in the background.
uint8_t dash(const Obj2Canvas& c, int k) { return (k >> 1) & 1 ? c.back : c.fore; }

// Pixels outside the canvas are dropped, so frames and crosses may run over its edges.
void put(Obj2Canvas& c, int x, int y, uint8_t v) {
    if (x >= 0 && y >= 0 && x < c.width && y < c.height) c.pix[y * c.stride + x] = v;
}

void hline(Obj2Canvas& c, int y, bool dashed) {
    if (y < 0 || y >= c.height) return;
    for (int x = 0; x < c.width; ++x) c.pix[y * c.stride + x] = dashed ? dash(c, x) : c.fore;
}

void vline(Obj2Canvas& c, int x, bool dashed) {
    if (x < 0 || x >= c.width) return;
    for (int y = 0; y < c.height; ++y) c.pix[y * c.stride + x] = dashed ? dash(c, y) : c.fore;
}

// Outline of the pixels x..x+w-1, y..y+h-1, dashed along its perimeter from the top left.
void frame(Obj2Canvas& c, int x, int y, int w, int h) {
    // One counter runs round all four sides, and each side leaves its last pixel to the next, so
    // the dashes turn the corners without a break.
    int k = 0;
    for (int i = 0; i < w - 1; ++i) put(c, x + i, y, dash(c, k++));
    for (int i = 0; i < h - 1; ++i) put(c, x + w - 1, y + i, dash(c, k++));
    for (int i = 0; i < w - 1; ++i) put(c, x + w - 1 - i, y + h - 1, dash(c, k++));
    for (int i = 0; i < h - 1; ++i) put(c, x, y + h - 1 - i, dash(c, k++));
}

}  // namespace

int obj2_part_colour(const Obj2Part& p, int n, int i, int j, int row, int column) {
    const int num = p.character();
    // The number splits into a bank of 1024, a page of 256 and a row and column in a 16 x 16 page.
    const int bank = num >> 10, page = num & 0x300, rn = (num >> 4) & 15, cn = num & 15;
    const bool h = p.hflip(), v = p.vflip();
    // A flip reverses both the order of the characters and the dots inside each: with n = 2 and H
    // flip, column 0 of character 0 reads dot 7 of character 1.
    int ci = v ? n - 1 - i : i, cj = h ? n - 1 - j : j;
    int pr = v ? 7 - row : row, pc = h ? 7 - column : column;
    // Row and column wrap inside the page without a carry: the right neighbour of 0x1F is 0x10,
    // not 0x20.
    int index = bank * 1024 + page + ((rn + ci) & 15) * 16 + ((cn + cj) & 15);
    const Character* ch = chars[index];
    // A character that is not there counts as colour 0.
    return ch ? ch->dot[pr * 8 + pc] & 15 : 0;
}

void obj2_draw_part(Obj2Canvas& c, const Obj2Part& p, int n, int x, int y, int dw, int dh,
                    int real) {
    const int base = p.palette() * 16;
    const int pw = n * 8 * dw;
    // Clipped column span of the part in the canvas.
    const int cx0 = x < 0 ? 0 : x, cx1 = x + pw > c.width ? c.width : x + pw;
    if (cx0 >= cx1 || dh <= 0) return;
    // Holds 4096 pixels, so n * 8 * dw must not exceed that; the largest table values give 8 * 8 *
    // 8 = 512.
    uint8_t line[512 * 8];
    for (int i = 0; i < n; ++i) {
        for (int row = 0; row < 8; ++row) {
            const int y0 = y + (i * 8 + row) * dh;
            if (y0 >= c.height || y0 + dh <= 0) continue;
            // One line of dots, then repeated over the dot height.
            for (int j = 0; j < n; ++j)
                for (int col = 0; col < 8; ++col) {
                    int colour = obj2_part_colour(p, n, i, j, row, col);
                    // Cells reach at most 7 * 16 + 15 = 127, so 0xff is free to mark the dots that
                    // are left out when real is set.
                    uint8_t v = static_cast<uint8_t>(colour ? base + colour : (real ? 0 : base));
                    std::memset(line + (j * 8 + col) * dw, colour || !real ? v : 0xff, dw);
                }
            for (int k = 0; k < dh; ++k) {
                int yy = y0 + k;
                // A dot row that is cut by the canvas edge still paints its visible lines.
                if (yy < 0 || yy >= c.height) continue;
                uint8_t* dst = c.pix + yy * c.stride;
                if (!real) {
                    // When x is negative the copy starts inside the line: x = -5 skips its first 5
                    // pixels.
                    std::memcpy(dst + cx0, line + (cx0 - x), cx1 - cx0);
                } else {
                    for (int xx = cx0; xx < cx1; ++xx)
                        if (line[xx - x] != 0xff) dst[xx] = line[xx - x];
                }
            }
        }
    }
}

void obj2_render_view(Obj2Canvas& c, const Obj2View& v, const Obj2Object& o,
                      const Obj2BankRecord& r, int rota) {
    const int z = v.zoom < 0 || v.zoom > 2 ? 0 : v.zoom;
    for (int y = 0; y < c.height; ++y) std::memset(c.pix + y * c.stride, c.back, c.width);
    // Scrolling moves the origin by whole characters: a 256-pixel canvas at zoom 1 with scroll_x
    // -2 puts it at 128 - 64 = 64.
    const int ox = c.width / 2 + o2zoomchrw[z] * v.scroll_x;
    const int oy = c.height / 2 + o2zoomchrh[z] * v.scroll_y;
    const int cw = o2zoomchrw[z], ch = o2zoomchrh[z], dw = o2zoomdotw[z], dh = o2zoomdoth[z];
    for (int k = 1; k <= 16; ++k) {
        hline(c, oy + k * ch, true);
        hline(c, oy - k * ch, true);
        vline(c, ox + k * cw, true);
        vline(c, ox - k * cw, true);
    }
    const int sm = ((r.sizemode % 6) + 6) % 6, vdiv = o2vmode[r.vmode & 1];
    for (int i = kObj2Parts - 1; i >= 0; --i) {
        const Obj2Part& p = o.part[i];
        if (!p.used()) continue;
        const int n = o2objsize[sm * 2 + p.large()];
        const int x = ox + dw * p.x(), y = oy + dh * p.y();
        // V mode 1 halves the height of the dots but not the part's Y offset. The smallest dot
        // height is 2, so the division still leaves 1 pixel.
        obj2_draw_part(c, p, n, x, y, dw, dh / vdiv, v.real);
        if (v.frame) frame(c, x, y, n * cw, n * ch / vdiv);
    }
    // The axes come after the parts so that no part covers them.
    hline(c, oy, false);
    vline(c, ox, false);
    if (rota) {
        const int px = ox + dw * o.cx, py = oy + dh * o.cy;
        // The cross spans 9 pixels at every zoom; only its centre is scaled.
        for (int t = 0; t <= 8; ++t) {
            put(c, px - 4 + t, py - 4 + t, c.fore);
            put(c, px + 4 - t, py - 4 + t, c.fore);
        }
    }
}
