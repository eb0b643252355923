// trv's TIFF reader through libtiff, which opens the file again by the loader's path; an
// unsupported picture ends the program, as it does in trv. A picture it takes is held against
// libtiff's own RGBA reading of it (outside the sparse mode, where the file runs on into a hole).
#include "converters/quant/quant_state.hpp"
#include "fuzz/picture_input.hpp"
#include "fuzz/picture_reference.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    int returned = 0;
    xwide = ywide = -1;
    if (fuzz::read_picture("in.tif", data, size, [&](FILE* f) { returned = readtif(f, 0); }) && !fuzz::sparse_mode())
        fuzz::check_bank("readtif", fuzz::tiff_reference(fuzz::scratch_file("in.tif")), returned);
    return 0;
}
