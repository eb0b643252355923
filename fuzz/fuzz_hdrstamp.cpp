// hdrstamp on a ROM image: its dump and CRC, then a patch of title, initial code and version. The
// input's first byte chooses the byte order (bit 0: swapped pairs) and whether the options or the
// file's name give it (bit 1: the name), the rest is the image. What it prints is held against the
// block read by hand and a bitwise CRC-16 of the image, and the patched image against the image
// with its block set by hand.
#define main hdrstamp_main
#include "buildtools/hdrstamp.cpp"
#undef main

#include "fuzz/harness.hpp"
#include "fuzz/tool_checks.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const bool little = data[0] & 1, by_name = data[0] & 2;
    const std::string rom = fuzz::scratch_file(by_name ? (little ? "rom.l" : "rom.b") : "rom.n64");
    const std::string said = fuzz::scratch_file("stdout");
    const std::string order = little ? "-l" : "-b";
    fuzz::put_file(rom, data + 1, size - 1);
    std::vector<std::string> dumping = {"hdrstamp", "-d", "-c", rom};
    if (!by_name) dumping.insert(dumping.begin() + 1, order);
    int status = 0;
    fuzz::run_main(hdrstamp_main, dumping, "/dev/null", said, &status);
    const fuzz::Bytes image{data + 1, size - 1};
    fuzz::check_hdrstamp_dump(image, little, fuzz::file_text(said), status);
    std::vector<std::string> patching = {"hdrstamp", "-tFUZZ TITLE", "-i", "NFZE", "-v1", rom};
    if (!by_name) patching.insert(patching.begin() + 1, order);
    fuzz::run_main(hdrstamp_main, patching, "/dev/null", "/dev/null", &status);
    fuzz::check_hdrstamp_patch(image, little, fuzz::file_text(rom), status);
    fuzz::put_file(rom, nullptr, 0);
    return 0;
}
