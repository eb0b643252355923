// The option record's stored form.
#include <gtest/gtest.h>

#include "editor/shell/option_record.hpp"

namespace {

// Checks the stored form byte by byte, then reads the same bytes back. Numbers wider than a byte
// go high byte first: delay 1500 is 0x05DC, so bytes 26 and 27 hold 0x05 and 0xDC, and cell 254
// lands in byte 7.
TEST(OptionRecord, StoredBytes) {
    OptParam p{};
    default_optparam(&p);
    p.tablet = 1;
    p.delay = 1500;
    uint8_t b[kOptParamBytes];
    optparam_to_bytes(p, b);
    const uint8_t want[kOptParamBytes] = {0, 0, 0, 0, 0, 0, 0, 254, 0, 0, 0, 0,
                                          0, 0, 0, 255, 255, 255, 255, 1, 0, 0, 0, 0,
                                          0, 0, 0x05, 0xDC, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < kOptParamBytes; ++i) EXPECT_EQ(b[i], want[i]) << i;
    OptParam q{};
    optparam_from_bytes(b, &q);
    EXPECT_EQ(q.back_cell, 254u);
    EXPECT_EQ(q.fore_cell, 255u);
    EXPECT_EQ(q.delay, 1500);
    EXPECT_EQ(q.tablet, 1);
}

}  // namespace
