// palshrink: our small stand-in for the outside fixed-colour converter the image tool runs.
// Reduces a raw RGB work image to at most n colours besides the key colour, keeping every
// colour given with -c, and writes the result as a raw RGB image.
//   palshrink [-q] [-b x] -i input -o output -p n -u RRGGBB [-c RRGGBB]...
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "common/whole_input.hpp"
#include "imagetool/exchange.hpp"
#include "imagetool/imgtool_state.hpp"

namespace {

using Rgb = std::array<int, 3>;

bool parse_hex(const char* s, Rgb& c) {
    if (std::strlen(s) != 6) return false;
    char* end = nullptr;
    const unsigned long v = std::strtoul(s, &end, 16);
    if (*end) return false;
    c = {static_cast<int>(v >> 16 & 255), static_cast<int>(v >> 8 & 255), static_cast<int>(v & 255)};
    return true;
}

int fail(const char* text) {
    std::fprintf(stderr, "palshrink: %s\n", text);
    return 1;
}

long dist(const Rgb& a, const Rgb& b) {
    long d = 0;
    for (int i = 0; i < 3; ++i) d += static_cast<long>(a[i] - b[i]) * (a[i] - b[i]);
    return d;
}

}  // namespace

int main(int argc, char** argv) {
    std::string in, out;
    int n = -1;
    Rgb key{0, 0, 0};
    std::vector<Rgb> fixed;
    for (int a = 1; a < argc; ++a) {
        const std::string w = argv[a];
        if (w == "-q") continue;
        if (a + 1 >= argc) return fail("option without a value");
        const char* v = argv[++a];
        Rgb c;
        if (w == "-i") in = v;
        else if (w == "-o") out = v;
        else if (w == "-b") continue;
        else if (w == "-p") n = std::atoi(v);
        else if (w == "-u" && parse_hex(v, c)) key = c;
        else if (w == "-c" && parse_hex(v, c)) fixed.push_back(c);
        else return fail("bad option");
    }
    if (in.empty() || out.empty() || n < 1) return fail("usage: palshrink -i in -o out -p n -u RRGGBB [-c RRGGBB]...");
    std::vector<uint8_t> img;
    const InputResult read = read_input_head(in.c_str(), img, kRawRgbBytes);
    if (!read) {
        std::fprintf(stderr, "palshrink: %s: %s\n", in.c_str(), read.cause().c_str());
        return 1;
    }
    if (img.size() != kRawRgbBytes) return fail("input too short");

    // Palette: the fixed colours first, then the most used 5-bit cells' mean colours.
    std::vector<Rgb> pal;
    for (const Rgb& c : fixed)
        if (static_cast<int>(pal.size()) < n && c != key) pal.push_back(c);
    std::map<int, std::array<long, 4>> cells;
    for (int i = 0; i < kImgPixels; ++i) {
        const Rgb c{img[3 * i], img[3 * i + 1], img[3 * i + 2]};
        if (c == key) continue;
        auto& s = cells[(c[0] >> 3) << 10 | (c[1] >> 3) << 5 | (c[2] >> 3)];
        for (int k = 0; k < 3; ++k) s[k] += c[k];
        ++s[3];
    }
    std::vector<std::pair<long, Rgb>> order;
    for (const auto& [cell, s] : cells) {
        (void)cell;
        order.push_back({s[3], Rgb{static_cast<int>(s[0] / s[3]), static_cast<int>(s[1] / s[3]),
                                   static_cast<int>(s[2] / s[3])}});
    }
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [count, c] : order) {
        (void)count;
        if (static_cast<int>(pal.size()) >= n) break;
        bool have = c == key;
        for (const Rgb& p : pal) have = have || p == c;
        if (!have) pal.push_back(c);
    }
    for (int i = 0; i < kImgPixels; ++i) {
        const Rgb c{img[3 * i], img[3 * i + 1], img[3 * i + 2]};
        if (c == key || pal.empty()) continue;
        const Rgb* best = &pal[0];
        for (const Rgb& p : pal)
            if (dist(p, c) < dist(*best, c)) best = &p;
        for (int k = 0; k < 3; ++k) img[3 * i + k] = static_cast<uint8_t>((*best)[k]);
    }
    return imgtool_write_file(out.c_str(), img.data(), img.size()) ? 0 : 1;
}
