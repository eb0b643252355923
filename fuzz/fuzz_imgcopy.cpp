// imgcopy's reader of SGI pictures, on the input as the program opens it.
#include <cstdio>

#include "converters/sgi_copy.hpp"
#include "fuzz/harness.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string in = fuzz::scratch_file("in.sgi");
    fuzz::put_picture(in, data, size);
    FILE* f = std::fopen(in.c_str(), "rb");
    SgiCopy copy;
    fuzz::returns([&] { sgi_copy_read(f, copy); });
    std::fclose(f);
    return 0;
}
