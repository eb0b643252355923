// The converters' reader of MAG pictures ("MAKI02"), as trv's and tolv's loaders run it.
#include "fuzz/picture_input.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::read_picture("in.mag", data, size, [](FILE* f) { readmag(f, 0); });
    return 0;
}
