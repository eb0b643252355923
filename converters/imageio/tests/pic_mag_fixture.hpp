// Small PIC and MAG pictures encoded by hand: a bit writer, the PIC header and a
// 4 x 2 picture of every PIC code, and a MAG file around given flag and pixel streams. The
// decoders' tests and the fuzz seeds use them.
#pragma once

#include <string>

namespace imageiotest {

// Bits, most significant first, packed into bytes.
struct Bits {
    std::string bytes;
    int used = 8;
    void put(unsigned long v, int n) {
        for (int i = n - 1; i >= 0; --i) {
            if (used == 8) {
                bytes += '\0';
                used = 0;
            }
            if ((v >> i) & 1) bytes.back() = static_cast<char>(bytes.back() | (0x80 >> used));
            ++used;
        }
    }
    void text(const std::string& s) {
        for (char c : s) put(static_cast<unsigned char>(c), 8);
    }
    // A run length: k - 1 ones, a zero, then k bits of the rest.
    void run(long length) {
        int k = 1;
        while (length >= (1L << (k + 1)) - 2) ++k;
        for (int i = 1; i < k; ++i) put(1, 1);
        put(0, 1);
        put(static_cast<unsigned long>(length - ((1L << k) - 2)), k);
    }
};

constexpr unsigned kRed = 31 << 5, kBlue = 31, kGreen = 31 << 10;

// A 4 x 2 picture: red, a chain straight down from it, two more red, a new blue; then the
// second row starts on the chain's pixel, goes on in red, and ends with red from the cache.
inline std::string pic(int depth) {
    Bits b;
    b.text("PIC");
    b.text("hand made\x1a");
    b.text(std::string(1, '\0'));
    b.put(0, 16);
    b.put(static_cast<unsigned>(depth), 16);
    b.put(4, 16);
    b.put(2, 16);
    auto new_colour = [&](unsigned c) {
        b.put(0, 1);
        b.put(c, 15);
        if (depth == 16) b.put(1, 1);
    };
    b.run(0);
    new_colour(kRed);
    b.put(1, 1);  // a chain:
    b.put(2, 2);  // straight down
    b.put(0, 2);
    b.put(0, 1);  // end
    b.run(2);
    new_colour(kBlue);
    b.put(0, 1);
    b.run(3);
    b.put(1, 1);
    b.put(1, 7);  // the cache entry of red, not the head: it moves to the head
    b.put(0, 1);
    b.run(0);
    return b.bytes;
}

// A PIC header of the given size and depth 15.
inline Bits pic_header(unsigned w, unsigned h) {
    Bits b;
    b.text("PIC\x1a");
    b.text(std::string(1, '\0'));
    b.put(0, 16);
    b.put(15, 16);
    b.put(w, 16);
    b.put(h, 16);
    return b;
}

inline void le16(std::string& s, unsigned v) {
    s += static_cast<char>(v & 255);
    s += static_cast<char>(v >> 8);
}
inline void le32(std::string& s, unsigned long v) {
    le16(s, v & 0xFFFF);
    le16(s, static_cast<unsigned>(v >> 16));
}

inline std::string mag(int mode, int x0, int x1, int y1, const std::string& flag_a, const std::string& flag_b,
                const std::string& pixels, int palette_size) {
    std::string s = "MAKI02  PC98 user comment\x1a";
    s += '\0';
    s += '\0';
    s += '\0';
    s += static_cast<char>(mode);
    le16(s, static_cast<unsigned>(x0));
    le16(s, 0);
    le16(s, static_cast<unsigned>(x1));
    le16(s, static_cast<unsigned>(y1));
    le32(s, 100);
    le32(s, 100 + flag_a.size());
    le32(s, flag_b.size());
    le32(s, 999);
    le32(s, pixels.size());
    for (int i = 0; i < palette_size; ++i) {
        s += static_cast<char>(i * 10);   // green
        s += static_cast<char>(i * 5);    // red
        s += static_cast<char>(255 - i);  // blue
    }
    s += flag_a + flag_b;
    if (flag_b.size() & 1) s += '\x77';  // the padding byte
    return s + pixels;
}

}  // namespace imageiotest
