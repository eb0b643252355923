// Pictures and files for the converter tests: photo-like raw RGB images, PPM and
// hand-built TIFF files, and the converters run with sanitizer reports made visible.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "testing/process.hpp"

namespace convtest {

constexpr size_t kRawSize = 196608;

// A smooth w x h picture with noise, 3 bytes a pixel, rows top first.
std::string photo(int w, int h, unsigned seed);

void write_ppm(const std::string& path, int w, int h, const std::string& rgb);

// The picture placed at the top-left of a black 256x256 raw image, cut at 256.
std::string placed(int w, int h, const std::string& rgb);

// /usr/bin/convert with the given arguments; returns its status.
int convert(const std::vector<std::string>& args);
// ImageMagick's own decoding of a picture file as 8-bit raw RGB.
std::string decode(const std::string& path);

// Runs a program of the build with sanitizer failures given their own status.
kivtest::RunResult run_tool(const std::vector<std::string>& argv, kivtest::Process::Options opts = {});
// True when the run ended by itself with status 0 or 1 and no sanitizer report.
bool clean_end(const kivtest::RunResult& r);

// A baseline TIFF file: one directory, the given entries, and a data area behind it.
struct TiffEntry {
    uint16_t tag;
    uint16_t type;                 // 3 SHORT, 4 LONG
    std::vector<uint32_t> values;  // stored in the entry or in the data area
};
struct TiffSpec {
    bool little = false;
    std::vector<TiffEntry> entries;  // in tag order; tag 273's values are offsets into the pixels
    std::string pixels;
};
std::string make_tiff(const TiffSpec& spec);

}  // namespace convtest
