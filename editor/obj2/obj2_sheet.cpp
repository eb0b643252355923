// The OBJ2 character sheet's picture.
#include "editor/obj2/obj2_sheet.hpp"

// Expands the 8 x 8 characters of a bank into doubled pixels, and obj2_sheet_build puts two
// neighbouring banks into the two halves, which the low bit of the bank number tells apart.
uint8_t O2ChrImageData[2][kObj2SheetW * kObj2SheetH];

int OBJ2OneCharImage(const Character* c, uint8_t* dest, int s) {
    const int pal = c->dot[0] & 0x70;
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j) {
            const uint8_t v = static_cast<uint8_t>((c->dot[i * 8 + j] & 15) | pal);
            for (int a = 0; a < s; ++a)
                for (int b = 0; b < s; ++b) dest[(s * i + a) * kObj2SheetW + s * j + b] = v;
        }
    return pal;
}

void OBJ2CharacterWrite(int bank, uint8_t* dest) {
    bank &= 3;
    for (int p = 0; p < 4; ++p)
        for (int r = 0; r < 16; ++r)
            for (int c = 0; c < 16; ++c) {
                const Character* ch = chars[bank * 1024 + p * 256 + r * 16 + c];
                // A null entry is skipped, so its 16 x 16 cell keeps the pixels it had before.
                if (ch) OBJ2OneCharImage(ch, dest + r * 16 * kObj2SheetW + p * 256 + c * 16, 2);
            }
}

void obj2_sheet_build(int bank) {
    bank &= 3;
    OBJ2CharacterWrite(bank, O2ChrImageData[bank & 1]);
    // Bank 3 goes into half 1 and its successor wraps to bank 0 in half 0.
    OBJ2CharacterWrite((bank + 1) & 3, O2ChrImageData[(bank + 1) & 1]);
}
