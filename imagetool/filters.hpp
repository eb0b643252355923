// The image tool's own filters, its work files and the outside reducers it runs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "imagetool/imgtool_state.hpp"

// Grey filters and the console-colour filter, over every pixel of an RGB image.
void ct_filter_gray_A(uint8_t* image);
void ct_filter_gray_B(uint8_t* image);
void ct_filter_gray_C(uint8_t* image);
void ct_filter_vanta(uint8_t* image);

std::string work_file_path();    // img_kiv_work
std::string result_file_path();  // img_kiv_work~

constexpr size_t kPaletteResultBytes = kRawRgbBytes + kImgPixels + 1024 + 384;  // 263,552

// The work file: the image and the key colour. 1, or 0 with the reason on standard error.
// Written through a temporary file, so a failed write leaves the earlier file whole.
int rgb_data_save(const char* path, const uint8_t* image);
// A raw RGB picture (196,608 bytes, or the work file's 196,611) into the image. 1, or 0 with
// the reason on standard error and the image unchanged.
int rgb_data_load(const char* path, uint8_t* image);
// A palette result file (263,552 bytes): image, colour numbers, tile palettes and the 128
// colours. 1, or 0 with the reason on standard error and nothing changed.
int palette_data_load(const char* path, uint8_t* image);
// Its reader over bytes in memory.
int palette_result_take(const uint8_t* data, size_t size, uint8_t* image);

// Argument vectors of the reducers (program name first).
std::vector<std::string> method_reducer_args(int n, int s, int l, bool palette_mode);
std::vector<std::string> fixed_reducer_args(int n);
// Runs a program found on PATH with the argument vector and waits for it; -1 when no
// process could be made, else its wait status (127: the program could not be started). What it
// writes still reaches the tool's own standard output and error, and `said` gets the first line
// of more than blanks of its standard error (of its standard output when its standard error had
// none), read from the first 4,096 bytes of each.
int run_program(const std::vector<std::string>& args, std::string& said);
// Runs a converter that writes its result to `result`: the file is removed first, so that an
// earlier run's result is never taken for this one; the converter must exit with status 0
// and leave a result of `min` to `max` bytes. True with its bytes; false with the failure in
// the message window, followed by the converter's own first line of error when it wrote one.
bool run_converter(const std::vector<std::string>& args, const std::string& result, size_t min, size_t max,
                   std::vector<uint8_t>& bytes);
// The same for a raw RGB result, copied into `picture` only when whole.
bool run_converter(const std::vector<std::string>& args, const std::string& result, uint8_t* picture);

// The reducers: the undo point taken first in any case, then the working image replaced by the
// result when the reducer succeeded; false (failure shown, the picture unchanged) otherwise.
bool call_method_reducer(int n, int s, int l);
bool call_method_reducer_palette(int n, int s, int l);
bool call_fixed_reducer(int n);

// Menu commands of the processing and palette menus; method 1-6.
void filter_color_m(int method, int lvl);
void filter_palette_m(int method, int p);
void filter_color_h(int lvl);
void filter_gray_A();
void filter_gray_B();
void filter_gray_C();
void filter_vanta();
void filter_source();
void filter_restore();
