// Drawing a frame into the backing pixmap, 1:1 or enlarged by whole factors, and showing it in
// the image window.
#include "animtool/anim_windows.hpp"
#include "animtool/frames.hpp"

// Paints a frame into the pixmap as horizontal runs of equal colour, then copies the painted area
// to the window. frame_to_pix loads the frame first and leaves the pixmap untouched when that
// fails. In enlarged mode each axis has its own whole factor, so a 160 x 120 frame in 400 x 400
// grows by 2 and 3 to 320 x 360.
void write_frame(Display* d, Pixmap pixmap, GC g, FrameRecord* frame, int mode, int target_width,
                 int target_height) {
    if (frame->width <= 0 || frame->height <= 0) return;
    const int cw = target_width / frame->width, ch = target_height / frame->height;
    for_each_run(*frame, [&](int j, int last, int n, uint32_t pixel) {
        XSetForeground(d, g, pixel);
        if (mode == 0)
            XDrawLine(d, pixmap, g, j, n, last, n);
        else if (cw > 0 && ch > 0)
            XFillRectangle(d, pixmap, g, cw * j, ch * n, static_cast<unsigned>(cw * (last + 1 - j)),
                           static_cast<unsigned>(ch));
    });
}

int frame_to_pix(AnimState* state, int k, FrameRecord* frame, int mode, Display* d, Window image,
                 GC g, Pixmap pixmap, int start) {
    // A frame borrowed from the table is only forgotten, never freed.
    if (check_on_memory()) {
        frame->pixels = nullptr;
        frame->borrowed = false;
    }
    if (!frame_load(state->file_name, k, frame, start)) return 0;
    write_frame(d, pixmap, g, frame, mode, 400, 400);
    if (frame->width > 0 && frame->height > 0) {
        unsigned w = static_cast<unsigned>(frame->width), h = static_cast<unsigned>(frame->height);
        if (mode != 0) {
            // Repeats write_frame's factors so that exactly the painted area is copied. A side
            // above 400 gives factor 0, and then nothing is painted or copied.
            w = static_cast<unsigned>(frame->width * (400 / frame->width));
            h = static_cast<unsigned>(frame->height * (400 / frame->height));
        }
        if (w > 0 && h > 0) XCopyArea(d, pixmap, image, g, 0, 0, w, h, 0, 0);
    }
    return 1;
}
