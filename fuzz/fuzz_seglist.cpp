// seglist on a ROM builder's symbol listing.
#define main seglist_main
#include "buildtools/seglist.cpp"
#undef main

#include "fuzz/harness.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::put_file(fuzz::scratch_file("listing"), data, size);
    fuzz::run_main(seglist_main, {"seglist", "listing"});
    return 0;
}
