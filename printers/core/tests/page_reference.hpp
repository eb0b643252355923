// Test-side reference: a job file built from plain fields, the page image file taken apart, and
// the pixels a character sheet must show, computed without the print core.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TestJob {
    uint8_t title = 0;
    int8_t bitmode = 1;
    std::string col_name = "COLOURS", chr_name = "CHARS";
    int16_t first = 0, last = 1023;
    int32_t half = 0, quarter = 0;
    uint8_t colours[256][6] = {};
    uint8_t chars[1024][64] = {};
    std::string bytes() const;  // parameter block, colours, characters
};
// A job of random characters and colours.
TestJob random_job(unsigned seed);

struct Page {
    uint32_t header_size = 0, width = 0, height = 0, window_height = 0, ncolors = 0;
    std::string name;
    std::vector<uint8_t> colours;  // 3072 bytes
    std::vector<uint8_t> pixels;   // width x height
    bool valid = false;
    uint8_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};
Page parse_page(const std::string& bytes);

// The value of pixel (px, py) of character n drawn at magnification m (palette of its pixel 0).
uint8_t reference_pixel(const TestJob& job, int n, int m, int px, int py);
