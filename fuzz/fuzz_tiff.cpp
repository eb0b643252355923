// trv's TIFF reader through libtiff, which opens the file again by the loader's path; an
// unsupported picture ends the program, as it does in trv. A picture it takes is held against
// libtiff's own RGBA reading of it (outside the sparse mode, where the file runs on into a hole).
#include "fuzz/picture_input.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::check_reader("readtif", "in.tif", data, size, readtif, fuzz::tiff_reference);
    return 0;
}
