// The exchange files between the editor and the image tool, both ways through the editor's
// own writer and reader: a bank read, changed by a filter and written back as an OBJ bank
// shows the editor the same picture.
#include <gtest/gtest.h>

#include <cstring>

#include "editor/files/state_backup.hpp"
#include "editor/shell/shell_state.hpp"
#include "imagetool/colour_stats.hpp"
#include "imagetool/exchange.hpp"
#include "imagetool/filters.hpp"
#include "imgtool_fixture.hpp"

namespace {

using imgtest::ImgTool;

TEST_F(ImgTool, EditorWritesToolChangesEditorReadsBack) {
    static bool pools = false;
    if (!pools) pools = alloc_pools() == 0;
    ASSERT_TRUE(pools);
    default_mode_state();
    default_settings();
    for (int k = 0; k < kCharsPerBank; ++k)
        for (int j = 0; j < 64; ++j) chars[2 * kCharsPerBank + k]->dot[j] = static_cast<uint8_t>((k + j) % 40);
    cgbank[2].colbank = 3;
    cgbank[2].half = 0;
    cgbank[2].bitmode = 2;
    for (int i = 0; i < 256; ++i) {
        const uint8_t r = static_cast<uint8_t>(i % 32), g = static_cast<uint8_t>((i / 4) % 32), b = 31;
        color_data[3].colours[i] = {r, g, b, 0, static_cast<uint16_t>(r | g << 5 | b << 10)};
    }
    ASSERT_EQ(img_data_save(), 0);

    read_cgx(2);
    EXPECT_EQ(G_kiv_data_color_bank, 3);
    // Character 300, pixel 9 (row 1, column 1): quadrant 1, character 44 of it.
    const int x = 128 + 8 * (44 % 16) + 1, y = 8 * (44 / 16) + 1;
    const int dot = (300 + 9) % 40;
    EXPECT_EQ(imgtest::pixel(image_work_rgb, x, y),
              (std::string{static_cast<char>(8 * (dot % 32)), static_cast<char>(8 * (dot / 4)), '\xf8'}));
    filter_gray_C();
    const std::vector<uint8_t> shown(image_work_rgb, image_work_rgb + kRawRgbBytes);
    write_col(6);
    write_cgx(6);

    ASSERT_EQ(img_data_load(), 0);
    EXPECT_EQ(cgbank[2].colbank, 2);
    EXPECT_EQ(cgbank[2].half, 1);
    EXPECT_EQ(cgbank[2].bitmode, 2);
    for (int k = 0; k < kCharsPerBank; k += 7)
        for (int j = 0; j < 64; ++j) {
            const uint8_t d = chars[2 * kCharsPerBank + k]->dot[j];
            ASSERT_TRUE(d & 0x80) << k;
            const ColorEntry& c = color_data[2].colours[d];
            const int q = k / 256, ch = k % 256;
            const int px = 128 * (q % 2) + 8 * (ch % 16) + j % 8, py = 128 * (q / 2) + 8 * (ch / 16) + j / 8;
            const uint8_t* want = &shown[3 * (py * kImgSide + px)];
            ASSERT_EQ(c.red * 8, want[0] & 0xF8) << k << "/" << j;
            ASSERT_EQ(c.blue * 8, want[2] & 0xF8);
            ASSERT_EQ(c.word, c.red | c.green << 5 | c.blue << 10);
        }
}

}  // namespace
