// The XWD page image's bytes: header, colour table, title texts and the checked page writes.
#include "printers/core/xwd_page.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "editor/files/byte_stream.hpp"

namespace {

// The order must match the `cells` array in build_page_colours, which pairs both by index. k must
// be 0 to 7, as it is not checked here.
PageColour fixed_colour(int k) {
    // fore, back, col_r, col_g, col_b, col_c, col_m, col_y
    static const PageColour table[8] = {
        {0, 0, 0},           {0xFFFF, 0xFFFF, 0xFFFF}, {0xFFFF, 0, 0}, {0, 0xFFFF, 0},
        {0, 0, 0xFFFF},      {0, 0xFFFF, 0xFFFF},      {0xFFFF, 0, 0xFFFF},
        {0xFFFF, 0xFFFF, 0},
    };
    return table[k];
}

// Multiplying by 257 repeats the 8-bit value in both bytes, so 0x80 becomes 0x8080 and 255 reaches
// the full 65535. The last three of the colour's six bytes are not read.
PageColour job_colour(const uint8_t* c) {
    auto v = [](int x) { return static_cast<uint16_t>(job_component8(x) * 257); };
    return {v(c[0]), v(c[1]), v(c[2])};
}

}  // namespace

// The 25 words make up the 100 bytes of kXwdHeaderSize. The size in the first word also counts the
// name and one ending byte, but neither is in the result, so they have to be written between this
// header and the colour table for a reader to find the table. With 8 bits per pixel, the width and
// the bytes per line are both 1280.
std::vector<uint8_t> xwd_header_bytes(const std::string& name, uint32_t height) {
    const uint32_t words[25] = {
        static_cast<uint32_t>(kXwdHeaderSize + name.size() + 1),  // header_size
        7,                                                        // file_version
        2,                                                        // ZPixmap
        8,                                                        // pixmap_depth
        1280,                                                     // pixmap_width
        height,                                                   // pixmap_height
        0,                                                        // xoffset
        1,                                                        // byte_order MSB first
        32,                                                       // bitmap_unit
        1,                                                        // bitmap_bit_order MSB first
        32,                                                       // bitmap_pad
        8,                                                        // bits_per_pixel
        1280,                                                     // bytes_per_line
        3,                                                        // PseudoColor
        0, 0, 0,                                                  // masks
        8,                                                        // bits_per_rgb
        256,                                                      // colormap_entries
        256,                                                      // ncolors
        1280,                                                     // window_width
        height,                                                   // window_height
        0, 0, 0,                                                  // window x, y, border
    };
    ByteWriter out;
    for (uint32_t w : words) out.u32(w);
    return out.out;
}

PageColours build_page_colours(int mode, int half, int quarter, const uint8_t (*job)[6],
                               const PageColours& fixed) {
    // The copy carries over the pixel numbers of the fixed cells; the entries themselves are
    // cleared and rebuilt below.
    PageColours pc = fixed;
    // A half or quarter outside the job's 256 colours takes the first.
    if (half < 0 || half > 1) half = 0;
    if (quarter < 0 || quarter > 3) quarter = 0;
    for (auto& e : pc.entry) e = PageColour{};
    const unsigned long cells[8] = {pc.fore,  pc.back,  pc.col_r, pc.col_g,
                                    pc.col_b, pc.col_c, pc.col_m, pc.col_y};
    // Fixed colours go in before the job colours, so a job colour wins where the two overlap. The
    // mask keeps the index inside the 256 entries, and if two cells share a number the later one
    // in the list stays.
    for (int k = 0; k < 8; ++k) pc.entry[cells[k] & 0xFF] = fixed_colour(k);
    if (mode == 0) {
        // Eight blocks of 32 cover the job's colours: half 1 with quarter 3 starts at 224 and ends
        // at 255, so the limits set above keep the read inside `job`.
        int s = 32 * (4 * half + quarter);
        for (int i = 0; i < 32; ++i) pc.entry[i] = job_colour(job[s + i]);
    } else if (mode == 1) {
        // The quarter plays no part here. Entries 128 to 255 keep the fixed colours and black.
        int s = 128 * half;
        for (int i = 0; i < 128; ++i) pc.entry[i] = job_colour(job[s + i]);
    } else {
        // Any mode other than 0 and 1 ends up here. Job colours fill the whole table and overwrite
        // the fixed colours, so the cells have to be pointed at job colours instead.
        for (int i = 0; i < 256; ++i) pc.entry[i] = job_colour(job[i]);
        unsigned long f = 0, b = 0;
        int darkest = 8 * (job[0][0] + job[0][1] + job[0][2]);
        int brightest = darkest;
        for (int i = 0; i < 256; ++i) {
            int sum = job_component8(job[i][0]) + job_component8(job[i][1]) +
                      job_component8(job[i][2]);
            // Both comparisons are strict, so of equal sums the lowest index is kept.
            if (sum < darkest) {
                f = static_cast<unsigned long>(i);
                darkest = sum;
            }
            if (sum > brightest) {
                b = static_cast<unsigned long>(i);
                brightest = sum;
            }
        }
        pc.fore = f;
        pc.back = b;
        // No entry is left for pure red, green and the rest, so these six share the darkest colour
        // with `fore`.
        pc.col_r = pc.col_g = pc.col_b = pc.col_c = pc.col_m = pc.col_y = f;
    }
    return pc;
}

// Each entry takes 4 + 3 * 2 + 1 + 1 = 12 bytes, which is kXwdColourEntry, and its pixel number
// equals its position.
std::vector<uint8_t> colour_table_bytes(const PageColours& colours) {
    ByteWriter out;
    out.reserve(256 * kXwdColourEntry);
    for (int i = 0; i < 256; ++i) {
        out.u32(static_cast<uint32_t>(i));
        out.u16(colours.entry[i].red);
        out.u16(colours.entry[i].green);
        out.u16(colours.entry[i].blue);
        out.u8(7);  // red, green and blue valid
        out.u8(0);
    }
    return out.out;
}

// Reads fixed columns of the ctime layout: weekday at 0, month at 4, day at 8, hours and minutes
// at 11, year at 20. The text must hold at least 24 characters, as its length is not checked.
std::string date_text(const char* t) {
    static const char* months[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Stays 0 when no month name matches, and the date then shows month "00".
    int month = 0;
    for (int i = 0; i < 12; ++i)
        if (std::strncmp(t + 4, months[i], 3) == 0) month = i + 1;
    std::string s(t + 20, 4);
    s += '-';
    s += static_cast<char>('0' + month / 10);
    s += static_cast<char>('0' + month % 10);
    s += '-';
    s.append(t + 8, 2);
    s += " (";
    s.append(t, 3);
    s += ")   ";
    s.append(t + 11, 5);
    return s;
}

// A mode outside 0 to 2 gives an empty text, not a null pointer.
const char* bitmode_text(int mode) {
    static const char* t[3] = {"2bitmode", "4bitmode", "8bitmode"};
    return mode >= 0 && mode <= 2 ? t[mode] : "";
}

const char* charsize_text(int size) { return size == 1 ? "16*16" : "8*8"; }

const char* sizepair_text(int pair) {
    static const char* t[6] = {"( 8*8-16*16 )",   "( 8*8-32*32 )",   "( 8*8-64*64 )",
                               "( 16*16-32*32 )", "( 16*16-64*64 )", "( 32*32-64*64)"};
    return pair >= 0 && pair <= 5 ? t[pair] : "";
}

// The mask keeps the index within the table for any int, and hex_digits relies on it to pick out
// the low four bits.
const char* number_text(int digit) {
    static const char* t[16] = {"0", "1", "2", "3", "4", "5", "6", "7",
                                "8", "9", "A", "B", "C", "D", "E", "F"};
    return t[digit & 15];
}

// Works from the highest digit down: 0x3FF with 3 digits is shifted by 8, 4 and 0 and gives "3FF".
// Higher digits of the value are dropped, and a count of 0 gives an empty text. With a 32-bit
// unsigned the count must not exceed 8, since a shift by the full width is undefined.
std::string hex_digits(unsigned value, int digits) {
    std::string s;
    for (int i = digits - 1; i >= 0; --i) s += number_text(static_cast<int>(value >> (4 * i)));
    return s;
}

std::string colour_range_text(int mode, int half) {
    if (mode == 2) return "( 00 - FF )";
    if (half == 0) return mode == 0 ? "( 00 - 1F )" : "( 00 - 7F )";
    return mode == 0 ? "( 80 - 9F )" : "( 80 - FF )";
}

// A failure is remembered in ok_, so later calls write nothing and return false until begin()
// resets it. A size of 0 makes no system call and returns the current state.
bool PageFile::write_bytes(const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    while (ok_ && size > 0) {
        ssize_t n = ::write(fd_, p, size);
        // An interrupted call has written nothing and is repeated. This test has to come before
        // the next one, which would count it as a failure.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok_ = false;
            break;
        }
        // write may accept fewer bytes than asked, so the loop goes on with the remainder.
        p += n;
        size -= static_cast<size_t>(n);
    }
    return ok_;
}

bool PageFile::write_rows(const uint8_t* data, int rows, int width, int stride) {
    // Rows without gaps go out as one block; otherwise each row is written by itself and the
    // stride - width bytes after it are skipped. Widening to size_t before multiplying avoids int
    // overflow on large pages.
    if (stride == width) {
        if (!write_bytes(data, static_cast<size_t>(rows) * static_cast<size_t>(width))) return false;
    } else {
        for (int r = 0; r < rows; ++r)
            if (!write_bytes(data + static_cast<size_t>(r) * static_cast<size_t>(stride),
                             static_cast<size_t>(width)))
                return false;
    }
    // Reached when every row is written. After a failure partway, rows_ leaves out this whole
    // call, although some of its bytes may already be in the file.
    rows_ += static_cast<uint32_t>(rows);
    return true;
}
