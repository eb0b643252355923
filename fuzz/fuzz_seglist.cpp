// seglist on a ROM builder's symbol listing; the map it prints held against one made plainly.
#define main seglist_main
#include "buildtools/seglist.cpp"
#undef main

#include "fuzz/harness.hpp"
#include "fuzz/tool_checks.hpp"

namespace {
// The segment list a fresh process starts with: empty (each run pushes onto it).
void fresh() { std::vector<buildtools::SegmentEntry>().swap(buildtools::data); }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fresh();
    fuzz::put_file(fuzz::scratch_file("listing"), data, size);
    static const std::string printed = fuzz::scratch_file("stdout");
    int status = 0;
    fuzz::run_main(seglist_main, {"seglist", "listing"}, "/dev/null", printed, &status);
    fresh();
    fuzz::check_seglist({data, size}, fuzz::file_text(printed), status);
    return 0;
}
