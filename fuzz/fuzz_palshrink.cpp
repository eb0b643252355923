// palshrink, the fixed-colour reducer the image tool runs, on a raw RGB work image: the input's
// first byte gives the colour count (its low six bits) and how many fixed colours the command
// line names (0, 3, 6 or 9: its top two bits). The
// harness fails when the result's palette breaks its rules (the fixed colours first, in their
// order and without the key colour, no colour twice, at most the count) or when a sample of its
// pixels is not the palette entry a search of the whole palette finds nearest.
#define main palshrink_main
#include "imagetool/palshrink.cpp"
#undef main

#include <unistd.h>

#include <algorithm>

#include "fuzz/harness.hpp"
#include "fuzz/reduction_checks.hpp"

namespace {

void check(const std::vector<uint8_t>& in, const std::string& out_path, int n, const Rgb& key, const std::vector<Rgb>& fixed) {
    const std::vector<FixedRgb> palette = fixed_colour_palette(in.data(), n, key, fixed);
    if (static_cast<int>(palette.size()) > n) fuzz::fail("harness: %zu palette entries of the %d asked", palette.size(), n);
    std::vector<FixedRgb> first;
    for (const Rgb& c : fixed)
        if (c != key && static_cast<int>(first.size()) < n) first.push_back(c);
    if (palette.size() < first.size() || !std::equal(first.begin(), first.end(), palette.begin()))
        fuzz::fail("harness: the palette does not start with the fixed colours");
    for (size_t k = 0; k < palette.size(); ++k) {
        if (palette[k] == key) fuzz::fail("harness: the key colour is palette entry %zu", k);
        for (size_t j = 0; j < k && k >= first.size(); ++j)
            if (palette[j] == palette[k]) fuzz::fail("harness: palette entries %zu and %zu are one colour", j, k);
    }
    // The palette as bytes for the search of the nearest entry.
    std::vector<uint8_t> entries;
    for (const FixedRgb& c : palette) entries.insert(entries.end(), {uint8_t(c[0]), uint8_t(c[1]), uint8_t(c[2])});
    std::vector<uint8_t> out;
    if (!read_input_head(out_path.c_str(), out, kRawRgbBytes + 1) || out.size() != kRawRgbBytes)
        fuzz::fail("harness: no whole result of a whole picture");
    // A sample of the pixels, a different one in each row.
    for (int i = 0; i < kImgPixels; i += 13) {
        const uint8_t* p = in.data() + 3 * i;
        const uint8_t* q = out.data() + 3 * i;
        const bool is_key = p[0] == key[0] && p[1] == key[1] && p[2] == key[2];
        Rgb want{p[0], p[1], p[2]};
        if (!is_key && !palette.empty()) want = palette[fuzz::nearest_entry(p, entries.data(), palette.size()).index];
        if (q[0] != want[0] || q[1] != want[1] || q[2] != want[2])
            fuzz::fail("harness: pixel %d %02x%02x%02x became %02x%02x%02x, not %02x%02x%02x", i, p[0], p[1], p[2], q[0], q[1],
                       q[2], want[0], want[1], want[2]);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const std::string in = fuzz::scratch_file("img_kiv_work"), out = fuzz::scratch_file("img_kiv_work~");
    fuzz::put_file(in, data + 1, size - 1);
    fuzz::put_file(out, nullptr, 0);
    const int n = 1 + (data[0] & 0x3F) * 4;
    std::vector<std::string> args = {"palshrink", "-q", "-b", "0", "-i", "img_kiv_work", "-o", "img_kiv_work~",
                                     "-p", std::to_string(n), "-u", "000000"};
    std::vector<Rgb> fixed;
    // Up to nine fixed colours, the third of them the key colour (which the palette leaves out).
    for (int i = 0; i < (data[0] >> 6) * 3; ++i) {
        const Rgb c = i == 2 ? Rgb{0, 0, 0} : Rgb{i * 28, 255 - i * 30, i * 7};
        char colour[8];
        std::snprintf(colour, sizeof colour, "%02X%02X%02X", c[0], c[1], c[2]);
        args.push_back("-c");
        args.push_back(colour);
        fixed.push_back(c);
    }
    fuzz::run_main(palshrink_main, args);
    // The picture is the file's first 196,608 bytes (a converter's line end may follow).
    if (size - 1 >= kRawRgbBytes)
        check(std::vector<uint8_t>(data + 1, data + 1 + kRawRgbBytes), out, n, Rgb{0, 0, 0}, fixed);
    else if (access(out.c_str(), F_OK) == 0)
        fuzz::fail("harness: a result of a picture of %zu bytes", size - 1);
    return 0;
}
