// Shared pieces of the readers' tests: fresh banks, reading a file into bank 0, and pixels.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <string>

#include "converters/imageio/image_readers.hpp"
#include "converters/quant/quant_state.hpp"
#include "testing/process.hpp"

namespace imageiotest {

using Rgb = std::array<int, 3>;

inline Rgb at(int bank, int x, int y) {
    const unsigned char* p = bk[bank] + (static_cast<size_t>(y) * 512 + x) * 3;
    return {p[0], p[1], p[2]};
}

class Banks : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(alloc_banks());
        clear_bank(0);
        clear_bank(1);
        xwide = ywide = 0;
    }
    // Writes the bytes to `name` in the test's folder and runs `reader` on it into bank 0.
    template <class Reader>
    int load(const std::string& name, const std::string& bytes, Reader reader) {
        kivtest::write_file(dir.file(name), bytes);
        std::snprintf(cfile, sizeof cfile, "%s", dir.file(name).c_str());
        FILE* f = std::fopen(cfile, "rb");
        int r = reader(f);
        std::fclose(f);
        return r;
    }
    kivtest::TempDir dir;
};

}  // namespace imageiotest
