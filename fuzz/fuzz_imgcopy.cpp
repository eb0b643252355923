// imgcopy's reader of SGI pictures, on the input as the program opens it; what it reads held
// against a plain reading of the file (outside the sparse mode, where the file runs on into a
// hole).
#include <cstdio>

#include "converters/sgi_copy.hpp"
#include "fuzz/harness.hpp"
#include "fuzz/sgi_reference.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string in = fuzz::scratch_file("in.sgi");
    fuzz::put_picture(in, data, size);
    FILE* f = std::fopen(in.c_str(), "rb");
    SgiCopy copy;
    bool read = false;
    const bool returned = fuzz::returns([&] { read = sgi_copy_read(f, copy); });
    std::fclose(f);
    if (!returned || fuzz::sparse_mode()) return 0;
    const fuzz::SgiCopyExpected want = fuzz::sgi_copy_reference({data, size});
    if (read != want.read)
        fuzz::fail("imgcopy harness: the picture was %s (%s) where it %s", read ? "read" : "refused", copy.error.c_str(),
                   want.read ? "can be read" : "cannot be");
    if (!read) return 0;
    if (copy.width != want.width || copy.height != want.height)
        fuzz::fail("imgcopy harness: a copy of %u x %u, not %u x %u", copy.width, copy.height, want.width, want.height);
    for (int c = 0; c < 3; ++c)
        if (copy.planes[c] != want.planes[c]) fuzz::fail("imgcopy harness: plane %d is not the picture's", c);
    return 0;
}
