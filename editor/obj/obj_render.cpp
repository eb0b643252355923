// The object editor's pixel work: the character sheet image and the display of a panel (grid,
// axes, the parts from their characters with palette and flip, the part frames), rendered into
// byte buffers of colour cells that the windows put whole.
#include <algorithm>
#include <cstring>

#include "editor/obj/obj_model.hpp"

// ---- character sheet -------------------------------------------------------------------------

void obj_chara_image(uint8_t* image, int page)
{
    // At zoom 4 a cell is 32 pixels and the sixteen columns fill the 512-byte row. At zoom 2 a
    // cell is 16 pixels and just the left 256 bytes of each row are written, since the row step
    // stays 512.
    const int z = chzom ? 4 : 2, cell = 8 * z;
    const uint8_t bk = static_cast<uint8_t>(back), fg = static_cast<uint8_t>(fore);
    const int bank = objbk[obj_bank & 3].charbank & 3;
    for (int i = 0; i < 16; ++i) {
        for (int j = 0; j < 16; ++j) {
            // Bank 1, page 2, row 3, column 5 gives 1024 + (32 + 3) * 16 + 5 = 1589.
            const Character* c = chars[bank * 1024 + ((page & 3) * 16 + i) * 16 + j];
            // The palette bits of the first pixel serve the whole character; the other pixels give
            // their low four bits alone.
            const uint8_t pal = c->dot[0] & 0x70;
            uint8_t* o = image + (cell * i) * 512 + cell * j;
            for (int r = 0; r < 8; ++r)
                for (int ly = 0; ly < z; ++ly) {
                    uint8_t* line = o + (r * z + ly) * 512;
                    for (int col = 0; col < 8; ++col)
                        std::memset(line + col * z, (c->dot[r * 8 + col] & 15) | pal, z);
                    // The cell's right edge replaces its last pixel column, changing colour with
                    // each source row, so the dashes are z pixels long.
                    line[cell - 1] = (r & 1) ? fg : bk;
                }
            uint8_t* last = o + (cell - 1) * 512;
            for (int col = 0; col < 8; ++col) std::memset(last + col * z, (col & 1) ? fg : bk, z);
            last[cell - 1] = fg;
        }
    }
}

void obj_sheet_image(uint8_t* image)
{
    const int z = chzom ? 4 : 2;
    obj_chara_image(image, objbk[obj_bank & 3].namebase1);
    obj_chara_image(image + 128 * z * 512, objbk[obj_bank & 3].namebase2);
}

// ---- display ---------------------------------------------------------------------------------

namespace {

// A view of a caller's byte buffer that it doesn't own. Points outside it are dropped, so the line
// routines may run past the edges without clipping.
struct Canvas {
    uint8_t* buf;
    int stride, width, height;
    void put(int x, int y, uint8_t v) const
    {
        if (x >= 0 && y >= 0 && x < width && y < height) buf[y * stride + x] = v;
    }
};

// A double-dashed line from its start: `on` pixels in fore, then `off` pixels in back.
void dashed_h(const Canvas& c, int x0, int y, int len, int on, int off)
{
    // With on = 2 and off = 4, t = 0 and 1 are fore and t = 2 to 5 are back, then it repeats.
    for (int t = 0; t < len; ++t)
        c.put(x0 + t, y, static_cast<uint8_t>(t % (on + off) < on ? fore : back));
}

void dashed_v(const Canvas& c, int x, int y0, int len, int on, int off)
{
    for (int t = 0; t < len; ++t)
        c.put(x, y0 + t, static_cast<uint8_t>(t % (on + off) < on ? fore : back));
}

// The outline of the rectangle (x, y, w, h) in dashes of 2 on 2 off, walked clockwise from the
// top-left corner.
void dashed_rect(const Canvas& c, int x, int y, int w, int h)
{
    // The counter runs on through the four sides, so the dash pattern doesn't restart at a corner.
    int t = 0;
    auto dot = [&](int px, int py) {
        c.put(px, py, static_cast<uint8_t>(t % 4 < 2 ? fore : back));
        ++t;
    };
    // Each side stops one short of its far corner, which the next side draws. The far edges lie at
    // x + w and y + h, so the outline is w + 1 pixels wide.
    for (int i = 0; i < w; ++i) dot(x + i, y);
    for (int i = 0; i < h; ++i) dot(x + w, y + i);
    for (int i = 0; i < w; ++i) dot(x + w - i, y + h);
    for (int i = 0; i < h; ++i) dot(x, y + h - i);
    // With no width and no height the four loops draw nothing, so the single point is put here.
    if (w == 0 && h == 0) dot(x, y);
}

}  // namespace

// Draws by walking destination pixels back to source pixels, which lets clipping and flips share
// one loop. With vmode set z must be at least 2, or zy becomes 0 and the row division fails.
void obj_render_part(const ObjPart& q, int x, int y, int z, bool real, uint8_t* buf, int stride,
                     int width, int height)
{
    const ObjBankRecord& bk = objbk[obj_bank & 3];
    const int s = obj_part_pixels(q), d = bk.vmode ? 2 : 1;
    // In vmode the height is halved: 16 pixels at zoom 4 make 64 by 32.
    const int zy = z / d, w = z * s, h = zy * s;
    const int F = q.character;
    const int page = F < 256 ? bk.namebase1 : bk.namebase2;
    // Character 0x1A3 takes namebase2, row 10, column 3.
    const int R = (F & 255) >> 4, K = F & 15;
    const Character* const* base = &chars[(bk.charbank & 3) * 1024 + chr_adrs[page & 3]];
    const bool hf = q.flip & 1, vf = q.flip & 2;
    const int pal = (q.palette & 15) * 16;
    int x0 = std::max(x, 0), x1 = std::min(x + w, width);
    // The column tables below hold 512 entries, so no wider span may be drawn.
    x1 = std::min(x1, x0 + 512);
    int y0 = std::max(y, 0), y1 = std::min(y + h, height);
    if (x0 >= x1 || y0 >= y1) return;
    // Source column (character column, pixel) of every destination column.
    int colchar[512], colpix[512];
    for (int dx = x0; dx < x1; ++dx) {
        // At zoom 4, offset 37 is source pixel 9: the next character's pixel 1. Flipped in a
        // 16-pixel part it becomes 15 - 9 = 6, in the first character.
        int u = (dx - x) / z;
        if (hf) u = s - 1 - u;
        colchar[dx - x0] = (K + u / 8) & 15;
        colpix[dx - x0] = u % 8;
    }
    for (int dy = y0; dy < y1; ++dy) {
        int v = (dy - y) / zy;
        if (vf) v = s - 1 - v;
        // Rows wrap at 16 as the columns do, so a part at the page's edge continues at the
        // opposite edge of the same page.
        const int crow = 16 * ((R + v / 8) & 15), prow = (v % 8) * 8;
        uint8_t* line = buf + dy * stride;
        for (int dx = x0; dx < x1; ++dx) {
            uint8_t px = base[crow + colchar[dx - x0]]->dot[prow + colpix[dx - x0]] & 15;
            // Pixel 0 leaves whatever is already in the buffer; without `real` it is written as
            // the palette's first cell and covers it.
            if (real && px == 0) continue;
            line[dx] = static_cast<uint8_t>(pal + px);
        }
    }
}

// Painting order decides what is visible: background, grid, axes, then the parts in list order, so
// a later part covers an earlier one and its frame.
void obj_render_display(int p, uint8_t* buf, int stride, int width, int height)
{
    const Canvas c{buf, stride, width, height};
    for (int y = 0; y < height; ++y) std::memset(buf + y * stride, static_cast<uint8_t>(back), width);
    const ObjPanel& r = objpara[p & 3];
    const int z = obj_zoom(p);
    // Grid lines fall every 8 object pixels. At zoom 2 sixteen of them span 256 pixels; at larger
    // zooms the outer ones fall outside and Canvas drops them.
    for (int k = 0; k < 16; ++k) dashed_v(c, k * 8 * z, 0, height + 1, 2, 4);
    for (int k = 0; k < 16; ++k) dashed_h(c, 0, k * 8 * z, width + 1, 2, 4);
    for (int y = 0; y < height; ++y) c.put(r.origin_x, y, static_cast<uint8_t>(fore));
    for (int x = 0; x < width; ++x) c.put(x, r.origin_y, static_cast<uint8_t>(fore));
    ObjPart** list = obj_panel_object(p);
    for (int k = 0; k < kObjParts; ++k) {
        const ObjPart& q = *list[k];
        if (!obj_used(q)) continue;
        ObjRect b = obj_part_rect(p, q);
        obj_render_part(q, b.left, b.top, z, r.real != 0, buf, stride, width, height);
        // The outline ends on the part's own last pixel, hence the 1 taken from both sizes.
        if (r.frame) dashed_rect(c, b.left, b.top, b.width - 1, b.height - 1);
    }
}
