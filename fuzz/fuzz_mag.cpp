// The converters' reader of MAG pictures ("MAKI02"), as trv's and tolv's loaders run it; the bank it
// leaves held against a plain decoding of the file (outside the sparse mode, where the file runs on
// into a hole).
#include "fuzz/picture_input.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::check_reader("readmag", "in.mag", data, size, readmag, fuzz::mag_reference);
    return 0;
}
