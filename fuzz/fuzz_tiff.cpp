// trv's TIFF reader through libtiff, which opens the file again by the loader's path; an
// unsupported picture ends the program, as it does in trv.
#include "fuzz/picture_input.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::read_picture("in.tif", data, size, [](FILE* f) { readtif(f, 0); });
    return 0;
}
