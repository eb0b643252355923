// The menu tables: item counts, labels, the commands they run, and the chosen file's path.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <set>

#include "imagetool/colour_stats.hpp"
#include "imagetool/exchange.hpp"
#include "imagetool/menus.hpp"
#include "imgtool_fixture.hpp"

namespace {

using imgtest::ImgTool;

// Checks the menu tables without opening a window: each table is fetched by slot number, and its
// items are run by calling their command with their own argument. The first test compares sizes
// and labels, the second looks at the messages, state and file two commands leave behind. The last
// runs each item of six pull-downs on a 64-colour picture, after putting the work, master and undo
// buffers back to known contents, and compares the buffers or the written files. The fixture's
// temporary HOME takes the bank files.
TEST_F(ImgTool, MenuTables) {
    const auto bar = menu_bar_items();
    ASSERT_EQ(bar.size(), 7u);
    EXPECT_EQ(bar[1].slot, 5);
    EXPECT_EQ(bar[4].label, to_eucjp("   処理   "));
    const struct {
        int slot;
        size_t count;
        int index;
        const char* label;
    } cases[] = {{4, 41, 2, "TRV変換1-16"}, {4, 41, 31, "TRV変換6-256"}, {4, 41, 36, "固定色変換256"},
                 {4, 41, 40, "ＶＡＮＴＡ変換"}, {6, 24, 9, "TRV変換2-2"}, {7, 24, 23, "TRV変換6-8"},
                 {2, 8, 4, "ＯＢＪ ＢＡＮＫ ０"}, {3, 8, 3, "ＢＧ ＢＡＮＫ ３"}, {5, 4, 2, "ＢＡＮＫ ２"}};
    for (const auto& c : cases) {
        const auto items = pull_down_items(c.slot);
        ASSERT_EQ(items.size(), c.count) << c.slot;
        // In slot 4 two single items come first, then groups of five sizes: index 31 is 2 + 5 * 5
        // + 4, the fifth size of the sixth group, hence 6-256. Slots 6 and 7 go in groups of
        // eight.
        EXPECT_EQ(items[c.index].label, to_eucjp(c.label)) << c.slot << "/" << c.index;
    }
    EXPECT_TRUE(pull_down_items(1).empty());
}

TEST_F(ImgTool, MenuItemRunsItsCommand) {
    // "TRV変換2-64": message with 2 and 63 (the reducer itself may be missing here).
    setenv("PATH", "/nonexistent", 1);
    const auto items = pull_down_items(4);
    // Two leading items, one group of five, then the third size: index 9.
    items[2 + 5 + 2].command(items[2 + 5 + 2].arg);
    EXPECT_EQ(imgtest::messages.at(0), to_eucjp("ＴＲＶ変換2で63色変換 を 行います。"));
    EXPECT_EQ(level, 5);
    // Items 4 to 7 are the OBJ banks, so item 5 is OBJ bank 1 and writes KIV-1.CGX.
    pull_down_items(2)[5].command(pull_down_items(2)[5].arg);
    EXPECT_EQ(imgtest::messages.back(), to_eucjp("ＯＢＪイメージを バンク１ に 出力します。"));
    EXPECT_TRUE(kivtest::file_exists(settings("KIV-1.CGX")));
}

// 64 colours in blocks of 32x32; block (3, 5) is (103, 163, 129).
void known_image(uint8_t* image) {
    for (int y = 0; y < kImgSide; ++y)
        for (int x = 0; x < kImgSide; ++x) {
            // Red depends on bx alone and green on by alone, so no two blocks share a colour.
            const int bx = x / 32, by = y / 32;
            uint8_t* p = image + 3 * (y * kImgSide + x);
            p[0] = static_cast<uint8_t>(bx * 32 + 7);
            p[1] = static_cast<uint8_t>(by * 32 + 3);
            p[2] = static_cast<uint8_t>((bx + by) * 16 + 1);
        }
}

size_t colours_of(const uint8_t* image) {
    std::set<uint32_t> s;
    for (int i = 0; i < kImgPixels; ++i) s.insert(uint32_t{image[3 * i]} << 16 | image[3 * i + 1] << 8 | image[3 * i + 2]);
    return s.size();
}

std::string block35(const uint8_t* image) { return imgtest::pixel(image, 3 * 32 + 5, 5 * 32 + 9); }

// Every item of the KIV, CHAR, COLOR, processing and palette pull-downs on one known picture.
TEST_F(ImgTool, EveryMenuCommandOnASmallKnownImage) {
    ASSERT_TRUE(have("trvconv")) << "trvconv is not built in this tree";
    static uint8_t work[kRawRgbBytes], master[kRawRgbBytes], restore[kRawRgbBytes];
    known_image(work);
    // No byte equals its own complement (255 is odd), so master differs from work in every byte.
    for (int i = 0; i < kRawRgbBytes; ++i) master[i] = static_cast<uint8_t>(255 - work[i]);
    std::memset(restore, 0x40, sizeof restore);
    // The editor's bank 1: character k all of colour k mod 256, its colours in colour bank 2.
    std::string cgx;
    // 1024 characters of 64 bytes make 65536, and the three bytes after them give the 65539
    // checked below.
    for (int k = 0; k < 1024; ++k) cgx += std::string(64, static_cast<char>(k % 256));
    cgx += std::string{2, 0, 2};
    std::string col;
    // Five bytes a colour, 1280 in all; the first three are levels from 0 to 31, which come back
    // times 8.
    for (int i = 0; i < 256; ++i) col += std::string{static_cast<char>(i % 32), static_cast<char>(i / 8), 7, 0, 0};
    kivtest::write_file(settings("KIV-1.CGX"), cgx);
    kivtest::write_file(settings("KIV-2.COL"), col);

    // Slot 5 goes first: it needs the bank files written above, and the items of slots 2 and 3
    // write bank files of their own.
    for (int slot : {5, 2, 3, 4, 6, 7}) {
        const std::vector<MenuItem> items = pull_down_items(slot);
        for (size_t i = 0; i < items.size(); ++i) {
            std::memcpy(image_work_rgb, work, kRawRgbBytes);
            std::memcpy(image_master_rgb, master, kRawRgbBytes);
            std::memcpy(image_restore_rgb, restore, kRawRgbBytes);
            fix_color_count = 2;
            std::memcpy(fix_color[0], work, 3);
            std::memcpy(fix_color[1], work + 3 * (200 * kImgSide + 200), 3);
            print_image();
            unlink(exchange_cgx_path(0).c_str());
            unlink(exchange_col_path(0).c_str());
            items[i].command(items[i].arg);
            const std::string where = std::to_string(slot) + "/" + std::to_string(i);
            // True when the command saved the picture it found; restore was flat 0x40 before, so
            // it cannot match by chance.
            const bool undo_point = std::memcmp(image_restore_rgb, work, kRawRgbBytes) == 0;
            const bool work_kept = std::memcmp(image_work_rgb, work, kRawRgbBytes) == 0;
            if (slot == 5) {
                EXPECT_EQ(std::memcmp(image_restore_rgb, restore, kRawRgbBytes), 0) << "no undo point " << where;
                if (i != 1) {  // only bank 1 was handed over: the others change nothing
                    EXPECT_TRUE(work_kept) << where;
                    continue;
                }
                // Character 256 (quadrant 1, first one) is colour 0 of bank 2: (0, 0, 56).
                EXPECT_EQ(imgtest::pixel(image_work_rgb, 128, 0), std::string("\0\0\x38", 3)) << where;
                // Character 5 starts at x = 40 and has colour 5: levels (5, 0, 7) become (40, 0,
                // 56). The explicit length keeps the zero byte in the string.
                EXPECT_EQ(imgtest::pixel(image_work_rgb, 8 * 5, 0), std::string("\x28\0\x38", 3)) << where;
                EXPECT_EQ(std::memcmp(image_master_rgb, image_work_rgb, kRawRgbBytes), 0) << where;
                continue;
            }
            if (slot == 2 || slot == 3) {
                const std::string f = kivtest::read_file(slot == 2 ? exchange_cgx_path(static_cast<int>(i))
                                                                   : exchange_col_path(static_cast<int>(i)));
                // Fatal on a wrong size, because f[0] is read next.
                ASSERT_EQ(f.size(), slot == 2 ? 65539u : 1280u) << where;
                if (slot == 2) {
                    EXPECT_EQ(static_cast<uint8_t>(f[0]) & 0x80, i >= 4 ? 0x80 : 0) << where;
                } else {
                    EXPECT_EQ(G_kiv_data_color_bank, i % 4) << where;
                }
                EXPECT_TRUE(work_kept) << where;
                continue;
            }
            if (slot == 6 || slot == 7) {
                // Item 9, labelled 2-2, gives 9 % 8 + 1 = 2 palettes.
                const int palettes = static_cast<int>(i % 8) + 1;
                EXPECT_TRUE(undo_point) << where;
                EXPECT_EQ(color_work_palette_count, 128) << where;
                // Sixteen entries a palette: with two palettes every index must stay below 32.
                for (int p = 0; p < kImgPixels; ++p) ASSERT_LT(image_work_palette[p] >> 4, palettes) << where;
                continue;
            }
            // The processing menu.
            if (i == 0) {
                EXPECT_EQ(std::memcmp(image_work_rgb, master, kRawRgbBytes), 0) << where;
            } else if (i == 1) {
                // Undo swaps: the work image takes the old undo picture, and the undo buffer takes
                // the work image.
                EXPECT_EQ(std::memcmp(image_work_rgb, restore, kRawRgbBytes), 0) << where;
                EXPECT_TRUE(undo_point) << where;
            } else if (i < 37) {
                // Item 9 gives 16 << (7 % 5) = 64 colours.
                const size_t n = 16u << ((i - 2) % 5);
                EXPECT_TRUE(undo_point) << where;
                EXPECT_LE(colours_of(image_work_rgb), n) << where;
                // The picture has exactly 64 colours, so only a smaller limit is bound to change
                // it.
                if (n < 64) {
                    EXPECT_FALSE(work_kept) << where;
                }
                if (i >= 32) {  // the fixed colours stay
                    EXPECT_EQ(imgtest::pixel(image_work_rgb, 200, 200), imgtest::pixel(work, 200, 200)) << where;
                    EXPECT_EQ(imgtest::pixel(image_work_rgb, 0, 0), imgtest::pixel(work, 0, 0)) << where;
                }
            } else {
                // Block (3, 5) is (103, 163, 129). The first three results are greys; the fourth
                // keeps three channels, lowered to (96, 160, 128).
                const char* const want[4] = {"\x8d\x8d\x8d", "\x93\x93\x93", "\x83\x83\x83", "\x60\xa0\x80"};
                EXPECT_TRUE(undo_point) << where;
                EXPECT_EQ(block35(image_work_rgb), std::string(want[i - 37], 3)) << where;
            }
        }
    }
}

}  // namespace
