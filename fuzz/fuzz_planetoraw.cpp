// planetoraw's reader of the SGI file that imgcopy leaves it, with its output in the scratch
// directory (imgcopy itself is not run: the input stands for what it wrote); the raw picture it
// writes held against a plain reading of the file (outside the sparse mode, where the file runs
// on into a hole), and none written for a file it refuses.
#define main planetoraw_main
#include "converters/planetoraw.cpp"
#undef main

#include <cstring>

#include "fuzz/harness.hpp"
#include "fuzz/sgi_reference.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string in = fuzz::scratch_file("temp.sgi"), out = fuzz::scratch_file("out.rgb");
    fuzz::put_picture(in, data, size);
    fuzz::put_file(out, nullptr, 0);
    std::memset(r_data, 0, sizeof r_data);
    std::memset(g_data, 0, sizeof g_data);
    std::memset(b_data, 0, sizeof b_data);
    int status = 1;
    const bool returned = fuzz::returns([&] {
        OutFile file;
        if (file.open(out)) status = read_sgi(in.c_str(), file);
    });
    if (!returned || fuzz::sparse_mode()) return 0;
    std::vector<uint8_t> want;
    const bool taken = fuzz::planetoraw_reference({data, size}, want);
    bool written = false;
    const std::string got = fuzz::file_text(out, &written);
    if (taken != (status == 0) || taken != written)
        fuzz::fail("planetoraw harness: status %d and %s output where the file is %s", status, written ? "an" : "no",
                   taken ? "a picture it takes" : "refused");
    if (taken && got != std::string(want.begin(), want.end()))
        fuzz::fail("planetoraw harness: the raw picture is not the SGI file's");
    return 0;
}
