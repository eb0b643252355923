// The source addresses and 16x16 flags of the two target parameter blocks, recomputed from the
// banks and offsets that feed each layer just before a block is sent or saved.
#include "editor/shell/shell_state.hpp"
#include "editor/shell/target_params.hpp"
#include "editor/target/target_state.hpp"

namespace {

// OBJ data of each OBJ bank as the zef_main program finds it on the board.
constexpr uint32_t kZefObjDataBase[4] = {0x1A8200, 0x1C8200, 0x068200, 0x088200};

uint32_t sum24(uint32_t base, int32_t offset)
{
    return (base + static_cast<uint32_t>(offset)) & 0xFFFFFF;
}

// Bit 4 + layer of byte 0 from the character size of the screen bank feeding the layer.
void size_flag(uint8_t* b, int layer, int screen_bank)
{
    uint8_t bit = static_cast<uint8_t>(0x10 << layer);
    if (scbank[screen_bank & 3].charsize & 1)
        b[0] |= bit;
    else
        b[0] &= static_cast<uint8_t>(~bit);
}

// BG1-BG4 screen addresses from the screen bank base of each BG's bank plus its offset (BG1's
// kept in mode 7, which has its own data), and their 16x16 flags from those banks.
void screens_and_flags(uint8_t* b, bool mode7, const uint32_t base[4], const uint8_t banks[4],
                       const int32_t offsets[4])
{
    for (int n = 0; n < 4; ++n) {
        if (n > 0 || !mode7) put24(b, kLayerGroup[n] + 2, sum24(base[banks[n] & 3], offsets[n]));
        size_flag(b, n, banks[n]);
    }
}

}  // namespace

int zefdat_save()
{
    uint8_t* b = zefdat.b;
    bool mode7 = (b[0] & 7) == 7;
    put24(b, 117, kZefObjDataBase[objq_bank & 3]);
    put24(b, 64, sum24(kCharBankBase[bankdat[0] & 3], adofset[4]));
    put24(b, 102, kColourBankBase[col_bank & 3]);
    if (!mode7) {
        uint32_t a = sum24(kCharBankBase[bankdat[1] & 3], adofset[0]);
        if ((a & 0xFFFF) == 0) a = (a + 0x8000) & 0xFFFFFF;  // the BG1 characters never start a 64 KB page
        put24(b, kLayerGroup[0] + 9, a);
    }
    for (int n = 1; n < 4; ++n)
        put24(b, kLayerGroup[n] + 9, sum24(kCharBankBase[bankdat[1 + n] & 3], adofset[n]));
    screens_and_flags(b, mode7, kScreenBankBase, bankdat + 5, adofset + 5);
    return 0;
}

int zef2dat_save()
{
    uint8_t* b = zef2dat.b;
    bool mode7 = (b[0] & 7) == 7;
    b[70] |= 0x10;  // OBJ always on the main screen
    for (int n = mode7 ? 1 : 0; n < 4; ++n)
        put24(b, kLayerGroup[n] + 9, sum24(kBgCharBase2[n], adofset2[n]));
    screens_and_flags(b, mode7, kScreenBankBase2, bankdat2 + 4, adofset2 + 4);
    return 0;
}
