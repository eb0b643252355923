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
    std::string error;                     // why the picture cannot be read
    bool system_error = false;             // the error is the system's reason a read failed
};

// Reads the picture from the start of `fp`; false with `error` set when it cannot be read.
bool sgi_copy_read(std::FILE* fp, SgiCopy& out);
