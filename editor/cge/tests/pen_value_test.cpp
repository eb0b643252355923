// The pen value of a drawing press, for the mouse and the tablet, with chords, the transparent
// pen and the eyedropper; and the eyedropper's pick.
#include <gtest/gtest.h>

#include <vector>

#include "editor/cge/cge_state.hpp"
#include "editor/cge/pen_value.hpp"

namespace {

struct Probe {
    unsigned held = 0;
    int waits = 0;
    int picks = 0;
};

unsigned held_after_wait(void* ctx)
{
    auto* p = static_cast<Probe*>(ctx);
    ++p->waits;
    return p->held;
}

void pick(void* ctx) { ++static_cast<Probe*>(ctx)->picks; }

struct Case {
    const char* what;
    int tablet, spuit, nuki;
    int button;
    unsigned held;  // buttons still down after the chord wait
    int value;      // expected pen value
    int past;       // expected past_col (9: unchanged)
    int picks;
};

TEST(PenValue, TableForMouseTabletChordsEyedropperAndTransparentPen)
{
    const unsigned b1 = kPenButton1, b2 = kPenButton2, b3 = kPenButton3;
    const Case cases[] = {
        {"mouse 1", 0, 0, 0, 1, b1, 0x15, 0, 0},
        {"mouse 2", 0, 0, 0, 2, b2, 0x16, 1, 0},
        {"mouse 3", 0, 0, 0, 3, b3, 0x17, 2, 0},
        {"mouse 4 draws as 1", 0, 0, 0, 4, 0, 0x15, 0, 0},
        {"mouse released before the wait", 0, 0, 0, 3, 0, 0x17, 2, 0},
        {"chord 1+3 within the wait", 0, 0, 0, 1, b1 | b3, 0x14, 0, 0},
        {"chord 2+3 pressed with 3", 0, 0, 0, 3, b2 | b3, 0x14, 0, 0},
        {"chord 1+2 pressed with 2", 0, 0, 0, 2, b1 | b2, 0x14, 0, 0},
        {"all three is no chord", 0, 0, 0, 3, b1 | b2 | b3, 0x17, 2, 0},
        {"tablet 1", 1, 0, 0, 1, b1 | b3, 0x15, 0, 0},
        {"tablet 2", 1, 0, 0, 2, 0, 0x16, 1, 0},
        {"tablet 3", 1, 0, 0, 3, 0, 0x17, 2, 0},
        {"tablet 4 is colour 0", 1, 0, 0, 4, 0, 0x14, 0, 0},
        {"tablet 5 draws nothing", 1, 0, 0, 5, 0, -1, 9, 0},
        {"transparent pen, mouse", 0, 0, 1, 3, 0, 0x14, 9, 0},
        {"transparent pen, tablet", 1, 0, 1, 2, 0, 0x14, 9, 0},
        {"eyedropper mouse 1 draws the pick", 0, 1, 0, 1, 0, 0xab, 9, 0},
        {"eyedropper mouse 2 picks", 0, 1, 0, 2, 0, -1, 9, 1},
        {"eyedropper mouse 3 picks", 0, 1, 0, 3, 0, -1, 9, 1},
        {"eyedropper mouse 4", 0, 1, 0, 4, 0, -1, 9, 0},
        {"eyedropper tablet 2 draws", 1, 1, 0, 2, 0, 0xab, 9, 0},
        {"eyedropper tablet 3 picks", 1, 1, 0, 3, 0, -1, 9, 1},
        {"eyedropper tablet 4 picks", 1, 1, 0, 4, 0, -1, 9, 1},
        {"eyedropper tablet 5", 1, 1, 0, 5, 0, -1, 9, 0},
    };
    char_bank = 1;
    cgbank[1].bitmode = 0;  // 2-bit: palette mask 0x1c
    for (const Case& c : cases) {
        optparam.tablet = static_cast<uint8_t>(c.tablet);
        spuit_sw = c.spuit;
        nuki_sw = c.nuki;
        spuit_color = 0x1ab;
        now_colours[0] = 0x15;
        now_colours[1] = 0x16;
        now_colours[2] = 0x17;
        now_colours[3] = 0x14;
        past_col = 9;
        Probe probe;
        probe.held = c.held;
        PenHooks hooks{held_after_wait, pick, &probe};
        EXPECT_EQ(pen_value_rule(c.button, hooks), c.value) << c.what;
        EXPECT_EQ(past_col, c.past) << c.what;
        EXPECT_EQ(probe.picks, c.picks) << c.what;
        // Only the mouse's plain pen waits for a chord.
        EXPECT_EQ(probe.waits, (!c.tablet && !c.spuit && !c.nuki) ? 1 : 0) << c.what;
    }
    optparam.tablet = 0;
    spuit_sw = nuki_sw = 0;
    char_bank = 0;
}

TEST(PenValue, EyedropperPicksWithTheCharactersPalette)
{
    std::vector<uint8_t> image(kBankImageBytes, 0);
    char_bank = 0;
    cgbank[0] = BankRecord{};
    cgbank[0].bitmode = 1;  // 4-bit
    cgbank[0].view_x = 1;
    cgbank[0].view_y = 2;
    char_zoom = 1;  // 8 pixels a dot
    col_sw = 0;
    // The dot under (45, 30) is (8 + 5, 16 + 3); its character starts at (8, 16).
    image[8 + 256 * 16] = 0x31;
    image[13 + 256 * 19] = 0x25;
    spuit_pick(image.data(), 45, 30);
    EXPECT_EQ(spuit_color, 0x35);
    // Outside the canvas the position is clamped: (-7, 900) is the dot (8, 16 + 95).
    image[8 + 256 * 111] = 0x0e;
    image[8 + 256 * 104] = 0x40;
    spuit_pick(image.data(), -7, 900);
    EXPECT_EQ(spuit_color, 0x4e);
    char_zoom = 0;
}

}  // namespace
