// animtool's frames: the input as frame 0 of an animation, counted and preloaded as a new base
// name is, shown from the table, and read once more from its file as a frame too large to
// preload would be; each shown frame walked in the runs it is drawn in.
#include "animtool/frames.hpp"
#include "fuzz/harness.hpp"

namespace {
void walk(const FrameRecord& frame) {
    uint32_t sum = 0;
    for_each_run(frame, [&](int a, int b, int row, uint32_t pixel) { sum += static_cast<uint32_t>(a + b + row) + pixel; });
    (void)sum;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    AnimState state;  // a fresh viewer's, with an empty frame table
    clear_image_table();
    static const std::string base = fuzz::scratch_file("anim");
    std::snprintf(state.file_name, sizeof state.file_name, "%s", base.c_str());
    fuzz::put_file(base + ".0", data, size);
    fuzz::returns([&] {
        FrameRecord shown;
        if (check_frame_num(&state, 0) > 0 && frame_load(state.file_name, 0, &shown, 0)) walk(shown);
        frame_release(&shown);
        clear_image_table();
        FrameRecord read;
        if (frame_load(state.file_name, 0, &read, 0)) walk(read);
        frame_release(&read);
    });
    return 0;
}
