// imgtoraw: turns an uncompressed RGB or 8-bit palette TIFF into the 256x256 raw RGB
// work image (the picture at the top-left, cut at 256 pixels, black elsewhere).
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/replace_file.hpp"
#include "common/whole_input.hpp"
#include "converters/out_file.hpp"

namespace {

constexpr int kSide = 256;
constexpr size_t kRawSize = 3 * kSide * kSide;

enum : uint16_t {
    TAG_WIDTH = 256,
    TAG_LENGTH = 257,
    TAG_BITS = 258,
    TAG_COMPRESSION = 259,
    TAG_PHOTOMETRIC = 262,
    TAG_STRIP_OFFSETS = 273,
    TAG_SAMPLES = 277,
    TAG_ROWS_PER_STRIP = 278,
    TAG_PLANAR = 284,
    TAG_COLOR_MAP = 320,
};

enum : uint16_t { TYPE_BYTE = 1, TYPE_SHORT = 3, TYPE_LONG = 4 };

const char* tiffname = "";
std::vector<unsigned char> rgb_data(kRawSize, 0);  // the output picture

[[noreturn]] void fail_message(const std::string& text)
{
    std::fprintf(stderr, "%s: %s\n", tiffname, text.c_str());
    std::exit(1);
}

// A read that did not come: the system's message, or the end of the file.
[[noreturn]] void fail_read(int err)
{
    if (err) {
        errno = err;
        std::perror(tiffname);
    } else {
        std::fprintf(stderr, "%s: unexpected end of file\n", tiffname);
    }
    std::exit(1);
}

struct Entry {
    uint16_t tag = 0, type = 0;
    uint32_t count = 0;
    unsigned char value[4] = {0, 0, 0, 0};
};

class Tiff {
public:
    explicit Tiff(std::FILE* fp) : fp_(fp)
    {
        if (fseeko(fp_, 0, SEEK_END) != 0) fail_read(errno);
        const off_t end = ftello(fp_);
        if (end < 0) fail_read(errno);
        size_ = static_cast<uint64_t>(end);
    }

    // Every read is checked against the file's size before it is made.
    void read_at(uint64_t offset, void* buf, size_t n)
    {
        if (offset > size_ || n > size_ - offset) fail_read(0);
        if (fseeko(fp_, static_cast<off_t>(offset), SEEK_SET) != 0) fail_read(errno);
        if (std::fread(buf, 1, n, fp_) != n) fail_read(std::ferror(fp_) ? errno : 0);
    }

    void set_order(bool little) { little_ = little; }
    uint16_t u16(const unsigned char* p) const { return little_ ? p[0] | p[1] << 8 : p[0] << 8 | p[1]; }
    uint32_t u32(const unsigned char* p) const
    {
        return little_ ? uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24
                       : uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
    }

    // An entry's values must be of a numeric type and all in the file, however few are read.
    size_t check(const Entry& e)
    {
        size_t width;
        switch (e.type) {
        case TYPE_BYTE: width = 1; break;
        case TYPE_SHORT: width = 2; break;
        case TYPE_LONG: width = 4; break;
        default: fail_message("tag " + std::to_string(e.tag) + " has an unsupported type");
        }
        const uint64_t bytes = uint64_t(e.count) * width;
        if (bytes > size_) fail_read(0);
        if (bytes > 4 && (u32(e.value) > size_ || bytes > size_ - u32(e.value))) fail_read(0);
        return width;
    }

    // The first `most` values of a numeric entry, in the value field or at the offset it holds:
    // a count as large as the file costs no more than the values used.
    std::vector<uint32_t> values(const Entry& e, uint32_t most = UINT32_MAX)
    {
        const size_t width = check(e);
        const uint32_t n = std::min(e.count, most);
        std::vector<unsigned char> raw(size_t(n) * width);
        if (uint64_t(e.count) * width <= 4)
            std::copy(e.value, e.value + raw.size(), raw.begin());
        else
            read_at(u32(e.value), raw.data(), raw.size());
        std::vector<uint32_t> out(n);
        for (uint32_t k = 0; k < n; ++k) {
            const unsigned char* p = raw.data() + k * width;
            out[k] = width == 1 ? p[0] : width == 2 ? u16(p) : u32(p);
        }
        return out;
    }

private:
    std::FILE* fp_;
    uint64_t size_ = 0;
    bool little_ = false;
};

const Entry* find(const std::vector<Entry>& dir, uint16_t tag)
{
    for (const Entry& e : dir)
        if (e.tag == tag) return &e;
    return nullptr;
}

uint32_t single(Tiff& tif, const std::vector<Entry>& dir, uint16_t tag, uint32_t fallback)
{
    const Entry* e = find(dir, tag);
    if (!e) return fallback;
    const std::vector<uint32_t> v = tif.values(*e, 1);
    if (v.empty()) fail_message("tag " + std::to_string(tag) + " has no value");
    return v[0];
}

struct Layout {
    uint32_t width = 0, height = 0, rows_per_strip = 0;
    std::vector<uint32_t> strips;
};

// The picture's size and strips, with what both readers refuse.
Layout layout(Tiff& tif, const std::vector<Entry>& dir, uint32_t samples)
{
    Layout lay;
    lay.width = single(tif, dir, TAG_WIDTH, 0);
    lay.height = single(tif, dir, TAG_LENGTH, 0);
    if (lay.width == 0 || lay.height == 0) fail_message("TIFF without its picture size");
    if (single(tif, dir, TAG_COMPRESSION, 1) != 1) fail_message("compressed TIFF is not supported");
    if (samples > 1 && single(tif, dir, TAG_PLANAR, 1) != 1) fail_message("TIFF with separate planes is not supported");
    const Entry* bits = find(dir, TAG_BITS);
    const std::vector<uint32_t> depth = bits ? tif.values(*bits, samples) : std::vector<uint32_t>{1};
    if (depth.size() < samples) fail_message("TIFF without the depth of every sample");
    for (uint32_t k = 0; k < samples; ++k)
        if (depth[k] != 8) fail_message("only 8 bits a sample are supported");
    const Entry* offsets = find(dir, TAG_STRIP_OFFSETS);
    if (!offsets) fail_message("TIFF without strips is not supported");
    tif.check(*offsets);
    lay.rows_per_strip = single(tif, dir, TAG_ROWS_PER_STRIP, lay.height);
    if (lay.rows_per_strip == 0) fail_message("TIFF with 0 rows a strip");
    const uint64_t rows = std::min<uint32_t>(lay.height, kSide);
    const uint64_t needed = (rows + lay.rows_per_strip - 1) / lay.rows_per_strip;
    if (offsets->count < needed) fail_message("TIFF with fewer strips than rows");
    lay.strips = tif.values(*offsets, static_cast<uint32_t>(needed));
    return lay;
}

// Reads the first min(width, 256) pixels of each of the first 256 rows, each `samples` bytes.
template <typename Store>
void read_rows(Tiff& tif, const Layout& lay, uint32_t samples, Store store)
{
    const uint64_t rowbytes = uint64_t(lay.width) * samples;
    const uint32_t cols = std::min<uint32_t>(lay.width, kSide);
    std::vector<unsigned char> row(size_t(cols) * samples);
    for (uint32_t y = 0; y < std::min<uint32_t>(lay.height, kSide); ++y) {
        const uint64_t offset = lay.strips[y / lay.rows_per_strip] + uint64_t(y % lay.rows_per_strip) * rowbytes;
        tif.read_at(offset, row.data(), row.size());
        for (uint32_t x = 0; x < cols; ++x) store(x, y, &row[size_t(x) * samples]);
    }
}

void read_full(Tiff& tif, const std::vector<Entry>& dir)
{
    if (single(tif, dir, TAG_SAMPLES, 1) != 3) fail_message("only RGB TIFF of 3 samples a pixel is supported");
    const Layout lay = layout(tif, dir, 3);
    read_rows(tif, lay, 3, [](uint32_t x, uint32_t y, const unsigned char* px) {
        unsigned char* out = &rgb_data[3 * (size_t(y) * kSide + x)];
        out[0] = px[0], out[1] = px[1], out[2] = px[2];
    });
}

void read_palette(Tiff& tif, const std::vector<Entry>& dir)
{
    if (single(tif, dir, TAG_SAMPLES, 1) != 1) fail_message("palette TIFF of more than one sample a pixel");
    const Entry* map = find(dir, TAG_COLOR_MAP);
    if (!map) fail_message("palette TIFF without its colour map");
    const uint32_t n = map->count / 3;
    if (n > 256) {
        std::fprintf(stderr, "color data %d\n", static_cast<int>(n));
        std::exit(1);
    }
    if (map->type != TYPE_SHORT) fail_message("colour map of an unsupported type");
    const Layout lay = layout(tif, dir, 1);
    const std::vector<uint32_t> values = tif.values(*map);
    // A map stored as 16-bit values holds the colour in its high byte; one of 0-255 is used as it is.
    bool wide = false;
    for (uint32_t k = 0; k < 3 * n; ++k) wide = wide || values[k] > 255;
    unsigned char colour[256][3] = {};
    for (uint32_t k = 0; k < n; ++k)
        for (int c = 0; c < 3; ++c) {
            const uint32_t v = values[c * n + k];
            colour[k][c] = static_cast<unsigned char>(wide ? v >> 8 : v);
        }
    read_rows(tif, lay, 1, [&colour](uint32_t x, uint32_t y, const unsigned char* px) {
        unsigned char* out = &rgb_data[3 * (size_t(y) * kSide + x)];
        out[0] = colour[px[0]][0], out[1] = colour[px[0]][1], out[2] = colour[px[0]][2];
    });
}

}  // namespace

int main(int argc, char** argv)
{
    // A TERM, INT or HUP that ends the run takes the temporary of an output in progress with it.
    discard_replacements_on_termination();
    if (argc != 3) {
        std::fprintf(stderr, "%s <TIFF FILE> <RGB FILE>\n", argv[0]);
        return 1;
    }
    tiffname = argv[1];
    std::FILE* fp = fopen_input_or_say(tiffname);
    if (!fp) return 1;
    Tiff tif(fp);
    unsigned char head[8];
    tif.read_at(0, head, sizeof head);
    if (head[0] == 'I' && head[1] == 'I')
        tif.set_order(true);
    else if (!(head[0] == 'M' && head[1] == 'M'))
        fail_message("not a TIFF file");
    if (tif.u16(head + 2) != 42) fail_message("not a TIFF file");
    const uint32_t ifd = tif.u32(head + 4);
    unsigned char word[2];
    tif.read_at(ifd, word, 2);
    const uint16_t nde = tif.u16(word);
    std::vector<unsigned char> raw(size_t(nde) * 12);
    tif.read_at(uint64_t(ifd) + 2, raw.data(), raw.size());
    std::vector<Entry> dir(nde);
    for (size_t k = 0; k < nde; ++k) {
        const unsigned char* p = &raw[12 * k];
        dir[k].tag = tif.u16(p);
        dir[k].type = tif.u16(p + 2);
        dir[k].count = tif.u32(p + 4);
        std::copy(p + 8, p + 12, dir[k].value);
    }

    // Without a photometric tag nothing is read and the picture stays black.
    if (find(dir, TAG_PHOTOMETRIC)) {
        const uint32_t photometric = single(tif, dir, TAG_PHOTOMETRIC, 0);
        if (photometric == 3)
            read_palette(tif, dir);
        else if (photometric == 2)
            read_full(tif, dir);
        else
            fail_message("photometric interpretation " + std::to_string(photometric) + " is not supported");
    }
    std::fclose(fp);

    OutFile out;
    if (!out.open(argv[2]) || !out.write(rgb_data.data(), rgb_data.size()) || !out.commit()) {
        out.say_failure("imgtoraw");
        return 1;
    }
    return 0;
}
