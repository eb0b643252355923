// The editor's button pictures and cursor shapes, drawn once into X bitmap data (rows of bytes,
// least significant bit first). Plain code, no server.
#pragma once

#include <string>
#include <vector>

// A one-bit picture being drawn.
class Bits {
public:
    Bits(int width, int height);
    int width() const { return w_; }
    int height() const { return h_; }
    void set(int x, int y, bool on = true);
    bool get(int x, int y) const;
    void line(int x0, int y0, int x1, int y1);
    void rect(int x, int y, int width, int height);   // outline
    void fill(int x, int y, int width, int height);
    void triangle(int x0, int y0, int x1, int y1, int x2, int y2);  // filled
    void disc(int cx, int cy, int r);
    void circle(int cx, int cy, int r);
    // Capital letters, digits and a few signs in a 5 x 7 face, 6 pixels apart.
    void text(int x, int y, const std::string& s);
    static int text_width(const std::string& s) { return s.empty() ? 0 : 6 * int(s.size()) - 1; }
    void text_centred(int y, const std::string& s) { text((w_ - text_width(s)) / 2, y, s); }
    // A one-pixel dilation (for cursor masks).
    Bits grown(int by) const;
    const std::vector<unsigned char>& data() const { return d_; }

private:
    int w_, h_, stride_;
    std::vector<unsigned char> d_;
};

// The pictures, each made on first use and kept for the life of the program.
const Bits& menu_word_picture(const std::string& line1, const std::string& line2, int w, int h);
