// The converters' reader of SGI pictures, as trv's and tolv's loaders run it; the bank it
// leaves held against a plain decoding of the file (outside the sparse mode, where the file runs on
// into a hole).
#include "converters/quant/quant_state.hpp"
#include "fuzz/picture_input.hpp"
#include "fuzz/picture_reference.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    int returned = 0;
    xwide = ywide = -1;
    if (fuzz::read_picture("in.sgi", data, size, [&](FILE* f) { returned = readsgi(f, 0); }) && !fuzz::sparse_mode())
        fuzz::check_bank("readsgi", fuzz::sgi_reference({data, size}), returned);
    return 0;
}
