// The converters' reader of PIC pictures, as trv's and tolv's loaders run it.
#include "fuzz/picture_input.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::read_picture("in.pic", data, size, [](FILE* f) { readpic(f, 0); });
    return 0;
}
