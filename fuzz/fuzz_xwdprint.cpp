// xwdprint's filter on a page image as it reads it from standard input; the first byte of the
// input chooses the enlargement and the cut (the options of its command line), the rest is the
// page. A page printed must give the printer the stream its header, colours and rows make: the
// start, the colours' 8-bit components, the page's blocks of at most 6,293 rows with each row's
// first width bytes, the end.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/file_bytes.hpp"
#include "fuzz/harness.hpp"
#include "printers/xwdprint/xwd_stream.hpp"

namespace {

// The stream a page the filter took must give.
std::string stream_of(const uint8_t* page, size_t size, const Pr801Settings& s) {
    const fuzz::Bytes header{page, size};
    const uint32_t width = header.be32(16), height = header.be32(20), line = header.be32(48);
    const uint32_t colours = header.be32(76);
    size_t at = 100;
    while (at < size && page[at]) ++at;
    ++at;  // the window name's NUL
    std::string palette;
    if (colours > 0) at += 4;
    for (uint32_t n = 0; n < colours; ++n, at += n < colours ? 12 : 8) {
        if (at + 6 > size) fuzz::fail("xwdprint harness: a page printed without its colours");
        palette += {static_cast<char>(page[at + 1]), static_cast<char>(page[at + 3]), static_cast<char>(page[at + 5])};
    }
    char text[128];
    std::snprintf(text, sizeof text, "\x1b" "c1" "\x1c" "y,1,8,0,." "\x1c" "e,,." "\x1c" "q0,0,%u.", 3 * colours);
    std::string out = text + palette;
    std::snprintf(text, sizeof text, "\x1c" "v%d,,.", s.Gm_tbl);
    out += text;
    for (uint32_t row = 0; row < height; ++row, at += line) {
        if (row % 6293 == 0) {
            const uint32_t rows = height - row < 6293 ? height - row : 6293;
            std::snprintf(text, sizeof text, "\x1c" "i%u,%u,,%d/1,%d/1,.", width, rows, s.Xsize, s.Ysize);
            out += text;
        }
        if (at + line > size) fuzz::fail("xwdprint harness: a page printed without all its rows");
        out.append(reinterpret_cast<const char*>(page + at), width);
    }
    out += s.Cut ? "\x1b\\-" : "\n";
    return out + "\x1b" "c1";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    Pr801Settings settings;
    settings.Xsize = 1 + (data[0] & 3);
    settings.Ysize = 1 + ((data[0] >> 2) & 3);
    settings.Cut = (data[0] >> 4) & 1;
    FILE* in = fmemopen(const_cast<uint8_t*>(data + 1), size - 1, "rb");
    if (size == 1) in = std::fopen("/dev/null", "rb");
    char* written = nullptr;
    size_t written_size = 0;
    FILE* out = open_memstream(&written, &written_size);
    FILE* err = std::fopen("/dev/null", "wb");
    int status = 1;
    fuzz::returns([&] { status = xwdprint_run(in, out, err, settings); });
    std::fclose(in);
    std::fclose(out);
    std::fclose(err);
    const std::string stream(written, written_size);
    std::free(written);
    if (status == 0 && stream != stream_of(data + 1, size - 1, settings))
        fuzz::fail("xwdprint harness: the stream is not the one the page makes");
    return 0;
}
