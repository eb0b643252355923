// Defaults of the two target parameter blocks.
#include <gtest/gtest.h>

#include <cstring>

#include "editor/obj/obj_state.hpp"
#include "editor/obj2/obj2_state.hpp"
#include "editor/shell/target_params.hpp"
#include "editor/target/target_state.hpp"

namespace {

// Checks the bytes that default_zef_params and default_zef2_params leave in the global blocks
// zefdat and zef2dat. Each test first sets the globals its expectations depend on, then calls the
// defaults and reads the block back by byte offset. The early tests probe chosen fields, and the
// last one compares both blocks in full. The globals outlive a test, so a new case has to set up
// what it relies on.
TEST(TargetParams, FirstBlockDefaults) {
    // The 0xAA fill tells a written byte from an untouched one. It also shows a partial write:
    // 10101010 with its low five bits cleared is 0xA0.
    std::memset(&zefdat, 0xAA, sizeof zefdat);
    scbank[0].charsize = 0;
    obj_bank = 2;
    default_zef_params();
    const uint8_t* b = zefdat.b;
    // Addresses lie low byte first, so 00 80 1E at 102 to 104 is 0x1E8000.
    EXPECT_EQ(b[102], 0x00);
    EXPECT_EQ(b[103], 0x80);
    EXPECT_EQ(b[104], 0x1E);
    EXPECT_EQ(get24(b, 117), 0x1C8000u);
    EXPECT_EQ(b[105], 15);
    EXPECT_EQ(b[0], 0);
    for (int g : kLayerGroup) {
        EXPECT_EQ(get24(b, g + 9), 0x0A8000u);
        EXPECT_EQ(get24(b, g + 2), 0x168000u);
        EXPECT_EQ(b[g], 0);
        EXPECT_EQ(get24(b, g + 5), 0u);
    }
    EXPECT_EQ(get24(b, 64), 0x0A8000u);
    EXPECT_EQ(b[114], 0xA0);  // bits 5-7 kept, 0-4 cleared
    EXPECT_EQ(b[63], 0xAA);   // reserved bytes kept
    EXPECT_EQ(b[116], 0xAA);
    EXPECT_EQ(objq_bank, 2);
}

TEST(TargetParams, SixteenBySixteenFlags) {
    scbank[0].charsize = 1;
    default_zef_params();
    default_zef2_params();
    EXPECT_EQ(zefdat.b[0], 0xF0);
    EXPECT_EQ(zef2dat.b[0], 0xF0);
    // Later tests share scbank, so the size goes back to 0.
    scbank[0].charsize = 0;
}

TEST(TargetParams, SecondBlockDefaults) {
    std::memset(&zef2dat, 0, sizeof zef2dat);
    default_zef2_params();
    const uint8_t* b = zef2dat.b;
    // The four character addresses are not evenly spaced, so they are listed rather than computed.
    const uint32_t bg[4] = {0x0B8000, 0x0D8000, 0x0E8000, 0x0F8000};
    for (int l = 0; l < 4; ++l) {
        EXPECT_EQ(get24(b, kLayerGroup[l] + 9), bg[l]);
        EXPECT_EQ(get24(b, kLayerGroup[l] + 2), 0x188000u);
    }
    EXPECT_EQ(b[61], 15);
    EXPECT_EQ(b[70], 0x10);
}

}  // namespace

namespace {

// Both blocks and their companions at start-up without backups, every byte laid by hand.
TEST(TargetParams, WholeBlocksFromAFreshStart) {
    std::memset(&zefdat, 0, sizeof zefdat);
    std::memset(&zef2dat, 0, sizeof zef2dat);
    // Filled with 7 so that the zeros expected below can only come from the defaults.
    std::memset(bankdat, 7, sizeof bankdat);
    std::memset(adofset, 7, sizeof adofset);
    std::memset(bankdat2, 7, sizeof bankdat2);
    std::memset(adofset2, 7, sizeof adofset2);
    // Non-zero for the same reason: both must come back as 0, while the OBJ banks 2 and 1 set
    // below must be carried over.
    col_bank = colz_bank = 3;
    scbank[0].charsize = 0;
    obj_bank = 2;
    OBJ2Bank = 1;
    default_zef_params();
    default_zef2_params();

    // Layer group: switch, screen register, map address, map size, char base, char address, size.
#define GROUP(map_hi, chr_hi) 0, 0, 0x00, 0x80, map_hi, 0, 0, 0, 0, 0x00, 0x80, chr_hi, 0, 0, 0
    // Each GROUP is 15 bytes, so four of them after byte 0 fill 1 to 60 and the OBJ fields begin
    // at 61.
    const uint8_t want1[120] = {
        0x00,
        GROUP(0x16, 0x0A), GROUP(0x16, 0x0A), GROUP(0x16, 0x0A), GROUP(0x16, 0x0A),
        0, 0, 0, 0x00, 0x80, 0x0A, 0, 0, 0,           // 61-69: OBJ switch, base, reserved, address, size
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 70-101 reserved
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0x00, 0x80, 0x1E,                             // 102 colour address of colour bank 0
        15,                                           // 105 fade
        0, 0, 0, 0, 0, 0, 0, 0,                       // 106-113
        0, 0, 0,                                      // 114-116
        0x00, 0x80, 0x1C};                            // 117 OBJ data of OBJ bank 2
    const uint8_t want2[73] = {
        0x00,
        GROUP(0x18, 0x0B), GROUP(0x18, 0x0D), GROUP(0x18, 0x0E), GROUP(0x18, 0x0F),
        15,                      // 61 fade
        0, 0, 0, 0, 0, 0, 0, 0,  // 62-69
        0x10,                    // 70: OBJ on the main screen
        0, 0};
#undef GROUP
    for (int i = 0; i < 120; ++i) EXPECT_EQ(zefdat.b[i], want1[i]) << "zefdat byte " << i;
    for (int i = 0; i < 73; ++i) EXPECT_EQ(zef2dat.b[i], want2[i]) << "zef2dat byte " << i;
    // The OR is 0 only when both entries are 0.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(bankdat[i] | adofset[i], 0) << i;
    for (int i = 0; i < 8; ++i) EXPECT_EQ(bankdat2[i] | adofset2[i], 0) << i;
    EXPECT_EQ(col_bank, 0);
    EXPECT_EQ(objq_bank, 2);
    EXPECT_EQ(colz_bank, 0);
    EXPECT_EQ(objz_bank, 1);
}

}  // namespace
