// Defaults of the two target parameter blocks.
#include <gtest/gtest.h>

#include <cstring>

#include "editor/obj/obj_state.hpp"
#include "editor/shell/target_params.hpp"
#include "editor/target/target_state.hpp"

namespace {

TEST(TargetParams, FirstBlockDefaults) {
    std::memset(&zefdat, 0xAA, sizeof zefdat);
    scbank[0].charsize = 0;
    obj_bank = 2;
    default_zef_params();
    const uint8_t* b = zefdat.b;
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
    scbank[0].charsize = 0;
}

TEST(TargetParams, SecondBlockDefaults) {
    std::memset(&zef2dat, 0, sizeof zef2dat);
    default_zef2_params();
    const uint8_t* b = zef2dat.b;
    const uint32_t bg[4] = {0x0B8000, 0x0D8000, 0x0E8000, 0x0F8000};
    for (int l = 0; l < 4; ++l) {
        EXPECT_EQ(get24(b, kLayerGroup[l] + 9), bg[l]);
        EXPECT_EQ(get24(b, kLayerGroup[l] + 2), 0x188000u);
    }
    EXPECT_EQ(b[61], 15);
    EXPECT_EQ(b[70], 0x10);
}

}  // namespace
