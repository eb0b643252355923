// The converters' reader of P6 PPM pictures, as trv's and tolv's loaders run it.
#include "fuzz/picture_input.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::read_picture("in.ppm", data, size, [](FILE* f) { readppm(f, 0); });
    return 0;
}
