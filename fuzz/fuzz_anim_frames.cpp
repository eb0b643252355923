// animtool's frames: the input as frame 0 of an animation, counted and preloaded as a new base
// name is, shown from the table, and read once more from its file as a frame too large to
// preload would be. Each frame held against a plain reading of the file, and walked in the runs
// it is drawn in: runs that tile each row, bottom row first, each of one colour and another than
// the run before it.
#include <algorithm>
#include <cstring>
#include <vector>

#include "animtool/frames.hpp"
#include "fuzz/harness.hpp"
#include "fuzz/sgi_reference.hpp"

namespace {

KIV_UNCHECKED void walk(const FrameRecord& frame) {
    int row = frame.height, next = 0;
    const uint8_t* before = nullptr;
    for_each_run(frame, [&](int a, int b, int n, uint32_t pixel) {
        if (n != row) {
            if (row != frame.height && next != frame.width) fuzz::fail("frame harness: row %d's runs end at %d", row, next);
            if (n != row - 1) fuzz::fail("frame harness: row %d drawn after row %d", n, row);
            row = n;
            next = 0;
            before = nullptr;
        }
        if (a != next || b < a || b >= frame.width) fuzz::fail("frame harness: a run of %d-%d in row %d after %d", a, b, n, next);
        const uint8_t* first = frame.pixels + (size_t(n) * frame.width + a) * 6;
        if (pixel != rgbtopix(first)) fuzz::fail("frame harness: the run at (%d, %d) is drawn in another colour", a, n);
        for (int x = a; x <= b; ++x)
            if (std::memcmp(frame.pixels + (size_t(n) * frame.width + x) * 6, first, 3) != 0)
                fuzz::fail("frame harness: the run %d-%d of row %d holds two colours", a, b, n);
        if (before && std::memcmp(before, first, 3) == 0) fuzz::fail("frame harness: two runs of one colour meet in row %d", n);
        before = first;
        next = b + 1;
    });
    if (frame.pixels && frame.width > 0 && (row != 0 || next != frame.width))
        fuzz::fail("frame harness: the runs end at row %d column %d", row, next);
}

// The frame as the file holds it: its size and, for a sample of its rows, its pixels.
KIV_UNCHECKED void check(const char* how, const FrameRecord& frame, fuzz::Bytes in, const fuzz::SgiFrameExpected& want) {
    if (frame.width != want.width || frame.height != want.height || frame.channels != want.channels)
        fuzz::fail("frame harness: %s: a frame of %d x %d x %d, not %d x %d x %d", how, frame.width, frame.height,
                   frame.channels, want.width, want.height, want.channels);
    std::vector<int> rows;
    for (int n = 0; frame.pixels && n < frame.height; n += std::max(1, frame.height / 32)) rows.push_back(n);
    if (!rows.empty() && rows.back() != frame.height - 1) rows.push_back(frame.height - 1);
    for (int n : rows)
        if (std::memcmp(frame.pixels + size_t(n) * frame.width * 6, want.row(in, n).data(), size_t(frame.width) * 6) != 0)
            fuzz::fail("frame harness: %s: row %d is not the file's", how, n);
    walk(frame);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    AnimState state;  // a fresh viewer's, with an empty frame table
    clear_image_table();
    static const std::string base = fuzz::scratch_file("anim");
    std::snprintf(state.file_name, sizeof state.file_name, "%s", base.c_str());
    fuzz::put_file(base + ".0", data, size);
    const fuzz::Bytes in{data, size};
    const fuzz::SgiFrameExpected want = fuzz::sgi_frame_reference(in);
    fuzz::returns([&] {
        FrameRecord shown;
        const int count = check_frame_num(&state, 0);
        if (count != (want.frame ? 1 : 0)) fuzz::fail("frame harness: %d frames counted", count);
        // Frames of at most 1,999,999 bytes are preloaded.
        const bool preloaded = want.frame && int64_t(want.width) * want.height * want.channels <= 1999999;
        if (check_on_memory() != preloaded) fuzz::fail("frame harness: the table is %sin use", preloaded ? "not " : "");
        if (count > 0 && frame_load(state.file_name, 0, &shown, 0)) check("from the table", shown, in, want);
        frame_release(&shown);
        clear_image_table();
        FrameRecord read;
        if (frame_load(state.file_name, 0, &read, 0) != (want.frame ? 1 : 0))
            fuzz::fail("frame harness: the frame is %s", want.frame ? "taken as missing" : "taken though damaged");
        if (want.frame) check("from its file", read, in, want);
        frame_release(&read);
    });
    return 0;
}
