// Bank images and the character and colour pools: the block layout of the 1024 characters in a
// 256 x 256 image, the commit of images and X colour tables back into the pools, and the
// current drawing colours taken from a palette-table row.
#include "editor/cge/bank_image.hpp"

#include <cstring>

#include "editor/cge/cge_state.hpp"

// Moves characters and colours between the pools and the flat images and X colour tables the
// editor works on, and derives the drawing colours. Both image directions share this layout, so
// they must change together. Each 256 characters fill a 128 x 128 block, the blocks running left
// to right, then down: character 291 starts at (152, 16). Committing goes through the same
// per-bank functions whether one bank or the whole editor is written.
void char_origin(int n, int* x0, int* y0)
{
    n &= 1023;
    *x0 = 8 * (n % 16) + 128 * ((n >> 8) & 1);
    *y0 = 8 * ((n >> 4) % 16) + 128 * (n >> 9);
}

void chars_to_bank_images(uint8_t* const image[4])
{
    for (int b = 0; b < kBanks; ++b) {
        if (!image[b]) continue;
        for (int n = 0; n < kCharsPerBank; ++n) {
            const Character* c = chars[b * kCharsPerBank + n];
            // A missing pool entry leaves its 8 x 8 cell in the image as it was.
            if (!c) continue;
            int x0, y0;
            char_origin(n, &x0, &y0);
            for (int r = 0; r < 8; ++r)
                std::memcpy(image[b] + kBankImageSide * (y0 + r) + x0, c->dot + 8 * r, 8);
        }
    }
}

void change_image_sub(const uint8_t* image, int bank)
{
    // A null image or a bad bank number leaves the pool untouched, so the whole-editor commit can
    // pass banks that have no image.
    if (!image || bank < 0 || bank >= kBanks) return;
    for (int n = 0; n < kCharsPerBank; ++n) {
        Character* c = chars[bank * kCharsPerBank + n];
        if (!c) continue;
        int x0, y0;
        char_origin(n, &x0, &y0);
        for (int r = 0; r < 8; ++r)
            std::memcpy(c->dot + 8 * r, image + kBankImageSide * (y0 + r) + x0, 8);
    }
}

void bank_images_to_chars(uint8_t* const image[4])
{
    for (int b = 0; b < kBanks; ++b) change_image_sub(image[b], b);
}

void color_change_sub(const ModelColor* table, int bank)
{
    if (!table || bank < 0 || bank >= kBanks) return;
    for (int i = 0; i < 256; ++i) {
        ColorEntry& e = color_data[bank].colours[i];
        // Only the top five bits of a 16-bit channel survive: 0xffff becomes 31, and 0x07ff
        // becomes 0.
        e.red = static_cast<uint8_t>(table[i].red >> 11);
        e.green = static_cast<uint8_t>(table[i].green >> 11);
        e.blue = static_cast<uint8_t>(table[i].blue >> 11);
        // Red takes the lowest five bits, so red 31, green 0, blue 1 gives 0x041f.
        e.word = static_cast<uint16_t>(e.red | e.green << 5 | e.blue << 10);
    }
}

void exit_process(ModelColor* const tables[4], uint8_t* const image[4])
{
    for (int i = 0; i < kBanks; ++i) color_change_sub(tables[i], i);
    bank_images_to_chars(image);
}

int colour_mask(int bitmode) { return bitmode == 0 ? 3 : bitmode == 1 ? 15 : 255; }
int palette_mask(int bitmode) { return bitmode == 0 ? 0x1c : bitmode == 1 ? 0x70 : 0; }

void now_colours_of(int bitmode, const uint32_t row[4], int out[4])
{
    int e0 = static_cast<int>(row[0] & 0xff);
    if (bitmode == 0 || bitmode == 1) {
        int pal = e0 & palette_mask(bitmode), cm = colour_mask(bitmode);
        out[0] = e0 & (pal | cm);
        // Entry 0 alone sets the palette, and the other three keep just their colour bits. In
        // 2-bit mode 0x1e and 0x05 give 0x1e and 0x1d.
        for (int k = 1; k < 4; ++k) out[k] = (static_cast<int>(row[k]) & cm) | pal;
        return;
    }
    for (int k = 0; k < 4; ++k) out[k] = static_cast<int>(row[k] & 0xff);
}

void now_colours_set()
{
    // The mask wraps pl_number into the table, which works only while kPaletteRows is a power of
    // two.
    int row = pl_number & (kPaletteRows - 1);
    now_colours_of(cgbank[char_bank & 3].bitmode, color_data[0].palette[row], now_colours);
}
