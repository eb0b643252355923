// planetoraw's reader of the SGI file that imgcopy leaves it, with its output in the scratch
// directory (imgcopy itself is not run: the input stands for what it wrote).
#define main planetoraw_main
#include "converters/planetoraw.cpp"
#undef main

#include <cstring>

#include "fuzz/harness.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string in = fuzz::scratch_file("temp.sgi"), out = fuzz::scratch_file("out.rgb");
    fuzz::put_picture(in, data, size);
    std::memset(r_data, 0, sizeof r_data);
    std::memset(g_data, 0, sizeof g_data);
    std::memset(b_data, 0, sizeof b_data);
    fuzz::returns([&] {
        OutFile file;
        if (file.open(out)) read_sgi(in.c_str(), file);
    });
    return 0;
}
