// palshrink, the fixed-colour reducer the image tool runs, on a raw RGB work image: the input's
// first byte gives the colour count and how many fixed colours the command line names.
#define main palshrink_main
#include "imagetool/palshrink.cpp"
#undef main

#include "fuzz/harness.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    fuzz::put_file(fuzz::scratch_file("img_kiv_work"), data + 1, size - 1);
    std::vector<std::string> args = {"palshrink", "-q", "-b", "0", "-i", "img_kiv_work", "-o", "img_kiv_work~",
                                     "-p", std::to_string(1 + (data[0] & 0x3F) * 4), "-u", "000000"};
    for (int i = 0; i < (data[0] >> 6) * 3; ++i) {
        char colour[8];
        std::snprintf(colour, sizeof colour, "%02X%02X%02X", i * 40, 255 - i * 30, i * 7);
        args.push_back("-c");
        args.push_back(colour);
    }
    fuzz::run_main(palshrink_main, args);
    return 0;
}
