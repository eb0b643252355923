// Exchange files with the editor, the picture imports and the backup file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "imagetool/colour_stats.hpp"
#include "imagetool/exchange.hpp"
#include "imagetool/filters.hpp"
#include "imgtool_fixture.hpp"
#include "testing/output_cases.hpp"

namespace {

using imgtest::ImgTool;

// Byte offset in the CGX file of pixel (x, y), worked out by quadrant and character.
int cgx_offset(int x, int y) {
    const int q = (y / 128) * 2 + x / 128;
    const int c = ((y % 128) / 8) * 16 + (x % 128) / 8;
    return 64 * (256 * q + c) + (y % 8) * 8 + x % 8;
}

TEST_F(ImgTool, CharacterFileLayoutAndObjBit) {
    for (int i = 0; i < kImgPixels; ++i) image_work_palette[i] = static_cast<uint16_t>((i * 7 + i / 256) & 0x7F);
    image_work_palette[0] = 0;
    image_work_palette[1] = 256;  // only the low 8 bits are written
    G_kiv_data_color_bank = 3;
    for (int n : {1, 6}) {
        write_cgx(n);
        const std::string f = kivtest::read_file(settings("KIV-" + std::to_string(n % 4) + ".CGX"));
        ASSERT_EQ(f.size(), 65539u);
        const uint8_t obj = n & 4 ? 0x80 : 0;
        for (int y = 0; y < kImgSide; y += 3)
            for (int x = 0; x < kImgSide; x += 5)
                ASSERT_EQ(static_cast<uint8_t>(f[cgx_offset(x, y)]),
                          ((image_work_palette[y * 256 + x] & 0xFF) | obj)) << x << "," << y;
        EXPECT_EQ(static_cast<uint8_t>(f[1]), obj);
        EXPECT_EQ(f.substr(65536), (std::string{3, static_cast<char>(n >> 2), 2}));
    }
    EXPECT_EQ(imgtest::messages.back(), to_eucjp("ＯＢＪイメージを バンク２ に 出力します。"));
}

TEST_F(ImgTool, ColourFileOrderOfBgAndObj) {
    for (int i = 0; i < 256; ++i) {
        color_work_palette[i][0] = static_cast<uint8_t>(i);
        color_work_palette[i][1] = 0x3F;
        color_work_palette[i][2] = 0xFF;
    }
    write_col(4);
    EXPECT_EQ(G_kiv_data_color_bank, 0);
    EXPECT_EQ(G_kiv_data_color_bg_obj, 1);
    std::string f = kivtest::read_file(settings("KIV-0.COL"));
    ASSERT_EQ(f.size(), 1280u);
    // Entry 0 is palette entry 128 (16, 7, 31; word 0x7C f0), entry 128 palette entry 0.
    EXPECT_EQ(f.substr(0, 5), std::string("\x10\x07\x1f\x7c\xf0", 5));
    EXPECT_EQ(f.substr(5 * 128, 5), std::string("\x00\x07\x1f\x7c\xe0", 5));
    write_col(1);
    f = kivtest::read_file(settings("KIV-1.COL"));
    EXPECT_EQ(f.substr(5, 5), std::string("\x00\x07\x1f\x7c\xe0", 5));
    EXPECT_EQ(f.substr(5 * 255, 3), std::string("\x1f\x07\x1f", 3));
    EXPECT_EQ(imgtest::messages.back(), to_eucjp("ＢＧカラーを バンク１に 出力します。"));
}

// Writes a CGX file of bank 1 (all pixels colour 5) with the given trailer, and colour
// bank 2 with colour 5 = (1, 2, 3) and colour 133 = (4, 5, 6).
void write_bank(const ImgTool& t, int bit, int bg_obj, const std::string& settings_dir) {
    (void)t;
    std::string cgx(65536, '\x05');
    cgx += std::string{2, static_cast<char>(bg_obj), static_cast<char>(bit)};
    kivtest::write_file(settings_dir + "/KIV-1.CGX", cgx);
    std::string col(1280, '\0');
    col[25] = 1, col[26] = 2, col[27] = 3;
    col[5 * 133] = 4, col[5 * 133 + 1] = 5, col[5 * 133 + 2] = 6;
    kivtest::write_file(settings_dir + "/KIV-2.COL", col);
}

TEST_F(ImgTool, ReadingABank) {
    struct Case {
        int bit, bg_obj;
        const char* colour;
    };
    for (const Case& c : {Case{0, 1, "\x20\x28\x30"}, Case{1, 1, "\x20\x28\x30"}, Case{2, 1, "\x08\x10\x18"},
                          Case{0, 0, "\x08\x10\x18"}}) {
        write_bank(*this, c.bit, c.bg_obj, home.path() + "/.KIV_QEV");
        read_cgx(1);
        EXPECT_EQ(G_kiv_data_color_bank, 2);
        EXPECT_EQ(G_kiv_data_color_bit, c.bit);
        EXPECT_EQ(imgtest::pixel(image_work_rgb, 255, 255), std::string(c.colour, 3)) << c.bit << c.bg_obj;
        EXPECT_EQ(imgtest::pixel(image_master_rgb, 0, 0), std::string(c.colour, 3));
    }
    EXPECT_EQ(imgtest::messages.at(0), to_eucjp("ＫＩＶ ＢＡＮＫ １ を読み込みます。"));
}

TEST_F(ImgTool, ABankThatCannotBeReadWholeChangesNothing) {
    image_work_palette[100] = 9;
    EXPECT_EQ(kiv_data_character_rw(3, 0), 0);
    kivtest::write_file(settings("KIV-3.CGX"), std::string(64, '\x01'));
    EXPECT_EQ(kiv_data_character_rw(3, 0), 0);
    EXPECT_EQ(image_work_palette[0], 0);
    EXPECT_EQ(image_work_palette[100], 9);

    // Through the menu: a missing colour file, a short character file, a directory in the
    // colour file's place; each named in the message window, nothing read.
    imgtest::fill(image_work_rgb, 7, 7, 7);
    imgtest::fill(image_master_rgb, 6, 6, 6);
    G_kiv_data_color_bank = 1;
    struct Case {
        std::string cgx;  // file written as bank 2's CGX
        bool col_dir;     // bank 3's COL file is a directory
        const char* names;
    };
    std::string good(65536, '\x05');
    good += std::string{3, 0, 2};
    for (const Case& c : {Case{good, false, "KIV-3.COL"}, Case{good.substr(0, 65538), false, "KIV-2.CGX"},
                          Case{good, true, "KIV-3.COL"}}) {
        kivtest::write_file(settings("KIV-2.CGX"), c.cgx);
        if (c.col_dir) mkdir(settings("KIV-3.COL").c_str(), 0755);
        imgtest::messages.clear();
        read_cgx(2);
        ASSERT_EQ(imgtest::messages.size(), 2u) << c.names;
        EXPECT_EQ(imgtest::messages[1].rfind(c.names, 0), 0u) << imgtest::messages[1];
        EXPECT_EQ(image_work_rgb[0], 7);
        EXPECT_EQ(image_master_rgb[0], 6);
        EXPECT_EQ(image_work_palette[100], 9);
        EXPECT_EQ(G_kiv_data_color_bank, 1);
    }
}

TEST_F(ImgTool, ContinuousImportBoxWalksTheImage) {
    struct Case {
        int x, y, w, h, nx, ny;
    };
    for (const Case& c : {Case{192, 0, 64, 64, 0, 64}, Case{128, 128, 128, 128, 0, 0}, Case{0, 0, 256, 256, 0, 0},
                          Case{8, 0, 8, 8, 16, 0}, Case{200, 248, 56, 8, 0, 0}}) {
        G_auto_file_read_xpos = c.x, G_auto_file_read_ypos = c.y;
        G_auto_file_read_width = c.w, G_auto_file_read_height = c.h;
        auto_box_advance();
        EXPECT_EQ(G_auto_file_read_xpos, c.nx) << c.x << "," << c.y;
        EXPECT_EQ(G_auto_file_read_ypos, c.ny) << c.x << "," << c.y;
        EXPECT_EQ(G_auto_file_read_width, c.w);
    }
}

TEST_F(ImgTool, ImportsRunTheConverterWithTheNameAsItStands) {
    // A converter of our own that copies a raw picture: the import path is tested alone.
    kivtest::TempDir bin;
    kivtest::write_file(bin.file("imgtoraw"), "#!/bin/sh\nprintf '%s\\n' \"$1\" > \"$2.arg\"; cp \"$1\" \"$2\"\n");
    chmod(bin.file("imgtoraw").c_str(), 0755);
    setenv("PATH", (bin.path() + ":/usr/bin:/bin").c_str(), 1);
    std::string raw(kRawRgbBytes, '\0');
    for (int i = 0; i < kImgPixels; ++i) raw[3 * i] = static_cast<char>(i % 256 == 0 ? 0xEE : 0x11);
    const std::string name = home.file("a b;$(touch x)'.tif");
    kivtest::write_file(name, raw);

    EXPECT_FALSE(file_continue_read(name.c_str(), false));
    EXPECT_EQ(imgtest::messages.back(), to_eucjp("イメージの サイズと 位置を 決めてください。"));
    file_read(name.c_str(), false);
    EXPECT_EQ(kivtest::read_file(settings("img_kiv_work.arg")), name + "\n");
    EXPECT_EQ(image_work_rgb[0], 0xEE);
    EXPECT_EQ(image_work_rgb[3], 0x11);

    imgtest::fill(image_work_rgb, 0, 0, 0);
    G_auto_file_read_xpos = 192, G_auto_file_read_width = 64, G_auto_file_read_height = 64;
    EXPECT_TRUE(file_continue_read(name.c_str(), false));
    EXPECT_EQ(image_work_rgb[3 * 192], 0xEE);
    EXPECT_EQ(image_work_rgb[3 * (63 * 256 + 255)], 0x11);
    EXPECT_EQ(image_work_rgb[3 * (64 * 256 + 192)], 0);
    EXPECT_EQ(image_work_rgb[3 * 191], 0);
    EXPECT_EQ(G_auto_file_read_xpos, 0);
    EXPECT_EQ(G_auto_file_read_ypos, 64);
    EXPECT_EQ(image_restore_rgb[3 * 192], 0) << "undo point before the import";

    // A converter that fails after an earlier work file was left: nothing is taken, and the
    // undo point is the picture as it stood.
    kivtest::write_file(bin.file("imgtoraw"), "#!/bin/sh\nexit 3\n");
    rgb_data_save(settings("img_kiv_work").c_str(), image_work_rgb);
    imgtest::messages.clear();
    EXPECT_FALSE(file_continue_read(name.c_str(), false));
    EXPECT_FALSE(file_read(name.c_str(), false));
    EXPECT_EQ(image_work_rgb[3 * 192], 0xEE);
    EXPECT_EQ(image_restore_rgb[3 * 192], 0xEE);
    EXPECT_EQ(image_master_rgb[3], 0x11);
    EXPECT_EQ(G_auto_file_read_ypos, 64);
    EXPECT_EQ(G_auto_file_read_width, 64);
    ASSERT_EQ(imgtest::messages.size(), 4u);
    EXPECT_EQ(imgtest::messages[3], to_eucjp("imgtoraw が 失敗しました (終了コード 3)。"));
}

TEST_F(ImgTool, BackupFileRoundTripAndShortFile) {
    imgtest::fill(image_master_rgb, 1, 1, 1);
    imgtest::fill(image_work_rgb, 2, 2, 2);
    imgtest::fill(image_restore_rgb, 3, 3, 3);
    fix_color[255][2] = 0x44;
    fix_color_count = 256;
    ASSERT_EQ(data_save(), 1);
    const std::string f = kivtest::read_file(settings("img_kiv_backup"));
    ASSERT_EQ(f.size(), 590596u);
    EXPECT_EQ(f.substr(590591), std::string("\x44\x00\x00\x01\x00", 5));
    imgtool_state_reset();
    ASSERT_EQ(data_load(), 1);
    EXPECT_EQ(image_restore_rgb[kRawRgbBytes - 1], 3);
    EXPECT_EQ(fix_color_count, 256);
    // No backup yet: nothing said. A short one, or one with a count the tool never writes:
    // said, and nothing taken.
    imgtool_state_reset();
    unlink(settings("img_kiv_backup").c_str());
    EXPECT_EQ(data_load(), 0);
    EXPECT_TRUE(imgtest::messages.empty());
    std::string bad_count = f;
    bad_count[590592] = '\x01';
    // Each refused one is kept under a name of its own, never over an earlier one.
    const std::string bads[] = {f.substr(0, 200000), bad_count, f + "x"};
    const char* const kept[] = {"img_kiv_backup.BAD", "img_kiv_backup.BAD.1", "img_kiv_backup.BAD.2"};
    for (int i = 0; i < 3; ++i) {
        imgtool_state_reset();
        imgtest::messages.clear();
        kivtest::write_file(settings("img_kiv_backup"), bads[i]);
        EXPECT_EQ(data_load(), 0);
        EXPECT_EQ(image_master_rgb[5], 0);
        EXPECT_EQ(fix_color[255][2], 0);
        ASSERT_EQ(imgtest::messages.size(), 2u);
        EXPECT_EQ(imgtest::messages[0].rfind("img_kiv_backup ", 0), 0u) << imgtest::messages[0];
        EXPECT_EQ(imgtest::messages[1].rfind(std::string(kept[i]) + " ", 0), 0u) << imgtest::messages[1];
        EXPECT_FALSE(kivtest::file_exists(settings("img_kiv_backup")));
    }
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(kivtest::read_file(settings(kept[i])) == bads[i]) << kept[i];
    // A directory in its place is named and left alone.
    mkdir(settings("img_kiv_backup").c_str(), 0755);
    imgtest::messages.clear();
    EXPECT_EQ(data_load(), 0);
    EXPECT_EQ(imgtest::messages.size(), 1u);
    EXPECT_TRUE(kivtest::file_exists(settings("img_kiv_backup")));
    // So is a FIFO, at once: the start does not wait for a writer.
    rmdir(settings("img_kiv_backup").c_str());
    ASSERT_EQ(mkfifo(settings("img_kiv_backup").c_str(), 0600), 0);
    imgtest::messages.clear();
    EXPECT_EQ(data_load(), 0);
    EXPECT_EQ(imgtest::messages.size(), 1u);
    struct stat st;
    EXPECT_TRUE(stat(settings("img_kiv_backup").c_str(), &st) == 0 && S_ISFIFO(st.st_mode));
}

// The tool's own files (its backup here) and palshrink's output over each place they may be: a
// private file keeps its mode, a link is written through to its target, a FIFO or device is
// refused untouched.
TEST_F(ImgTool, FilesWrittenOverEachKindOfPlace) {
    imgtest::fill(image_master_rgb, 1, 2, 3);
    ASSERT_EQ(data_save(), 1);
    const std::string backup = kivtest::read_file(settings("img_kiv_backup"));
    const std::string in = home.file("in.rgb");
    kivtest::write_file(in, std::string(kRawRgbBytes, '\x40'));
    auto palshrink = [&](const std::string& out) {
        return kivtest::run({kivtest::built_program("palshrink"), "-i", in, "-o", out, "-p", "4", "-u", "000000"});
    };
    ASSERT_EQ(palshrink(home.file("plain.rgb")).status, 0);
    const std::string shrunk = kivtest::read_file(home.file("plain.rgb"));
    for (kivtest::OutputKind kind : kivtest::output_kinds()) {
        const char* what = kivtest::output_kind_name(kind);
        const bool refused = kivtest::refused_output(kind);
        std::filesystem::remove_all(settings(""));
        std::filesystem::create_directory(settings(""));
        kivtest::OutputPlace saved(kind, settings(""), "img_kiv_backup", "old");
        EXPECT_EQ(data_save(), refused ? 0 : 1) << what;
        EXPECT_EQ(saved.check(backup), "") << what;

        kivtest::TempDir dir;
        kivtest::OutputPlace shrunk_place(kind, dir.path(), "out.rgb", "old");
        const auto r = palshrink(shrunk_place.path());
        EXPECT_EQ(r.status, refused ? 1 : 0) << what;
        EXPECT_EQ(r.err, refused ? "palshrink: " + shrunk_place.path() + ": Not a regular file\n" : "") << what;
        EXPECT_EQ(shrunk_place.check(shrunk), "") << what;
    }
}

}  // namespace
