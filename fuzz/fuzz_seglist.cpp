// seglist on a ROM builder's symbol listing.
#define main seglist_main
#include "buildtools/seglist.cpp"
#undef main

#include "fuzz/harness.hpp"

namespace {
// The segment list a fresh process starts with: empty (each run pushes onto it).
void fresh() { std::vector<buildtools::SegmentEntry>().swap(buildtools::data); }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fresh();
    fuzz::put_file(fuzz::scratch_file("listing"), data, size);
    fuzz::run_main(seglist_main, {"seglist", "listing"});
    fresh();
    return 0;
}
