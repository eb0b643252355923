// imgcopy's SGI reader: the header, the run-length offset table and the rows of the part kept.
#include "converters/sgi_copy.hpp"

#include <sys/types.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// Carries the file, its size and the result, so that a failing step can record its reason and
// return false in one expression.
struct Reader {
    std::FILE* fp = nullptr;
    SgiCopy* out = nullptr;
    uint64_t size = 0;

    // The reason a read came short: the system's, or the end of the file.
    bool fail_read()
    {
        // A seek past the end sets no stream error, so it is reported as an unexpected end of
        // file.
        if (std::ferror(fp)) {
            out->system_error = true;
            return fail(std::strerror(errno ? errno : EIO));
        }
        return fail("unexpected end of file");
    }
    bool fail(const char* text)
    {
        // The first reason is kept; later ones do not replace it.
        if (out->error.empty()) out->error = text;
        return false;
    }
    bool seek(uint64_t offset)
    {
        if (offset > size || fseeko(fp, static_cast<off_t>(offset), SEEK_SET) != 0) return fail_read();
        return true;
    }
};

}  // namespace

// Returns false with the reason in out.error. A failure among the rows leaves the size and some
// planes already filled.
bool sgi_copy_read(std::FILE* fp, SgiCopy& out)
{
    Reader in;
    in.fp = fp;
    in.out = &out;
    if (fseeko(fp, 0, SEEK_END) != 0) return in.fail_read();
    in.size = static_cast<uint64_t>(ftello(fp));
    unsigned char head[512];
    if (!in.seek(0)) return false;
    if (std::fread(head, 1, sizeof head, fp) != sizeof head) return in.fail_read();
    // Header numbers are stored high byte first: bytes 1 and 218 give 474.
    if ((head[0] << 8 | head[1]) != 474) return in.fail("not an SGI image");
    if (head[2] > 1) return in.fail("unknown storage kind");
    if (head[3] != 1) return in.fail("only 8 bits a channel are supported");
    const bool rle = head[2] == 1;
    const int dimension = head[4] << 8 | head[5];
    const uint32_t width = head[6] << 8 | head[7];
    // Sizes the dimension does not cover are ignored, so a one-dimensional file has one row and
    // only dimension 3 has several channels.
    const uint32_t height = dimension == 1 ? 1 : head[8] << 8 | head[9];
    const uint32_t channels = dimension == 3 ? head[10] << 8 | head[11] : 1;
    if (dimension < 1 || dimension > 3 || channels == 0) return in.fail("unsupported SGI dimensions");
    // Grey pictures give all three channels; an alpha channel is dropped.
    const uint32_t used = channels >= 3 ? 3 : 1;

    std::vector<uint32_t> starts;  // run-length rows: file offset per channel and row
    if (rle) {
        // The table runs channel by channel, so reading height * used entries leaves out the
        // channels that are dropped.
        const size_t n = size_t(height) * used;
        std::vector<unsigned char> table(4 * n);
        if (!in.seek(512)) return false;
        if (n && std::fread(table.data(), 1, table.size(), fp) != table.size()) return in.fail_read();
        starts.resize(n);
        for (size_t k = 0; k < n; ++k) {
            const unsigned char* p = &table[4 * k];
            // Widened before the shift, since a byte of 128 or more shifted by 24 would overflow
            // int.
            starts[k] = uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
        }
    } else if (in.size < 512 + uint64_t(used) * height * width) {
        return in.fail_read();  // the planes it uses must all be there
    }

    // Stored row k of channel c into `row` (width bytes).
    std::vector<unsigned char> row(width);
    auto read_row = [&](uint32_t c, uint32_t k) {
        if (!rle) {
            if (!in.seek(512 + (uint64_t(c) * height + k) * width)) return false;
            return std::fread(row.data(), 1, width, fp) == width || in.fail_read();
        }
        // A row that ends early keeps zeros in the rest.
        std::fill(row.begin(), row.end(), 0);
        if (!in.seek(starts[size_t(c) * height + k])) return false;
        uint32_t x = 0;
        for (;;) {
            const int count = std::fgetc(fp);
            if (count == EOF) return in.fail_read();
            // The low seven bits are the length and the top bit the kind: 0x83 copies the next
            // three bytes, 0x03 repeats the next byte three times. Length 0 ends the row, and even
            // a full row needs it.
            const uint32_t n = count & 0x7F;
            if (n == 0) return true;
            // Checked before any write, so a run cannot pass the end of the row buffer.
            if (x + n > width) return in.fail("run-length row longer than the picture");
            if (count & 0x80) {
                if (std::fread(row.data() + x, 1, n, fp) != n) return in.fail_read();
            } else {
                const int value = std::fgetc(fp);
                if (value == EOF) return in.fail_read();
                std::memset(row.data() + x, value, n);
            }
            x += n;
        }
    };

    // The top rows are the last stored ones.
    out.width = std::min(width, kSgiCopySide);
    out.height = std::min(height, kSgiCopySide);
    // Rows are stored from the bottom up. If the picture is 40 rows too high, the lowest 40 are
    // skipped, and the planes keep the bottom-up order.
    const uint32_t first = height - out.height;
    for (uint32_t c = 0; c < 3; ++c) {
        out.planes[c].assign(size_t(out.width) * out.height, 0);
        for (uint32_t k = 0; k < out.height; ++k) {
            // A grey picture reads channel 0 again for each plane.
            if (!read_row(used == 3 ? c : 0, first + k)) return false;
            // The whole row is decoded first, then its left part is kept.
            std::copy_n(row.begin(), out.width, out.planes[c].begin() + size_t(k) * out.width);
        }
    }
    return true;
}
