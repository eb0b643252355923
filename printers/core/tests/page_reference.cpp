// Reference job files, the page image parser and the reference pixels of the character sheets.
#include "page_reference.hpp"

#include <cstring>
#include <random>

namespace {

// Builds the job bytes a printer program reads and takes apart the page it writes, so that tests
// can compare the two without the print core. TestJob::bytes puts the fields at fixed offsets,
// high byte first; parse_page reads the header in the same byte order and sets valid once the
// lengths agree. From the same TestJob, reference_pixel works out what a page pixel must be.
void put16(std::string& s, size_t at, int v) {
    s[at] = static_cast<char>((v >> 8) & 0xFF);
    s[at + 1] = static_cast<char>(v & 0xFF);
}

void put32(std::string& s, size_t at, int32_t v) {
    for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
}

uint32_t get32(const std::string& s, size_t at) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = v << 8 | static_cast<uint8_t>(s[at + i]);
    return v;
}

}  // namespace

std::string TestJob::bytes() const {
    std::string s(660, '\0');
    s[0] = static_cast<char>(title);
    s[15] = static_cast<char>(bitmode);
    // No terminator is copied: the zeros already in s end the name, unless it fills its field.
    std::memcpy(s.data() + 16, col_name.c_str(), col_name.size());
    std::memcpy(s.data() + 116, chr_name.c_str(), chr_name.size());
    put16(s, 616, first);
    put16(s, 618, last);
    put32(s, 624, half);
    put32(s, 628, quarter);
    s.append(reinterpret_cast<const char*>(colours), sizeof colours);
    s.append(reinterpret_cast<const char*>(chars), sizeof chars);
    return s;
}

TestJob random_job(unsigned seed) {
    TestJob job;
    std::mt19937 rng(seed);
    for (auto& c : job.colours) {
        for (int k = 0; k < 3; ++k) c[k] = static_cast<uint8_t>(rng() % 32);
        c[4] = static_cast<uint8_t>(rng());
        c[5] = static_cast<uint8_t>(rng());
    }
    for (auto& ch : job.chars)
        for (auto& p : ch) p = static_cast<uint8_t>(rng());
    return job;
}

Page parse_page(const std::string& b) {
    Page p;
    if (b.size() < 100) return p;
    p.header_size = get32(b, 0);
    p.width = get32(b, 16);
    p.height = get32(b, 20);
    p.ncolors = get32(b, 76);
    p.window_height = get32(b, 84);
    // 101 is the 100 fixed bytes plus the zero that ends even an empty name.
    if (p.header_size < 101 || b.size() < p.header_size + 3072) return p;
    p.name = std::string(b.data() + 100);
    p.colours.assign(b.begin() + p.header_size, b.begin() + p.header_size + 3072);
    size_t off = p.header_size + 3072;
    // A file one byte too long or too short stays invalid.
    if (b.size() != off + static_cast<size_t>(p.width) * p.height) return p;
    p.pixels.assign(b.begin() + static_cast<long>(off), b.end());
    p.valid = true;
    return p;
}

uint8_t reference_pixel(const TestJob& job, int n, int m, int px, int py) {
    static const uint8_t colour_mask[3] = {0x03, 0x0F, 0xFF};
    static const uint8_t palette_mask[3] = {0x1C, 0x70, 0x00};
    const uint8_t* ch = job.chars[n];
    // With m = 8, pixel (20, 9) comes from row 1, column 2, which is byte 10. In mode 1 a 0x2E
    // there and 0x35 in byte 0 give 0x0E | 0x30 = 0x3E.
    uint8_t pixel = ch[(py / m) * 8 + px / m];
    return static_cast<uint8_t>((pixel & colour_mask[job.bitmode]) |
                                (ch[0] & palette_mask[job.bitmode]));
}
