// Shared pieces of the conversions' tests: fresh banks and result state, result files in the
// test's own folder, pictures painted into bank 0, and the editor's pools for reading results.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "converters/imageio/image_readers.hpp"
#include "converters/quant/quant_state.hpp"
#include "converters/trvcore/conversions.hpp"
#include "editor/files/data_files.hpp"
#include "editor/shell/shell_state.hpp"
#include "testing/process.hpp"

namespace trvtest {

struct Rgb {
    int r, g, b;
};

class Results : public ::testing::Test {
protected:
    kivtest::TempDir dir;
    void SetUp() override {
        ASSERT_TRUE(alloc_banks());
        clear_bank(0);
        clear_bank(1);
        std::snprintf(result_base, sizeof result_base, "%s", dir.file("TMP").c_str());
        fileformat = 1;
        maskflag = 1;
        bit2flag = 0;
        henkan = 0;
        hsave = 2;
        inf = 0;
        slf = slx = sly = 0;
        xdx[0] = ydy[0] = 256;
        trv_hooks = TrvHooks{};
        std::memset(shared_index_plane(), 0, 65536);
        fz = shared_index_plane();
        ASSERT_EQ(alloc_pools(), 0);
        default_mode_state();
        default_settings();
    }
    std::string path(const char* ext) const { return std::string(result_base) + ext; }
    std::string bytes(const char* ext) const { return kivtest::read_file(path(ext)); }
    bool exists(const char* ext) const { return access(path(ext).c_str(), F_OK) == 0; }

public:
    static void put(int x, int y, Rgb c) {
        unsigned char* p = bk[0] + (static_cast<size_t>(y) * 512 + x) * 3;
        p[0] = static_cast<unsigned char>(c.r);
        p[1] = static_cast<unsigned char>(c.g);
        p[2] = static_cast<unsigned char>(c.b);
    }
    static void fill(int x0, int y0, int w, int h, Rgb c) {
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) put(x, y, c);
    }
    static Rgb bank(int b, int x, int y) {
        const unsigned char* p = bk[b] + (static_cast<size_t>(y) * 512 + x) * 3;
        return {p[0], p[1], p[2]};
    }
    // The editor's view of a result pixel after reading the three files into its bank 0:
    // the colour number of screen cell (x / 8, y / 8)'s character at (x % 8, y % 8).
    static int editor_dot(int x, int y) {
        const ScreenCell& c = *scchar[(y / 8) * 64 + x / 8];
        return chars[c.character]->dot[8 * (y % 8) + x % 8];
    }
    static Rgb editor_colour(int n) {
        const ColorEntry& e = color_data[0].colours[n];
        return {e.red, e.green, e.blue};
    }
protected:
    void read_back() {
        ASSERT_EQ(col_read(path(".COL").c_str(), 0), 0);
        ASSERT_EQ(cgx_read(path(".CGX").c_str(), 0), 0);
        ASSERT_EQ(scr_read(path(".SCR").c_str(), 0), 0);
    }
};

inline bool operator==(Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

}  // namespace trvtest
