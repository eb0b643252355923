// imgtoraw's own TIFF parser: the program run on the input with an output in the scratch
// directory, its picture buffer fresh for each run as in a new process. Its output is held against
// libtiff's RGBA reading of the file where that succeeds (outside the sparse mode, where the file
// runs on into a hole): the picture's top-left 256 x 256, black beyond it; and a failed run
// leaves no output. A tag that holds one value read from an entry of another count is left out of
// the comparison: the reader takes its first value, where libtiff passes the entry over.
#define main imgtoraw_main
#include "converters/imgtoraw.cpp"
#undef main


#include "fuzz/file_bytes.hpp"
#include "fuzz/harness.hpp"
#include "fuzz/picture_reference.hpp"

namespace {

// Whether every entry of the first directory of a tag the reader takes one value of has one value.
KIV_UNCHECKED bool single_values_have_one(const uint8_t* data, size_t size) {
    if (size < 8 || (data[0] != 'I' && data[0] != 'M')) return true;
    const bool little = data[0] == 'I';
    const fuzz::Bytes in{data, size};
    auto u16 = [&](size_t at) { return little ? in.le16(at) : in.be16(at); };
    auto u32 = [&](size_t at) { return little ? in.le32(at) : in.be32(at); };
    const uint32_t ifd = u32(4);
    if (ifd > size || size - ifd < 2) return true;
    const size_t n = u16(ifd);
    for (size_t k = 0; k < n && ifd + 2 + 12 * (k + 1) <= size; ++k) {
        const size_t at = ifd + 2 + 12 * k;
        switch (u16(at)) {
        case TAG_WIDTH: case TAG_LENGTH: case TAG_COMPRESSION: case TAG_PHOTOMETRIC: case TAG_SAMPLES:
        case TAG_ROWS_PER_STRIP: case TAG_PLANAR:
            if (u32(at + 4) != 1) return false;
            break;
        default: break;
        }
    }
    return true;
}

KIV_UNCHECKED void check(const std::string& in, const std::string& out, int status, bool returned, bool comparable) {
    bool written = false;
    const std::string text = fuzz::file_text(out, &written);
    const unsigned char* got = reinterpret_cast<const unsigned char*>(text.data());
    const bool done = returned && status == 0;
    if (done != written || (written && text.size() != kRawSize))
        fuzz::fail("imgtoraw harness: status %d and an output of %zu bytes%s", status, text.size(), written ? "" : " (none)");
    if (!done || !comparable) return;
    const fuzz::TiffColours t = fuzz::tiff_colours(in);
    if (!t.opened) return;  // nothing to hold it against
    // Without a photometric interpretation the picture is black.
    const uint32_t w = t.photometric ? std::min<uint32_t>(t.width, kSide) : 0;
    const uint32_t h = t.photometric ? std::min<uint32_t>(t.height, kSide) : 0;
    for (uint32_t y = 0; y < kSide; ++y)
        for (uint32_t x = 0; x < kSide; ++x) {
            const unsigned char* p = &got[3 * (size_t(y) * kSide + x)];
            if (x >= w || y >= h || !t.known) {
                if ((x >= w || y >= h) && (p[0] || p[1] || p[2]))
                    fuzz::fail("imgtoraw harness: pixel (%u, %u) outside the %u x %u picture is not black", x, y, w, h);
                continue;
            }
            const uint8_t* want = &t.rgb[3 * (size_t(y) * t.width + x)];
            for (int k = 0; k < 3; ++k)
                if (p[k] != want[k])
                    fuzz::fail("imgtoraw harness: pixel (%u, %u) is %d %d %d, not %d %d %d", x, y, p[0], p[1], p[2], want[0],
                               want[1], want[2]);
        }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string in = fuzz::scratch_file("in.tif"), out = fuzz::scratch_file("out.rgb");
    fuzz::put_picture(in, data, size);
    fuzz::put_file(out, nullptr, 0);
    rgb_data.assign(kRawSize, 0);
    tiffname = "";
    int status = 1;
    // Its messages kept: a colour map it refuses names its size.
    static const std::string said = fuzz::scratch_file("stderr");
    const bool returned = fuzz::run_main(imgtoraw_main, {"imgtoraw", in, out}, "/dev/null", "/dev/null", &status, said);
    if (fuzz::sparse_mode()) return 0;
    check(in, out, status, returned, single_values_have_one(data, size));
    int n = 0;
    if (std::sscanf(fuzz::file_text(said).c_str(), "color data %d", &n) == 1 && n <= 256)
        fuzz::fail("imgtoraw harness: a colour map of %d colours refused", n);
    return 0;
}
