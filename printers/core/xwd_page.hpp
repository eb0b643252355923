// The XWD page image: its header, its colour table built from the job's colours, the title and
// date texts, and the page file that grows band by band with every write checked and counted.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

constexpr int kXwdHeaderSize = 100;
constexpr int kXwdColourEntry = 12;

// The 100-byte header for a page of `height` rows under the window name `name`.
std::vector<uint8_t> xwd_header_bytes(const std::string& name, uint32_t height);

// A page colour of 16-bit intensities.
struct PageColour {
    uint16_t red = 0, green = 0, blue = 0;
    bool operator==(const PageColour&) const = default;
};

// A job colour component (0-31) as an 8-bit value: 31 gives 255, else 8 times.
inline int job_component8(int v) { return v == 31 ? 255 : 8 * v; }

// The page's 256 colours and where its fixed cells stand.
struct PageColours {
    PageColour entry[256];
    unsigned long fore = 255, back = 254, col_r = 253, col_g = 252, col_b = 251, col_c = 250,
                  col_m = 249, col_y = 248;
};

// The table of colour mode 0, 1 or 2 from the job colours `job` (6 bytes each), the colour half
// and quarter; `fixed` gives the current pixel values of the fixed cells, which mode 2 moves.
PageColours build_page_colours(int mode, int half, int quarter, const uint8_t (*job)[6],
                               const PageColours& fixed);
// The 3072-byte colour table of the file.
std::vector<uint8_t> colour_table_bytes(const PageColours& colours);

// The print date from a 24-character ctime text, e.g. "1996-03- 5 (Tue)   14:07".
std::string date_text(const char* ctime_text);

// Texts of the titles.
const char* bitmode_text(int mode);
const char* charsize_text(int size);
const char* sizepair_text(int pair);
const char* number_text(int digit);   // "0" .. "F"
std::string hex_digits(unsigned value, int digits);
// The colour range of the colour title line of mode 2 ("( 00 - 7F )" ...).
std::string colour_range_text(int mode, int half);

// The page image file: header, name and colour table once, then rows appended in order.
class PageFile {
public:
    // Starts a page on the open descriptor; the height is what the header promises.
    void begin(int descriptor, uint32_t height) {
        fd_ = descriptor;
        height_ = height;
        rows_ = 0;
        ok_ = true;
    }
    bool write_bytes(const void* data, size_t size);
    // Appends `rows` rows of `width` bytes taken `stride` bytes apart.
    bool write_rows(const uint8_t* data, int rows, int width, int stride);
    uint32_t promised_height() const { return height_; }
    uint32_t rows_written() const { return rows_; }
    bool ok() const { return ok_; }

private:
    int fd_ = -1;
    uint32_t height_ = 0;
    uint32_t rows_ = 0;
    bool ok_ = true;
};
