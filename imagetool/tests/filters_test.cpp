// Filters, the work files, the palette result file and the outside reducers.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>

#include "imagetool/colour_stats.hpp"
#include "imagetool/exchange.hpp"
#include "imagetool/filters.hpp"
#include "imgtool_fixture.hpp"

namespace {

using imgtest::ImgTool;

int grey_of(void (*f)(uint8_t*), uint8_t r, uint8_t g, uint8_t b) {
    static uint8_t image[kRawRgbBytes];
    image[0] = r;
    image[1] = g;
    image[2] = b;
    f(image);
    EXPECT_TRUE(image[0] == image[1] && image[1] == image[2]);
    return image[0];
}

TEST(Filters, GreyAndConsoleColour) {
    struct Case {
        void (*f)(uint8_t*);
        uint8_t r, g, b;
        int want;
    };
    const Case cases[] = {
        {ct_filter_gray_A, 255, 0, 0, 76},    {ct_filter_gray_A, 0, 255, 0, 149},
        {ct_filter_gray_A, 0, 0, 255, 29},    {ct_filter_gray_A, 255, 255, 255, 255},
        {ct_filter_gray_B, 255, 255, 255, 255}, {ct_filter_gray_C, 255, 255, 254, 254},
    };
    for (const Case& c : cases) EXPECT_EQ(grey_of(c.f, c.r, c.g, c.b), c.want) << int(c.r) << "," << int(c.g);
    for (int v = 0; v < 256; ++v) {
        const uint8_t u = static_cast<uint8_t>(v);
        EXPECT_EQ(grey_of(ct_filter_gray_A, u, u, u), v);
        EXPECT_EQ(grey_of(ct_filter_gray_B, u, u, u), v);
    }
    static uint8_t image[kRawRgbBytes];
    image[0] = 7;
    image[1] = 8;
    image[2] = 255;
    ct_filter_vanta(image);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(image), 3), std::string("\x00\x08\xf8", 3));
}

TEST_F(ImgTool, ReducerArgumentVectors) {
    color_nuki_r_num = 0xAB;
    color_nuki_b_num = 0x01;
    const uint8_t fixed[3][3] = {{255, 0, 0}, {0, 128, 16}, {8, 8, 8}};
    std::memcpy(fix_color, fixed, sizeof fixed);
    fix_color_count = 3;
    const std::vector<std::string> want_fixed = {
        "palshrink", "-q", "-b", "0", "-i", settings("img_kiv_work"), "-o", settings("img_kiv_work~"),
        "-p", "63", "-u", "AB0001", "-c", "FF0000", "-c", "008010", "-c", "080808"};
    EXPECT_EQ(fixed_reducer_args(63), want_fixed);
    const std::vector<std::string> want_palette = {
        "trvconv", "-q", "-z1", "-s", "1", "-l", "2", "-i", settings("img_kiv_work"),
        "-o", settings("img_kiv_work~"), "-p", "5", "-u", "AB0001"};
    EXPECT_EQ(method_reducer_args(5, 1, 2, true), want_palette);
}

TEST_F(ImgTool, WorkFileAndLoads) {
    imgtest::fill(image_work_rgb, 1, 2, 3);
    color_nuki_g_num = 9;
    const std::string work = settings("img_kiv_work");
    ASSERT_EQ(rgb_data_save(work.c_str(), image_work_rgb), 1);
    const std::string bytes = kivtest::read_file(work);
    ASSERT_EQ(bytes.size(), 196611u);
    EXPECT_EQ(bytes.substr(196605), std::string("\x01\x02\x03\x00\x09\x00", 6));
    // The work file itself reads back; missing and short files: 0, and nothing changes.
    ASSERT_EQ(rgb_data_load(work.c_str(), image_master_rgb), 1);
    EXPECT_EQ(imgtest::pixel(image_master_rgb, 255, 255), std::string("\x01\x02\x03", 3));
    imgtest::fill(image_master_rgb, 5, 5, 5);
    EXPECT_EQ(rgb_data_load(settings("none").c_str(), image_master_rgb), 0);
    EXPECT_EQ(image_master_rgb[0], 5);
    kivtest::write_file(settings("short"), bytes.substr(0, 6));
    EXPECT_EQ(rgb_data_load(settings("short").c_str(), image_master_rgb), 0);
    EXPECT_EQ(imgtest::pixel(image_master_rgb, 1, 0), std::string("\x05\x05\x05", 3));
}

TEST_F(ImgTool, PaletteResultFile) {
    std::string file(196608, '\x10');
    for (int i = 0; i < kImgPixels; ++i) file += static_cast<char>(0xF0 | (i % 16));
    for (int t = 0; t < 1024; ++t) file += static_cast<char>(0xF8 | (t % 8));
    for (int k = 0; k < 128; ++k) file += std::string{static_cast<char>(k % 32), 1, 31};
    const std::string path = settings("img_kiv_work~");
    // Short: nothing is taken.
    kivtest::write_file(path, file.substr(0, file.size() - 3));
    color_work_palette_count = 7;
    EXPECT_EQ(palette_data_load(path.c_str(), image_work_rgb), 0);
    EXPECT_EQ(color_work_palette_count, 7);
    EXPECT_EQ(image_work_rgb[0], 0);
    EXPECT_EQ(image_work_palette[1], 0);
    kivtest::write_file(path, file);
    ASSERT_EQ(palette_data_load(path.c_str(), image_work_rgb), 1);
    EXPECT_EQ(color_work_palette_count, 128);
    EXPECT_EQ(image_work_color_count, 2);
    for (int y = 0; y < kImgSide; ++y)
        for (int x = 0; x < kImgSide; ++x) {
            const int n = image_work_palette[y * kImgSide + x];
            ASSERT_LT(n, 128);
            ASSERT_EQ(n & 15, (y * kImgSide + x) % 16);
            ASSERT_EQ(n >> 4, ((y / 8) * 32 + x / 8) % 8) << x << "," << y;
        }
    EXPECT_EQ(color_work_palette[33][0], 8);
    EXPECT_EQ(color_work_palette[33][2], 248);
    EXPECT_EQ(color_work_palette[128][2], 0);
}

TEST_F(ImgTool, EleventhMessageStartsAClearedWindow) {
    for (int i = 0; i < 11; ++i) msg_writef("%d", i);
    ASSERT_EQ(imgtest::message_places.size(), 11u);
    EXPECT_EQ(imgtest::message_places[9], std::make_pair(9, false));
    EXPECT_EQ(imgtest::message_places[10], std::make_pair(0, true));
    EXPECT_EQ(msg_line, 1);
}

TEST_F(ImgTool, UndoTwiceRedoes) {
    imgtest::fill(image_work_rgb, 200, 10, 10);
    filter_gray_C();
    EXPECT_EQ(image_work_rgb[0], 73);
    filter_restore();
    EXPECT_EQ(image_work_rgb[0], 200);
    filter_restore();
    EXPECT_EQ(image_work_rgb[0], 73);
    EXPECT_EQ(imgtest::messages.at(0), to_eucjp("白黒階調化 Ｃ を 行います"));
}

// Colours of the image, key colour aside.
std::set<std::string> colours_of(const uint8_t* image) {
    std::set<std::string> s;
    for (int i = 0; i < kImgPixels; ++i) s.insert(std::string(reinterpret_cast<const char*>(image + 3 * i), 3));
    return s;
}

void gradient(uint8_t* image) {
    for (int i = 0; i < kImgPixels; ++i) {
        image[3 * i] = static_cast<uint8_t>(i % 256);
        image[3 * i + 1] = static_cast<uint8_t>(i / 256);
        image[3 * i + 2] = 77;
    }
}

TEST_F(ImgTool, MethodReducerThroughTrvconv) {
    ASSERT_TRUE(have("trvconv")) << "trvconv is not built in this tree";
    gradient(image_work_rgb);
    filter_color_m(2, 3);
    EXPECT_EQ(imgtest::messages.at(0), to_eucjp("ＴＲＶ変換2で15色変換 を 行います。"));
    EXPECT_LE(colours_of(image_work_rgb).size(), 16u);
    EXPECT_GT(colours_of(image_work_rgb).size(), 1u);
    EXPECT_EQ(image_restore_rgb[3 * 300], 300 % 256) << "undo point taken before the reduction";
}

TEST_F(ImgTool, PaletteReducerThroughTrvconv) {
    ASSERT_TRUE(have("trvconv")) << "trvconv is not built in this tree";
    gradient(image_work_rgb);
    filter_palette_m(1, 8);
    EXPECT_EQ(color_work_palette_count, 128);
    for (int i = 0; i < kImgPixels; ++i) ASSERT_LT(image_work_palette[i], 128);
}

TEST_F(ImgTool, FixedColourReducerKeepsTheFixedColours) {
    gradient(image_work_rgb);
    const uint8_t fixed[2][3] = {{3, 5, 77}, {250, 250, 77}};
    std::memcpy(fix_color, fixed, sizeof fixed);
    fix_color_count = 2;
    filter_color_h(3);
    EXPECT_EQ(imgtest::messages.at(0), to_eucjp("固定色を含む１６色変換 を 行います。"));
    const std::set<std::string> result = colours_of(image_work_rgb);
    EXPECT_LE(result.size(), 16u);
    EXPECT_EQ(imgtest::pixel(image_work_rgb, 3, 5), std::string("\x03\x05\x4d", 3));
    EXPECT_EQ(imgtest::pixel(image_work_rgb, 250, 250), std::string("\xfa\xfa\x4d", 3));
}

// A site's own reducer written as a plain script (no "#!") runs through /bin/sh, and its result
// is taken, also where the tool was started with SIGCHLD ignored (its status was lost then).
TEST_F(ImgTool, AReducerWrittenAsAPlainScriptRunsThroughTheShell) {
    kivtest::TempDir bin;
    kivtest::write_file(bin.file("palshrink"), "while [ \"$1\" != -o ]; do shift; done\n"
                                               "head -c 196608 /dev/zero | tr '\\0' '\\7' > \"$2\"\n");
    chmod(bin.file("palshrink").c_str(), 0755);
    setenv("PATH", (bin.path() + ":/usr/bin:/bin").c_str(), 1);
    for (bool chld_ignored : {false, true}) {
        SCOPED_TRACE(chld_ignored ? "SIGCHLD ignored" : "SIGCHLD at its default");
        struct sigaction ign {}, old {};
        ign.sa_handler = chld_ignored ? SIG_IGN : SIG_DFL;
        sigemptyset(&ign.sa_mask);
        sigaction(SIGCHLD, &ign, &old);
        imgtest::fill(image_work_rgb, 40, 50, 60);
        imgtest::messages.clear();
        filter_color_h(5);
        sigaction(SIGCHLD, &old, nullptr);
        EXPECT_EQ(image_work_rgb[0], 7);
        EXPECT_EQ(image_work_rgb[kRawRgbBytes - 1], 7);
    }
}

// Stand-ins on PATH for each reducer; each leaves the result file of an earlier run where it
// does not write one. None may change the image or the palette; the undo point is the picture
// as it stood, so that an undo then leaves it as it is.
TEST_F(ImgTool, AFailingReducerChangesNothingAndSaysSo) {
    kivtest::TempDir bin;
    struct Case {
        const char* script;  // body of the stand-in
        const char* said;    // the start of the message after the command's own
        const char* reason;  // the line after it, or none
    };
    const Case cases[] = {
        {"exit 1", "%s が 失敗しました (終了コード 1)。", nullptr},
        {"exit 0", "%s の 結果 img_kiv_work~ が 読めません", nullptr},
        {"head -c 1000 /dev/zero > \"$out\"", "%s の 結果 img_kiv_work~ が 読めません (file too short)", nullptr},
        {"kill -9 $$", "%s が 異常終了しました (シグナル 9)。", nullptr},
        {"", "%s を 起動できません。", "%s: No such file or directory"},  // not on PATH
    };
    struct Command {
        const char* program;
        void (*run)();
    };
    const Command commands[] = {{"trvconv", [] { filter_color_m(1, 4); }},
                                {"trvconv", [] { filter_palette_m(4, 2); }},
                                {"palshrink", [] { filter_color_h(5); }}};
    for (const Case& c : cases)
        for (const Command& cmd : commands) {
            const std::string stand_in = bin.file(cmd.program);
            unlink(stand_in.c_str());
            if (*c.script) {
                // The output path follows -o.
                kivtest::write_file(stand_in, std::string("#!/bin/sh\nwhile [ \"$1\" != -o ]; do shift; done\nout=$2\n") +
                                                  c.script + "\n");
                chmod(stand_in.c_str(), 0755);
            }
            setenv("PATH", (bin.path() + ":/usr/bin:/bin").c_str(), 1);
            // The result of an earlier run, of the right size for either mode.
            kivtest::write_file(settings("img_kiv_work~"), std::string(kPaletteResultBytes, '\x33'));
            imgtest::fill(image_work_rgb, 40, 50, 60);
            imgtest::fill(image_restore_rgb, 1, 1, 1);
            color_work_palette_count = 9;
            image_work_palette[5] = 4;
            imgtest::messages.clear();
            cmd.run();
            const std::string where = std::string(cmd.program) + " / " + c.script;
            EXPECT_EQ(image_work_rgb[0], 40) << where;
            EXPECT_EQ(image_work_rgb[kRawRgbBytes - 1], 60) << where;
            EXPECT_EQ(image_restore_rgb[0], 40) << where;
            EXPECT_EQ(color_work_palette_count, 9) << where;
            EXPECT_EQ(image_work_palette[5], 4) << where;
            ASSERT_EQ(imgtest::messages.size(), c.reason ? 3u : 2u) << where;
            char want[256];
            std::snprintf(want, sizeof want, c.said, cmd.program);
            EXPECT_EQ(imgtest::messages[1].rfind(to_eucjp(want), 0), 0u) << where << ": " << imgtest::messages[1];
            if (c.reason) {
                std::snprintf(want, sizeof want, c.reason, cmd.program);
                EXPECT_EQ(imgtest::messages[2], want) << where;
            }
            // The undo after the failure leaves the picture as it is.
            filter_restore();
            EXPECT_EQ(image_work_rgb[0], 40) << where;
        }
}

// A failing converter's own first line of error follows the failure in the message window,
// from the terminal's character set and cut to the window; all it writes still reaches the
// tool's own standard output and error, byte for byte.
TEST_F(ImgTool, AFailingConverterGivesItsOwnReason) {
    kivtest::TempDir bin;
    struct Case {
        std::string script;  // body of the stand-in palshrink
        std::string reason;  // the message window's line after the failure (UTF-8)
        std::string out, err;  // what reaches the tool's standard output and error
    };
    const std::string long_line(180, 'x');
    const std::string orphan = bin.file("orphan.pid");
    const Case cases[] = {
        {"printf ' \\t\\n  not a TIFF file\\r\\nsecond line\\n' >&2; exit 1", "not a TIFF file", "",
         " \t\n  not a TIFF file\r\nsecond line\n"},
        {"echo 'only 8 bits a sample'; exit 1", "only 8 bits a sample", "only 8 bits a sample\n", ""},
        {"echo out; echo err >&2; exit 1", "err", "out\n", "err\n"},  // standard error first
        {"echo 'unexpected end' >&2; exit 0", "unexpected end", "", "unexpected end\n"},  // and no result
        {"echo '読めません: 終わり' >&2; exit 1", "読めません: 終わり", "", "読めません: 終わり\n"},
        {"printf '\\200\\200ok\\n' >&2; exit 1", "??ok", "", "\200\200ok\n"},  // not UTF-8
        {"head -c 300000 /dev/zero | tr '\\0' x >&2; exit 1", long_line, "", std::string(300000, 'x')},
        // A process left behind holding the streams does not hold the tool: it still runs after.
        {"sleep 60 & echo $! > " + orphan + "; echo gone >&2; exit 1", "gone", "", "gone\n"},
    };
    kivtest::write_file(bin.file("palshrink"), "");
    chmod(bin.file("palshrink").c_str(), 0755);
    setenv("PATH", (bin.path() + ":/usr/bin:/bin").c_str(), 1);
    for (const Case& c : cases) {
        kivtest::write_file(bin.file("palshrink"), "#!/bin/sh\n" + c.script + "\n");
        imgtest::messages.clear();
        // The tool's standard output and error into files for the run.
        const std::string out_file = home.file("stdout"), err_file = home.file("stderr");
        std::fflush(nullptr);
        const int saved[2] = {dup(1), dup(2)};
        for (int k = 0; k < 2; ++k) {
            const int fd = open((k ? err_file : out_file).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(fd, k + 1);
            close(fd);
        }
        filter_color_h(7);
        std::fflush(nullptr);
        for (int k = 0; k < 2; ++k) {
            dup2(saved[k], k + 1);
            close(saved[k]);
        }
        ASSERT_EQ(imgtest::messages.size(), 3u) << c.script;
        EXPECT_EQ(imgtest::messages[2], to_eucjp(c.reason.c_str())) << c.script;
        EXPECT_EQ(kivtest::read_file(out_file), c.out) << c.script;
        EXPECT_EQ(kivtest::read_file(err_file), c.err) << c.script;
        if (kivtest::file_exists(orphan)) {
            const pid_t left = std::atoi(kivtest::read_file(orphan).c_str());
            ASSERT_GT(left, 0);
            // Still running, not a zombie that no one has reaped yet.
            const std::string stat = kivtest::read_file("/proc/" + std::to_string(left) + "/stat");
            const size_t state = stat.rfind(") ");
            EXPECT_TRUE(state != std::string::npos && stat[state + 2] != 'Z')
                << "the tool waited for the process its converter left behind";
            kill(left, SIGKILL);
            unlink(orphan.c_str());
        }
    }
}

}  // namespace
