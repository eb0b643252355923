// The canvas tools of the character editor beyond the pixel and pencil tools, on the window
// side: paint, line, circle, clear, flip, rotation, scroll, bit, move, size, attribute, point and
// sorted move, their variants, and the rubber-band selection they share. The pixel work is the
// plain code of paint_tool, line_tools, block_tools, bit_tool, move_tool, size_tool and
// attribute_tool.
#pragma once

#include <cstdint>

#include "editor/cge/cge_window_state.hpp"
#include "editor/cge/tool_dots.hpp"

// The tool entries of cge_menu: the work pixmap, the bank image, the canvas image and its
// XImage; the press is the current event.
void cge_paint(Pixmap* work_pixmap, uint8_t* image, uint8_t* work_image, XImage* ximage);
void cge_line(Pixmap* work_pixmap, uint8_t* image, uint8_t* work_image, XImage* ximage);
void cge_circle(Pixmap* work_pixmap, uint8_t* image, uint8_t* work_image, XImage* ximage);
void cge_clear(Pixmap* work_pixmap, uint8_t* image, uint8_t* work_image, XImage* ximage);
void cge_flip(Pixmap* work_pixmap, uint8_t* image, uint8_t* work_image, XImage* ximage);
void cge_rotation(Pixmap* work_pixmap, uint8_t* image, uint8_t* work_image, XImage* ximage);
void cge_scroll(Pixmap* work_pixmap, uint8_t* image, uint8_t* work_image, XImage* ximage);
void cge_bit(Pixmap* work_pixmap, uint8_t* image, uint8_t* work_image, XImage* ximage);
void cge_move(Pixmap* work_pixmap, uint8_t* image, uint8_t* work_image, XImage* ximage);
void cge_size(Pixmap* work_pixmap, uint8_t* image, uint8_t* work_image, XImage* ximage);
void cge_attribute(Pixmap* work_pixmap, uint8_t* image, uint8_t* work_image, XImage* ximage);
void cge_point(Pixmap* work_pixmap, uint8_t* image, uint8_t* work_image, XImage* ximage);
void cge_move2(Pixmap* work_pixmap, uint8_t* image, uint8_t* work_image, XImage* ximage);

// The variants the paint and circle tools choose by their options.
void paint_number(Pixmap* work_pixmap, uint8_t* image, uint8_t* work_image, XImage* ximage);
void paint_value(Pixmap* work_pixmap, uint8_t* image, uint8_t* work_image, XImage* ximage);
void circle_true(Pixmap* work_pixmap, uint8_t* image, uint8_t* work_image, XImage* ximage);
void circle_ellipse(Pixmap* work_pixmap, uint8_t* image, uint8_t* work_image, XImage* ximage);

// What the flip, rotation and scroll tools pass to their variants.
struct BlockToolArgs {
    Window* windows;
    Pixmap* work_pixmap;
    XImage* ximage;
    int press_x, press_y;
    int left, top;
    int right, bottom;  // the rotation: width and height
    int xmin, ymin;
    uint8_t* image;
    uint8_t* work_image;
};
void flip_left_right(BlockToolArgs a);
void flip_up_down(BlockToolArgs a);
void rotation_right(BlockToolArgs a);
void rotation_left(BlockToolArgs a);
void shift_up(BlockToolArgs a);
void shift_left(BlockToolArgs a);
void shift_down(BlockToolArgs a);
void shift_right(BlockToolArgs a);

// The point tool's readout of a value in its three boxes.
void cge_point_show(int value);

// ---- shared by the tools above -------------------------------------------------------------

// The tool cursor (the top-left arrow), made once.
Cursor cge_tool_cursor();
// Whether any of buttons 1-3 is still held over the window.
bool cge_buttons_held(Window w);
// Puts a canvas rectangle of the canvas image into the work pixmap.
void cge_put_work(Pixmap work_pixmap, XImage* ximage, CanvasRect r);
// Puts the changed rectangle into the work pixmap and asks the canvas to repaint from it.
void cge_show_edit(Pixmap work_pixmap, XImage* ximage, CanvasRect r, int press_x, int press_y);
// The grab of the block tools: owner events, motion and release, the tool cursor.
bool cge_tool_grab(Window canvas, unsigned mask, Window confine);

// What a selection does when no button is held any more once it has started.
enum class HeldCheck { none, anchor_only, cancel };
// The rubber-band selection from the current press: the anchor's dot (or character when
// `cells`), the band in the grain of d_c_sw until the release, then the two corners in order,
// widened to whole characters when `cells`. False when the release is outside the canvas (or
// for another window), or, with HeldCheck::cancel, when the buttons were already up.
bool cge_band_select(Window canvas, const CanvasGeometry& g, bool cells, HeldCheck check,
                     DotRect* out);
