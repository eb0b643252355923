// Reading of the XWD page image and writing of the pr801 command stream.
#include "printers/xwdprint/xwd_stream.hpp"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

Pr801Settings parameter(int argc, const char* const* argv) {
    Pr801Settings s;
    auto size = [](const char* digits) {
        long v = std::strtol(digits, nullptr, 10);
        return v >= 1 && v <= 9 ? static_cast<int>(v) : 1;
    };
    for (int i = argc - 1; i >= 1; --i) {
        const char* a = argv[i];
        if (a[0] != '-') continue;
        if (!std::strcmp(a, "-bc")) s.Gm_tbl = 0;
        else if (!std::strcmp(a, "-bcr")) s.Gm_tbl = 1;
        else if (!std::strcmp(a, "-bn")) s.Gm_tbl = 2;
        else if (!std::strcmp(a, "-bi")) s.Gm_tbl = 3;
        else if (!std::strcmp(a, "-btv")) s.Gm_tbl = 4;
        else if (!std::strcmp(a, "-bcut")) s.Cut = 0;
        else if (!std::strcmp(a, "-bCut")) s.Cut = 1;
        else if (!std::strncmp(a, "-bx", 3)) s.Xsize = size(a + 3);
        else if (!std::strncmp(a, "-by", 3)) s.Ysize = size(a + 3);
    }
    return s;
}

namespace {

constexpr int kMaxBlockRows = 6293;   // image rows per FS i block
constexpr uint32_t kMaxLine = 1u << 20;  // no page line is longer than this

// The system's report for a failed read: the text, a colon and the cause.
int fail(FILE* in, FILE* err, const std::string& text) {
    const char* cause = std::ferror(in) ? std::strerror(errno) : "unexpected end of input";
    std::fprintf(err, "%s: %s\n", text.c_str(), cause);
    return 1;
}

int bad_header(FILE* err, const char* what) {
    std::fprintf(err, "stdin header: %s\n", what);
    return 1;
}

bool read_exact(FILE* in, uint8_t* buf, size_t n) { return std::fread(buf, 1, n, in) == n; }

}  // namespace

int xwdprint_run(FILE* in, FILE* out, FILE* err, const Pr801Settings& s) {
    // xwd_data_set: the header words, then the window name up to its NUL.
    uint8_t head[100];
    if (!read_exact(in, head, sizeof head)) return fail(in, err, "stdin int data");
    uint32_t word[25];
    for (int i = 0; i < 25; ++i)
        word[i] = uint32_t{head[4 * i]} << 24 | uint32_t{head[4 * i + 1]} << 16 |
                  uint32_t{head[4 * i + 2]} << 8 | head[4 * i + 3];
    const uint32_t width = word[4], height = word[5], bytes_per_line = word[12];
    const uint32_t ncolors = word[19];
    // Pixels are sent as bytes: only one byte a pixel is a page this filter can print.
    if (word[2] != 2 || word[3] != 8 || word[11] != 8)
        return bad_header(err, "not an 8-bit ZPixmap image");
    if (width == 0 || bytes_per_line < width || bytes_per_line > kMaxLine)
        return bad_header(err, "width or bytes per line out of range");
    if (ncolors > 256) return bad_header(err, "more than 256 colours");
    if (word[0] < 100) return bad_header(err, "header size out of range");
    // An endless input without a NUL has no window name: it is refused at the longest line.
    for (uint32_t length = 0;; ++length) {
        int c = std::fgetc(in);
        if (c == EOF) return fail(in, err, "stdin window name");
        if (c == 0) break;
        if (length == kMaxLine) return bad_header(err, "window name out of range");
    }

    // color_data_set: 12-byte entries read as pixel, components, flags and pad.
    std::vector<uint8_t> palette;
    if (ncolors > 0) {
        uint8_t b[6];
        if (!read_exact(in, b, 4)) return fail(in, err, "stdin color data header start");
        for (uint32_t n = 0; n < ncolors; ++n) {
            if (!read_exact(in, b, 6)) return fail(in, err, "stdin color data " + std::to_string(n));
            palette.push_back(b[1]);
            palette.push_back(b[3]);
            palette.push_back(b[5]);
            if (n + 1 < ncolors) {
                if (!read_exact(in, b, 6))
                    return fail(in, err, "stdin color data header " + std::to_string(n));
            } else if (!read_exact(in, b, 2)) {
                return fail(in, err, "stdin color data header end");
            }
        }
    }

    // xwd_data_pr801 and color_data_pr801.
    std::fprintf(out, "\x1b" "c1" "\x1c" "y,1,8,0,." "\x1c" "e,,." "\x1c" "q0,0,%u.",
                 3 * ncolors);
    std::fwrite(palette.data(), 1, palette.size(), out);
    std::fprintf(out, "\x1c" "v%d,,.", s.Gm_tbl);

    // image_data_pr801: blocks of at most 6293 rows.
    std::vector<uint8_t> line(bytes_per_line);
    for (uint32_t left = height; left > 0;) {
        const uint32_t rows = left < kMaxBlockRows ? left : kMaxBlockRows;
        std::fprintf(out, "\x1c" "i%u,%u,,%d/1,%d/1,.", width, rows, s.Xsize, s.Ysize);
        for (uint32_t r = 0; r < rows; ++r) {
            if (!read_exact(in, line.data(), bytes_per_line)) {
                std::fflush(out);
                return fail(in, err, "stdin image data");
            }
            std::fwrite(line.data(), 1, width, out);
        }
        left -= rows;
    }

    // end_data_pr801.
    if (s.Cut) std::fputs("\x1b\\-", out);
    else std::fputc('\n', out);
    std::fputs("\x1b" "c1", out);
    if (std::fflush(out) != 0) {
        std::fprintf(err, "stdout: %s\n", std::strerror(errno));
        return 1;
    }
    return 0;
}
