// animtool: shows an animation of numbered SGI frame files on a 24-bit display and edits up to
// 16 playing sequences of it.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <cstdio>
#include <cstring>

#include "animtool/anim_windows.hpp"
#include "animtool/frames.hpp"
#include "animtool/playback.hpp"
#include "editor/shell/xlayer/visual_screen.hpp"

// Runs a single-threaded X event loop over one AnimState. main calibrates the wait loop, finds a
// 24-bit TrueColor screen, creates the windows, the gc and the backing pixmap, then passes key
// events to key, button presses to press and Expose events to expose. Keys and presses change the
// state and repaint the windows concerned at once, while expose rebuilds a window from the state,
// shown_frame and the pixmap. The one gc is shared by text and frame drawing, so code that draws
// black has to set its foreground again after a frame was drawn.
Display* display;
GC gc;
Pixmap image_pixmap;
AnimWindows windows;
unsigned long black_pixel = 0, white_pixel = 0xFFFFFF;

namespace {

// Outlives each load because size_values reads its width and height whenever the main window is
// repainted. It may borrow pixels from the preload table, so free them only through frame_release.
FrameRecord shown_frame;   // working record of the current frame
int file_window_shown = 0;  // set by the FileName button

void text(Window w, int x, int y, const char* s) {
    XDrawString(display, w, gc, x, y, s, static_cast<int>(std::strlen(s)));
}

// A decimal value as five characters, right-aligned.
void number_text(char* buf, size_t size, int v) { std::snprintf(buf, size, "%5d", v % 100000); }

// Clears a box 100 wide and 30 high around the baseline before drawing, since XDrawString paints
// only the glyphs and the old digits would show through. For baseline 70 the box covers y 50 to
// 79.
void value(int baseline, int x, const char* s) {
    XClearArea(display, windows.main, 230, baseline - 20, 100, 30, False);
    XSetForeground(display, gc, black_pixel);
    text(windows.main, x, baseline, s);
}
void decimal_value(int baseline, int v) {
    char buf[16];
    number_text(buf, sizeof buf, v);
    value(baseline, 230, buf);
}
void frame_num_value(AnimState* s) { decimal_value(70, s->frame_num); }
void size_values() {
    decimal_value(110, shown_frame.width);
    decimal_value(150, shown_frame.height);
}
void fps_value(AnimState* s) { decimal_value(190, s->fps); }
// The frame index appears as two hexadecimal digits, unlike the decimal values: frame 26 reads 1A,
// and the highest index, 255, reads FF.
void now_disp_value(AnimState* s) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02X", s->now_disp);
    value(230, 265, buf);
}
void start_value(AnimState* s) { decimal_value(270, s->start_num); }

void up_triangle(Window w) {
    XPoint p[3] = {{15, 5}, {5, 25}, {25, 25}};
    XFillPolygon(display, w, gc, p, 3, Convex, CoordModeOrigin);
}
void down_triangle(Window w) {
    XPoint p[3] = {{5, 5}, {15, 25}, {25, 5}};
    XFillPolygon(display, w, gc, p, 3, Convex, CoordModeOrigin);
}

void mode_face(AnimState* s) {
    XClearWindow(display, windows.mode);
    XSetForeground(display, gc, black_pixel);
    text(windows.mode, 15, 20, s->detail_sw ? "Detail" : "Normal");
}

void file_name_face(AnimState* s) {
    XClearWindow(display, windows.file_name);
    XSetForeground(display, gc, black_pixel);
    text(windows.file_name, 10, 20, s->file_name);
}

// Loads and draws frame now_disp, and sets the gc back to black because write_frame leaves it in
// the colour of its last run. When the frame can't be loaded, the recorded size becomes 0 x 0 and
// the image window is cleared to its black background.
void show_current_frame(AnimState* s) {
    if (frame_to_pix(s, s->now_disp, &shown_frame, s->detail_sw, display, windows.image, gc,
                     image_pixmap, s->start_num)) {
        XSetForeground(display, gc, black_pixel);
        size_values();
    } else {
        shown_frame.width = shown_frame.height = 0;
        XClearWindow(display, windows.image);
        XSetForeground(display, gc, black_pixel);
    }
}

void main_face(AnimState* s) {
    XClearWindow(display, windows.main);
    XSetForeground(display, gc, black_pixel);
    text(windows.main, 125, 70, "FrameNum");
    text(windows.main, 125, 110, "width");
    text(windows.main, 125, 150, "height");
    text(windows.main, 125, 190, "frames/s");
    text(windows.main, 125, 230, "now disp");
    frame_num_value(s);
    size_values();
    fps_value(s);
    now_disp_value(s);
    start_value(s);
}

// Repaints the whole window for each Expose event, whatever part was uncovered. A window without a
// branch here, such as the panel, shows only its background.
void expose(AnimState* s, Window w) {
    XSetForeground(display, gc, black_pixel);
    if (w == windows.main) main_face(s);
    else if (w == windows.file_name) file_name_face(s);
    else if (w == windows.image) XCopyArea(display, image_pixmap, w, gc, 0, 0, 400, 400, 0, 0);
    else if (w == windows.quit) text(w, 25, 20, "QUIT");
    else if (w == windows.file_button) text(w, 2, 20, "FileName");
    else if (w == windows.play) text(w, 25, 20, "Play");
    else if (w == windows.mode) mode_face(s);
    else if (w == windows.play_seq) text(w, 10, 20, "PlaySeq");
    else if (w == windows.frame_back || w == windows.rate_down || w == windows.start_down ||
             w == windows.step_back)
        up_triangle(w);
    else if (w == windows.frame_forward || w == windows.rate_up || w == windows.start_up ||
             w == windows.step_forward)
        down_triangle(w);
    else if (w == windows.seq) display_seq_no(s);
    else if (w == windows.clr) text(w, 10, 20, "CLR");
    else if (w == windows.undo) text(w, 10, 20, "UNDO");
    else if (w == windows.step_bar) disp_seq_bar_block(s);
    else if (w == windows.seq_disp) disp_seq(s);
}

void press(AnimState* s, const XButtonEvent& e) {
    Window w = e.window;
    if (w == windows.quit) {
        XCloseDisplay(display);
        std::exit(0);
    } else if (w == windows.file_button) {
        if (file_window_shown) {
            file_window_shown = 0;
            XUnmapWindow(display, windows.file_name);
        } else {
            file_window_shown = 1;
            XMapRaised(display, windows.file_name);
        }
    } else if (w == windows.play) {
        play(s);
        XSetForeground(display, gc, black_pixel);
    } else if (w == windows.mode) {
        s->detail_sw = !s->detail_sw;
        // write_frame paints only the area its frame covers, so without this a smaller picture
        // would keep the edges of the larger one around it.
        clear_pixmap();
        XClearWindow(display, windows.image);
        mode_face(s);
        show_current_frame(s);
    } else if (w == windows.play_seq) {
        play_seq(s);
        disp_seq_bar_block(s);
        disp_seq(s);
    } else if (w == windows.frame_back || w == windows.frame_forward) {
        // Remembered so that a press at either end of the range loads nothing; a load may have to
        // read a file. With frame_num 0 the forward test compares against -1 and fails, so the
        // index stays 0.
        int before = s->now_disp;
        if (w == windows.frame_back && s->now_disp > 0) --s->now_disp;
        if (w == windows.frame_forward && s->now_disp < s->frame_num - 1) ++s->now_disp;
        if (s->now_disp != before) {
            show_current_frame(s);
            now_disp_value(s);
        }
    } else if (w == windows.rate_down || w == windows.rate_up) {
        // The two limits keep fps within 1 to 128, so the rate can't reach 0, which frame_delay
        // could not divide by.
        if (w == windows.rate_down && s->fps >= 2) --s->fps;
        if (w == windows.rate_up && s->fps < 128) ++s->fps;
        fps_value(s);
    } else if (w == windows.start_down || w == windows.start_up) {
        if (w == windows.start_down && s->start_num > 0) --s->start_num;
        if (w == windows.start_up && s->start_num <= 98) ++s->start_num;
        start_value(s);
    } else if (w == windows.seq) {
        // Button 1 goes to the next sequence and button 3 to the previous one. The number stops at
        // 0 and 15 instead of wrapping, which keeps it a valid index into seq_data and seq_undo.
        if (e.button == 1 && s->seq_no <= 14) ++s->seq_no;
        if (e.button == 3 && s->seq_no > 0) --s->seq_no;
        display_seq_no(s);
        disp_seq(s);
    } else if (w == windows.clr) {
        // Clearing also moves seq_pos to 0, so the step bar is redrawn with the steps. Undo leaves
        // seq_pos alone and redraws only the steps.
        sequence_clear(s);
        disp_seq_bar_block(s);
        disp_seq(s);
    } else if (w == windows.undo) {
        sequence_undo(s);
        disp_seq(s);
    } else if (w == windows.step_back || w == windows.step_forward) {
        if (w == windows.step_back && s->seq_pos > 0) --s->seq_pos;
        // The last increment is from 254 to 255, the last index of a sequence.
        if (w == windows.step_forward && s->seq_pos <= 254) ++s->seq_pos;
        disp_seq(s);
        disp_seq_bar_block(s);
    } else if (w == windows.step_bar) {
        s->seq_pos = step_bar_position(e.y);
        disp_seq_bar_block(s);
        disp_seq(s);
    } else if (w == windows.seq_disp) {
        if (press_event_seq(s, static_cast<int>(e.button), e.x, e.y) == SeqEdit::Fram) {
            // The edit doesn't move seq_pos, so the same y still gives the row just changed. A
            // Fram result also means the step passed the 255 limit, so the index is valid. The
            // frame is shown as a preview, and now_disp keeps its value.
            int step = pressed_step(s, e.y);
            frame_to_pix(s, s->seq_data[s->seq_no][step].fram, &shown_frame, s->detail_sw, display,
                         windows.image, gc, image_pixmap, s->start_num);
        }
        XSetForeground(display, gc, black_pixel);
        disp_seq(s);
    }
}

void key(AnimState* s, XKeyEvent& e) {
    char buf[30];
    KeySym ks = 0;
    // XLookupString doesn't terminate buf; n alone tells whether buf[0] holds a character.
    int n = XLookupString(&e, buf, sizeof buf, &ks, nullptr);
    size_t len = std::strlen(s->file_name);
    if (ks == XK_BackSpace) {
        if (len > 0) --len;
    } else if (ks == XK_Return) {
        check_file(s);
        frame_num_value(s);
        // The old index could lie beyond the frames of the newly checked name, so viewing restarts
        // at frame 0.
        s->now_disp = 0;
        show_current_frame(s);
        // True discards the events still queued, so keys and presses that arrived during the check
        // and load are not acted on afterwards.
        XSync(display, True);
    } else if (ks == XK_Shift_L || ks == XK_Shift_R || (ks >= 0xFF50 && ks <= 0xFF5F) ||
               (ks >= 0xFFBE && ks <= 0xFFE0)) {
        // modifiers, cursor and function keys type nothing
    } else if (n > 0) {  // a key that gives no character types nothing either
        // A length of 90 still accepts one character, giving 91, and the terminator then goes to
        // index 91 of the 100-byte array.
        if (len <= 90) {
            s->file_name[len++] = buf[0];
            // The count belonged to the previous name. At 0 it blocks the forward button and
            // upward frame edits until Return has the files checked. The measured drawing times
            // are dropped below for the same reason.
            s->frame_num = 0;
            frame_num_value(s);
            set_false_disp_time_known_flag();
        } else {
            std::fputs("main:file name too long.\n", stdout);
        }
    }
    // Writes the terminator for each branch: after BackSpace it cuts off the last character, after
    // a typed one it closes the longer name.
    s->file_name[len] = '\0';
    file_name_face(s);
}

// XCreateSimpleWindow takes depth, visual and colormap from the parent, so everything below the
// main window is 24-bit and can share its gc.
Window child(Window parent, int x, int y, unsigned w, unsigned h, unsigned long border,
             unsigned long back) {
    return XCreateSimpleWindow(display, parent, x, y, w, h, 2, border, back);
}

}  // namespace

int main() {
    // Line buffering lets progress messages appear at once even when the output goes to a pipe or
    // file.
    setvbuf(stdout, nullptr, _IOLBF, 0);
    static AnimState state;
    state.fps = 24;
    play_get_sec_counter();
    clear_image_table();
    set_false_disp_time_known_flag();

    display = XOpenDisplay(nullptr);
    if (!display) {
        std::fputs("Can't open display.\n", stdout);
        return 1;
    }
    // The default screen, or the display's true-colour screen beside an 8-bit one.
    XVisualInfo vi;
    // vi is filled in for the screen found and is used only after the check for a negative result.
    // The layout taken from its masks must be set before the first frame is drawn, because
    // rgbtopix builds pixel values from it.
    const int screen = visual_screen(display, 24, TrueColor, &vi);
    if (screen < 0) {
        std::fputs("Can't get 24-bit color depth.\n", stdout);
        return 1;
    }
    // The pixel values follow the visual's own layout of red, green and blue.
    set_pixel_layout(vi.red_mask, vi.green_mask, vi.blue_mask);
    const Window root = RootWindow(display, screen);
    Colormap cmap = XCreateColormap(display, root, vi.visual, AllocNone);
    XSetWindowAttributes a{};
    // The chosen visual may differ from the root window's. X then refuses a window that inherits
    // the root's colormap or border pixmap with BadMatch, so both are given explicitly.
    a.colormap = cmap;
    a.border_pixel = black_pixel;
    a.background_pixel = white_pixel;
    const unsigned long mask = CWColormap | CWBorderPixel | CWBackPixel;
    windows.main = XCreateWindow(display, root, 100, 100, 900, 700, 2, 24, InputOutput, vi.visual,
                                 mask, &a);
    windows.file_name = XCreateWindow(display, root, 200, 200, 200, 30, 2, 24, InputOutput,
                                      vi.visual, mask, &a);
    const Window m = windows.main;
    const unsigned long B = black_pixel, W = white_pixel;
    windows.image = child(m, 400, 40, 400, 400, W, B);
    windows.quit = child(m, 10, 50, 100, 30, B, W);
    windows.file_button = child(m, 10, 90, 100, 30, B, W);
    windows.play = child(m, 10, 130, 100, 30, B, W);
    windows.mode = child(m, 10, 170, 100, 30, B, W);
    windows.play_seq = child(m, 10, 210, 100, 30, B, W);
    windows.frame_back = child(m, 360, 40, 30, 30, B, W);
    windows.frame_forward = child(m, 360, 80, 30, 30, B, W);
    windows.rate_down = child(m, 360, 130, 30, 30, B, W);
    windows.rate_up = child(m, 360, 170, 30, 30, B, W);
    windows.start_down = child(m, 360, 230, 30, 30, B, W);
    windows.start_up = child(m, 360, 270, 30, 30, B, W);
    windows.panel = child(m, 10, 250, 240, 360, B, W);
    const Window p = windows.panel;
    windows.seq = child(p, 0, 0, 238, 28, B, W);
    windows.clr = child(p, 0, 30, 98, 28, B, W);
    windows.undo = child(p, 140, 30, 98, 28, B, W);
    windows.step_back = child(p, 0, 60, 30, 30, B, W);
    windows.step_forward = child(p, 0, 330, 30, 30, B, W);
    // The height of 240 is the one step_bar_position and step_bar_line calculate with; change them
    // together.
    windows.step_bar = child(p, 0, 90, 30, 240, B, W);
    // Its 300 pixels hold a strip of 30 that takes no edits and nine rows of 30, as pressed_step
    // divides them.
    windows.seq_disp = child(p, 30, 60, 210, 300, B, W);
    gc = XCreateGC(display, m, 0, nullptr);
    image_pixmap = XCreatePixmap(display, m, 400, 400, 24);

    clear_all_sequences(&state);

    const long pe = ExposureMask | ButtonPressMask;
    for (Window w : {windows.main, windows.quit, windows.file_button, windows.play, windows.mode,
                     windows.play_seq, windows.frame_back, windows.frame_forward,
                     windows.rate_down, windows.rate_up, windows.start_down, windows.start_up,
                     windows.seq, windows.clr, windows.undo, windows.step_back,
                     windows.step_forward, windows.step_bar, windows.seq_disp})
        XSelectInput(display, w, pe);
    // The image window doesn't select button presses, so X passes a press there up to the main
    // window, for which press has no branch.
    XSelectInput(display, windows.file_name, ExposureMask | KeyPressMask);
    XSelectInput(display, windows.image, ExposureMask);

    XStoreName(display, windows.main, "ANimation Tool");
    XStoreName(display, windows.file_name, "File Name Input");
    XMapWindow(display, windows.main);
    // XMapSubwindows maps direct children only, so the panel needs a call of its own. Input was
    // selected before mapping so that the first Expose events are not lost.
    XMapSubwindows(display, windows.main);
    XMapSubwindows(display, windows.panel);
    XMapRaised(display, windows.file_name);
    XFlush(display);

    // A new pixmap has undefined contents, and the first Expose of the image window copies it to
    // the screen.
    clear_pixmap();
    for (;;) {
        XEvent e;
        XNextEvent(display, &e);
        switch (e.type) {
        case KeyPress:
            key(&state, e.xkey);
            break;
        case ButtonPress:
            press(&state, e.xbutton);
            break;
        case Expose:
            expose(&state, e.xexpose.window);
            break;
        // Events arrive here without being selected, such as the NoExpose that XCopyArea causes
        // with a default gc.
        default:
            break;
        }
    }
}
