// hdrstamp on a ROM image: its dump with the CRC in the image's own byte order, then a patch of
// title, initial code and version in the order the input's first byte chooses.
#define main hdrstamp_main
#include "buildtools/hdrstamp.cpp"
#undef main

#include "fuzz/harness.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const std::string rom = fuzz::scratch_file("rom.n64");
    fuzz::put_file(rom, data + 1, size - 1);
    fuzz::run_main(hdrstamp_main, {"hdrstamp", "-d", "-c", rom});
    const char* order = data[0] & 1 ? "-b" : data[0] & 2 ? "-l" : "-c";
    fuzz::run_main(hdrstamp_main, {"hdrstamp", order, "-tFUZZ TITLE", "-i", "NFZE", "-v1", rom});
    return 0;
}
