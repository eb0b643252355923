// The image tool's own filters, its work files and the outside reducers it runs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Grey filters and the console-colour filter, over every pixel of an RGB image.
void ct_filter_gray_A(uint8_t* image);
void ct_filter_gray_B(uint8_t* image);
void ct_filter_gray_C(uint8_t* image);
void ct_filter_vanta(uint8_t* image);

// "$HOME/.KIV_QEV/<name>" (HOME unset: the name alone, relative to the working directory).
std::string imgtool_path(const char* name);
std::string work_file_path();    // img_kiv_work
std::string result_file_path();  // img_kiv_work~

// The work file: the image and the key colour. 1, or 0 with the reason on standard error.
// Written through a temporary file, so a failed write leaves the earlier file whole.
int rgb_data_save(const char* path, const uint8_t* image);
// The first 196,608 bytes of a file into the image. 1, or 0 (what was read stays).
int rgb_data_load(const char* path, uint8_t* image);
// A palette result file: image, colour numbers, tile palettes and the 128 colours.
int palette_data_load(const char* path, uint8_t* image);

// Argument vectors of the reducers (program name first).
std::vector<std::string> method_reducer_args(int n, int s, int l, bool palette_mode);
std::vector<std::string> fixed_reducer_args(int n);
// Runs a program found on PATH with the argument vector and waits for it; -1 when it
// could not be started, else its wait status (the callers do not look at it).
int run_program(const std::vector<std::string>& args);

void call_method_reducer(int n, int s, int l);
void call_method_reducer_palette(int n, int s, int l);
void call_fixed_reducer(int n);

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
