// lineorder on its standard input, sorted from the column the input's first byte gives.
#define main lineorder_main
#include "buildtools/lineorder.cpp"
#undef main

#include "fuzz/harness.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    buildtools::offset = 0;  // as a fresh process has it
    const std::string in = fuzz::scratch_file("lines");
    fuzz::put_file(in, data + 1, size - 1);
    fuzz::run_main(lineorder_main, {"lineorder", "+" + std::to_string(data[0] % 40)}, in);
    return 0;
}
