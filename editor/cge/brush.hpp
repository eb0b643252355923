// Dot writing of the drawing tools: the canvas geometry of the current view, a pointer position
// turned into a dot, one dot (plain, through the dot mask, or with its character's palette),
// the zoomed dot of the canvas image, brush stamps and lines of stamps. No X here: the tools
// put the rectangles these return into the work pixmap themselves.
#pragma once

#include <cstdint>

// A rectangle in canvas pixels.
struct CanvasRect {
    int x, y, width, height;
};

// The view the tools draw in, derived from the zoom, the canvas width switch and the current
// bank's view origin when a tool starts.
struct CanvasGeometry {
    int d;           // dot size in canvas pixels: 4, 8, 16
    int W;           // canvas width: 1024, or 512
    int xmin, ymin;  // first visible dot column and row
    int xmax, ymax;  // last visible dot column and row
};

// The geometry of a zoom, canvas width switch and view origin in characters.
CanvasGeometry canvas_geometry(int zoom, int colsw, int view_x, int view_y);
// The geometry of the current bank's view (char_zoom, col_sw, cgbank[char_bank]).
CanvasGeometry current_canvas_geometry();

// A canvas position clamped to the canvas and turned into its bank dot and that dot's canvas
// pixel.
struct DotPosition {
    int x, y;    // bank dot
    int cx, cy;  // canvas pixel of its top-left corner
};
DotPosition pointer_to_dot(const CanvasGeometry& g, int px, int py);

// The brushes 0-6: dots stamped, side of the brush square, and its half.
extern const int brush_count[7];
extern const int brush_size[7];
extern const int brush_half[7];
// (dx, dy) of the 49 brush dots; brush n stamps the first brush_count[n].
extern const int brush_offsets[49][2];

// Fills one dot's cell of the canvas image (rows 1024 bytes apart) with a pixel value, leaving
// the grid gaps: at d = 4 only the last column and row of a character are one pixel short, at
// d = 8 and 16 every dot is (d - 1) x (d - 1).
void zoom_dot_put(uint8_t* dest, int value, int d, int row, int col);

// Writes the pen into dot (x, y) of the bank image, keeping the dot's palette bits outside
// 8-bit mode, and repaints it at canvas pixel (cx, cy). A dot beyond the image is reported on
// standard output and skipped. Returns the dot's canvas rectangle.
CanvasRect dot_put(uint8_t* image, uint8_t* work, int x, int y, int cx, int cy, int pen, int d);
// As dot_put where the current dot mask allows the dot's place in its character.
CanvasRect dot_put_mask(uint8_t* image, uint8_t* work, int x, int y, int cx, int cy, int pen,
                        int d);
// Gives the whole character holding the dot the pen's palette bits (nothing in 8-bit mode).
// Returns the character's canvas rectangle.
CanvasRect cell_atr_put(uint8_t* image, uint8_t* work, int x, int y, int cx, int cy, int pen,
                        int d);

// One brush stroke of the pencil, line and circle tools.
struct BrushStroke {
    uint8_t* image;          // the bank image
    uint8_t* work;           // the canvas image
    int x, y;                // current dot
    int cx, cy;              // its canvas pixel; brush_line's target dot on entry
    int xmin, ymin;          // visible dot range
    int xmax, ymax;
    int pen;                 // pen value
    int d;                   // dot size
    int x0, y0, x1, y1;      // repaint rectangle (canvas pixels)
    int width, height;
};

// A stroke at dot (x, y) of the view g.
BrushStroke brush_stroke(uint8_t* image, uint8_t* work, const CanvasGeometry& g, int x, int y,
                         int pen);
// One stamp of the current brush (DotWidthMode) at the current dot; the repaint rectangle is
// the brush square.
void brush_put(BrushStroke& s);
// The same, each dot also giving its character the pen's palette; the rectangle covers whole
// characters.
void brush_put_atr(BrushStroke& s);
// brush_put_atr when the attribute switch is on, else brush_put; the repaint rectangle becomes
// the union of the previous one and the stamp's.
void brush_stamp(BrushStroke& s);
// A line of stamps from the current dot to the target dot (x, y) = (s.cx, s.cy), both ends
// stamped; the current dot and target fields are restored on return.
void brush_line(BrushStroke& s);
// The stroke's repaint rectangle clipped to a canvas of width W and height 768.
CanvasRect brush_repaint_rect(const BrushStroke& s, int W);

// The fixed dot masks: mask 0 lets every dot through, masks 1-12 are screen tones, stripes and
// dithers (rows with bit 7 the leftmost dot); 13-15 are the user's, kept by the state backup.
extern const uint8_t kDotMaskRows[13][8];
// Fills masks 0-12 of DotMaskData from their rows; run by the start-up defaults. Defined with
// the dot writers so that the program always links it.
void DotMakeMainInitial();
