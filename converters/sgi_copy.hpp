// imgcopy's reading of an SGI picture (verbatim or run-length encoded, 8 bits a channel, 1 to
// 4 channels): only the part its caller planetoraw keeps, the top 256 rows and their first 256
// columns, is read and handed on, so a picture of any claimed size costs no more than that.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

constexpr uint32_t kSgiCopySide = 256;

struct SgiCopy {
    uint32_t width = 0, height = 0;        // of the part kept
    std::vector<unsigned char> planes[3];  // red, green, blue: height stored rows (bottom first) of width
};

// Reads the picture from the start of `fp`; "" when it is read, else the reason it cannot be.
std::string sgi_copy_read(std::FILE* fp, SgiCopy& out);
