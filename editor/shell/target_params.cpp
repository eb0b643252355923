// The target parameter blocks: board base addresses, 24-bit field access and the defaults.
#include "editor/shell/target_params.hpp"

#include "editor/obj/obj_state.hpp"
#include "editor/obj2/obj2_state.hpp"
#include "editor/target/target_state.hpp"

const uint32_t kCharBankBase[4] = {0x0A8000, 0x0C8000, 0x0E8000, 0x108000};
const uint32_t kScreenBankBase[4] = {0x168000, 0x16A000, 0x16C000, 0x16E000};
const uint32_t kColourBankBase[4] = {0x1E8000, 0x1E8200, 0x1E8400, 0x1E8600};
const uint32_t kObjDataBase[4] = {0x1A8000, 0x1B8000, 0x1C8000, 0x1D8000};
// The steps are uneven, 0x20000 and then twice 0x10000, so an entry has to be looked up, not
// computed from the first.
const uint32_t kBgCharBase2[4] = {0x0B8000, 0x0D8000, 0x0E8000, 0x0F8000};
const uint32_t kScreenBankBase2[4] = {0x188000, 0x198000, 0x1A8000, 0x1B8000};

// Bits 24 to 31 of the value are dropped without notice: 0x0A8000 is stored as 00 80 0A. The
// caller must leave room for three bytes from `at`.
void put24(uint8_t* block, int at, uint32_t value) {
    block[at] = static_cast<uint8_t>(value);
    block[at + 1] = static_cast<uint8_t>(value >> 8);
    block[at + 2] = static_cast<uint8_t>(value >> 16);
}

uint32_t get24(const uint8_t* block, int at) {
    return block[at] | uint32_t{block[at + 1]} << 8 | uint32_t{block[at + 2]} << 16;
}

namespace {

// The 16x16 flags of the four layers from screen bank 0's character size.
uint8_t size_flags() { return (scbank[0].charsize & 1) ? 0xF0 : 0x00; }

// Leaves the group's two addresses, at g + 2 and g + 9, as they are, so it may run after they are
// written.
void clear_group(uint8_t* b, int g) {
    b[g] = 0;                       // transfer switch
    put24(b, g + 5, 0);             // map transfer size
    put24(b, g + 12, 0);            // character transfer size
}

}  // namespace

void default_zef_params() {
    for (uint8_t& v : bankdat) v = 0;
    for (int32_t& v : adofset) v = 0;
    col_bank = 0;
    // The mask keeps the bank within 0 to 3, as it indexes kObjDataBase below; an obj_bank of 5
    // gives 1.
    objq_bank = static_cast<uint8_t>(obj_bank & 3);
    uint8_t* b = zefdat.b;
    put24(b, 102, kColourBankBase[0]);
    put24(b, 117, kObjDataBase[objq_bank]);
    for (int g : kLayerGroup) {
        put24(b, g + 9, kCharBankBase[0]);
        put24(b, g + 2, kScreenBankBase[0]);
        clear_group(b, g);
    }
    put24(b, 64, kCharBankBase[0]);
    b[0] = size_flags();
    b[61] = 0;
    put24(b, 67, 0);
    for (int i = 106; i <= 113; ++i) b[i] = 0;
    // Only the low five bits are cleared; the upper three keep whatever the block held before.
    b[114] &= 0xE0;
    b[115] &= 0xE0;
    b[105] = 15;
}

void default_zef2_params() {
    for (uint8_t& v : bankdat2) v = 0;
    for (int32_t& v : adofset2) v = 0;
    colz_bank = 0;
    objz_bank = static_cast<uint8_t>(OBJ2Bank & 3);
    uint8_t* b = zef2dat.b;
    for (int l = 0; l < 4; ++l) {
        // Each layer gets its own character base, while all four share screen bank 0.
        put24(b, kLayerGroup[l] + 9, kBgCharBase2[l]);
        put24(b, kLayerGroup[l] + 2, kScreenBankBase2[0]);
        clear_group(b, kLayerGroup[l]);
    }
    b[0] = size_flags();
    for (int i = 62; i <= 69; ++i) b[i] = 0;
    b[70] &= 0xF0;
    b[71] &= 0xE0;
    b[61] = 15;
    // Together with the mask above, 0xA7 becomes 0xA0 and then 0xB0.
    b[70] |= 0x10;
}
