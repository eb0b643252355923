// xwdprint's filter on a page image as it reads it from standard input; the first byte of the
// input chooses the enlargement and the cut (the options of its command line), the rest is the
// page.
#include <cstdio>

#include "fuzz/harness.hpp"
#include "printers/xwdprint/xwd_stream.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    Pr801Settings settings;
    settings.Xsize = 1 + (data[0] & 3);
    settings.Ysize = 1 + ((data[0] >> 2) & 3);
    settings.Cut = (data[0] >> 4) & 1;
    FILE* in = fmemopen(const_cast<uint8_t*>(data + 1), size - 1, "rb");
    if (size == 1) in = std::fopen("/dev/null", "rb");
    FILE* out = std::fopen("/dev/null", "wb");
    fuzz::returns([&] { xwdprint_run(in, out, out, settings); });
    std::fclose(in);
    std::fclose(out);
    return 0;
}
