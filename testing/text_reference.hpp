// What a program's EUC-JP text must look like on screen: the same text drawn by the test through
// a font set made under the ja_JP.eucJP locale (where such texts draw right), for comparison with
// a window read back while the program runs under another locale.
#pragma once

#include <string>
#include <vector>

#include "testing/xvfb.hpp"

namespace kivtest {

// The EUC-JP `text` as an image string through a font set of `base_names` made under
// ja_JP.eucJP: `fg` on `bg`, baseline 14, in a `width` x 16 area of a pixmap on the client's
// default screen (a 24-bit one), row by row. Empty when the locale or the font set is missing.
std::vector<unsigned long> euc_text_pixels(XClient& c, const char* base_names, const std::string& text,
                                           unsigned long fg, unsigned long bg, unsigned width);

// A window's area read back, row by row.
std::vector<unsigned long> window_pixels(XClient& c, Window w, int x, int y, unsigned width,
                                         unsigned height);

// The pixels in which two equally long areas differ (-1 when their sizes differ).
int pixels_differing(const std::vector<unsigned long>& a, const std::vector<unsigned long>& b);

// Waits until `w` shows the EUC-JP `text` at (x, y) in a `width` x 16 area as the reference
// above draws it; 0 when it does, else the count of pixels that still differ (-1 without a
// reference).
int wait_for_text(XClient& c, Window w, int x, int y, unsigned width, const char* base_names,
                  const std::string& text, unsigned long fg, unsigned long bg);

}  // namespace kivtest
