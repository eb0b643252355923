// packswap on a ".szp" file, verbose when the input's size is odd.
#define main packswap_main
#include "buildtools/packswap.cpp"
#undef main

#include "fuzz/harness.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::put_file(fuzz::scratch_file("in.szp"), data, size);
    if (size % 2)
        fuzz::run_main(packswap_main, {"packswap", "-v", "in.szp", "out.szs"});
    else
        fuzz::run_main(packswap_main, {"packswap", "in.szp", "out.szs"});
    return 0;
}
