// The batch converter's display image, zoom, picture loading, file window rules and batches.
// The colour reduction is the shared core; the result files are made by the interactive
// converter's writers and replaced together beside the picture.
#include "converters/tolv/tolv_core.hpp"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "common/replace_files.hpp"
#include "converters/imageio/image_readers.hpp"
#include "converters/quant/quant.hpp"
#include "converters/trvcore/conversions.hpp"
#include "converters/trvcore/file_model.hpp"
#include "converters/trvcore/result_io.hpp"
#include "converters/trvcore/trv_state.hpp"

namespace tolv {

uint8_t* image = nullptr;
uint8_t* backup = nullptr;
int scrmag[4] = {0, 0, 0, 0};
int maskr = 255, maskg = 255, maskb = 255;
int colorr = 255, colorg = 255, colorb = 255;
int cgxflag = 1;
int convscreen = 1;
int swflag[2] = {0, 0};
int debug = 0;
int fmode = 0;
int pic_w = 0, pic_h = 0;
bool older_build = false;
Hooks hooks;

namespace {

constexpr int kWork = 256;  // work area and planes: 256 x 256 pixels

[[noreturn]] void fail(const char* text) {
    std::fputs(text, stdout);
    std::fflush(stdout);
    std::exit(1);
}

// The three results of the picture being written, COL, CGX and SCR, as the writers make them.
const char* const kResultExts[] = {".COL", ".CGX", ".SCR"};
std::vector<uint8_t> results[3];

void keep_result(const char* ext, const std::vector<uint8_t>& bytes) {
    // The picture copy of an 8-bit result (".ppm") is not one of ours.
    for (int i = 0; i < 3; ++i)
        if (std::strcmp(ext, kResultExts[i]) == 0) results[i] = bytes;
}

// Runs one of the shared writers so that its three files land as name.COL, .CGX, .SCR in the
// current directory, replacing earlier ones (no backup copy); nothing else (no picture copy) is
// written. All three are looked at, written and flushed before any is replaced, so that one
// refused (a device, a FIFO, a file its user may not write) or a full disk leaves the other two
// as they were; a link is written through to its target.
void write_beside(const char* name, void (*writer)(const char*)) {
    for (std::vector<uint8_t>& r : results) r.clear();
    result_sink = keep_result;
    writer(name);
    result_sink = nullptr;
    std::vector<OutputFile> outputs;
    for (int i = 0; i < 3; ++i)
        outputs.push_back({std::string(name) + kResultExts[i], results[i].data(), results[i].size()});
    size_t failed = 0;
    const ReplaceResult r = replace_files(outputs, failed);
    // A full disk or a failing one at a write or flush is no file that could not be made.
    if (!r) fail(r.status == ReplaceStatus::cannot_write ? "FILE WRITE ERROR!\n" : "FILE OPEN ERROR!\n");
}

bool is_regular(const FileEntry& e) { return (e.mode & S_IFMT) == S_IFREG; }
bool is_dir(const FileEntry& e) { return (e.mode & S_IFMT) == S_IFDIR; }

// One marked file read into the source quadrant; false when it is not a picture we read.
bool read_marked(const FileEntry& e) {
    const int got = load_image(e.name.c_str());
    if (got == -1) fail("FILE READ ERROR!\n");
    return got >= 0;
}

// Work image and mask for one conversion, released after it.
struct Work {
    std::vector<unsigned char> rgb, plane;
    Work() : rgb(kWork * kWork * 3), plane(kWork * kWork) {
        msx = rgb.data();
        mask = plane.data();
        xwide = ywide = kWork;
        fz = shared_index_plane();
        std::memset(fz, 0, kWork * kWork);
        makemask();
    }
    ~Work() {
        msx = nullptr;
        mask = nullptr;
    }
};

}  // namespace

void init() {
    static std::vector<uint8_t> shown(static_cast<size_t>(kSide) * kSide * 4);
    static std::vector<uint8_t> kept(static_cast<size_t>(kSide) * kSide * 3);
    image = shown.data();
    backup = kept.data();
    std::memset(image, 255, shown.size());
    std::memset(backup, 255, kept.size());
    for (int& s : scrmag) s = 0;
    maskr = maskg = maskb = 255;
    colorr = colorg = colorb = 255;
    maskflag = 1;
    cgxflag = 1;
    convscreen = 1;
    swflag[0] = swflag[1] = 0;
    axisflag = meanmode = 0;
    if (!alloc_banks()) fail("memory allocation error!\n");
}

void get_rgb(int x, int y, int& r, int& g, int& b) {
    const uint8_t* p = pixel(x, y);
    r = p[3];
    g = p[2];
    b = p[1];
}

void imagebackup() {
    for (size_t i = 0; i < static_cast<size_t>(kSide) * kSide; ++i)
        std::memcpy(backup + 3 * i, image + 4 * i + 1, 3);
    for (int& s : scrmag) s = 0;
}

void restoreimage() {
    for (size_t i = 0; i < static_cast<size_t>(kSide) * kSide; ++i)
        std::memcpy(image + 4 * i + 1, backup + 3 * i, 3);
    for (int& s : scrmag) s = 0;
}

void pkset(int x, int y, int r, int g, int b, int n) {
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const int px = x * n + i, py = y * n + j;
            if (px < 0 || py < 0 || px >= kSide || py >= kSide) continue;
            uint8_t* p = pixel(px, py);
            p[1] = static_cast<uint8_t>(b);
            p[2] = static_cast<uint8_t>(g);
            p[3] = static_cast<uint8_t>(r);
        }
}

void kakudai(int q, int x, int y) {
    const int ox = (q & 1) * 256, oy = (q >> 1) * 256;
    auto edge = [](int v, int origin) {
        int e = v - 64;
        if (e < origin) e = origin;
        if (e + 128 > origin + 255) e = origin + 255 - 128;
        return e;
    };
    const int left = edge(x, ox), top = edge(y, oy);
    std::vector<uint8_t> region(128 * 128 * 3);
    for (int j = 0; j < 128; ++j)
        for (int i = 0; i < 128; ++i) {
            int r, g, b;
            get_rgb(left + i, top + j, r, g, b);
            uint8_t* d = region.data() + 3 * (128 * j + i);
            d[0] = static_cast<uint8_t>(r);
            d[1] = static_cast<uint8_t>(g);
            d[2] = static_cast<uint8_t>(b);
        }
    for (int j = 0; j < 128; ++j)
        for (int i = 0; i < 128; ++i) {
            const uint8_t* s = region.data() + 3 * (128 * j + i);
            pkset(ox / 2 + i, oy / 2 + j, s[0], s[1], s[2], 2);
        }
}

bool image_press(int button, int x, int y) {
    if (x < 0 || y < 0 || x >= kSide || y >= kSide) return false;
    const int q = quadrant_at(x, y);
    if (button == 1) {
        if (scrmag[q] > 0) {
            restoreimage();
            return true;
        }
        get_rgb(x, y, maskr, maskg, maskb);
        return false;
    }
    if (button == 2 && scrmag[q] < 3) {
        ++scrmag[q];
        kakudai(q, x, y);
        return true;
    }
    return false;
}

std::string dsphex(int length, int value) {
    char digits[5];
    std::snprintf(digits, sizeof digits, "%04X", static_cast<unsigned>(value) & 0xFFFF);
    for (int i = 0; i < 3 && digits[i] == '0'; ++i) digits[i] = ' ';
    if (length < 0) length = 0;
    if (length > 4) length = 4;
    return std::string(digits + 4 - length);
}

int getfileformat(FILE* f) {
    // The interactive converter's recognition, a PPM by its "P6" and line end; no TIFF or
    // editor files here.
    const int format = ::getfileformat(f);
    std::fseek(f, 0, SEEK_SET);
    return format >= 0 && format <= 3 ? format : -1;
}

int load_image(const char* path) {
    FILE* f = std::fopen(path, "rb");
    if (!f) return -1;
    const int format = tolv::getfileformat(f);
    std::snprintf(cfile, sizeof cfile, "%s", path);
    int got = -1;
    clear_bank(0);
    switch (format) {
    case 0: got = readsgi(f, 0); break;
    case 1: got = readpic(f, 0); break;
    case 2: got = readmag(f, 0); break;
    case 3: got = readppm(f, 0); break;
    default: break;
    }
    std::fclose(f);
    if (got < 0) return -2;
    pic_w = xwide;
    pic_h = ywide;
    for (int y = 0; y < pic_h && y < kSide; ++y)
        for (int x = 0; x < pic_w && x < kSide; ++x) {
            const unsigned char* s = bk[0] + (static_cast<size_t>(y) * kBankRowPixels + x) * 3;
            uint8_t* d = pixel(x, y);
            d[3] = s[0];
            d[2] = s[1];
            d[1] = s[2];
        }
    return format;
}

void makemask() {
    const int w = pic_w < kWork ? pic_w : kWork, h = pic_h < kWork ? pic_h : kWork;
    for (int y = 0; y < kWork; ++y)
        for (int x = 0; x < kWork; ++x) {
            const int i = y * kWork + x;
            unsigned char* m = msx + 3 * i;
            if (x >= w || y >= h) {
                // Outside the picture: left out of the conversion, colour number 0.
                m[0] = m[1] = m[2] = 0;
                mask[i] = 1;
                continue;
            }
            int r, g, b;
            get_rgb(x, y, r, g, b);
            m[0] = static_cast<unsigned char>(r >> 3);
            m[1] = static_cast<unsigned char>(g >> 3);
            m[2] = static_cast<unsigned char>(b >> 3);
            const int d = (r - maskr) * (r - maskr) + (g - maskg) * (g - maskg) + (b - maskb) * (b - maskb);
            mask[i] = maskflag == 1 && d <= 8 ? 1 : 0;
        }
}

void convout() {
    const int ox = convscreen == 2 ? 0 : 256, oy = convscreen == 1 ? 0 : 256;
    const int w = pic_w < kWork ? pic_w : kWork, h = pic_h < kWork ? pic_h : kWork;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned char* s = msx + 3 * (y * kWork + x);
            uint8_t* d = pixel(ox + x, oy + y);
            d[3] = s[0];
            d[2] = s[1];
            d[1] = s[2];
        }
    if (hooks.redraw) hooks.redraw();
}

void writecgx16(const char* name) { write_beside(name, ::writecgx16); }
void writecgx256(const char* name) { write_beside(name, ::writecgx256); }
void writecgx4b(const char* name) { write_beside(name, ::writecgx4b); }
void writecgx04(const char* name) { write_beside(name, ::writecgx2b); }

void cmdconv(int palette) {
    if (!older_build) {
        std::fprintf(stderr, "%d ", palette);
        std::fflush(stderr);
    }
    if (hooks.busy_open) hooks.busy_open();
    const int n = newcolors > 0 ? newcolors : 1;
    std::vector<unsigned char> table(3 * static_cast<size_t>(n), 0);
    palet = table.data();
    if (palette >= 0 && palette < allfile) {
        FILE* f = std::fopen(files[palette].name.c_str(), "rb");
        if (!f) fail("FILE READ ERROR!\n");
        std::fseek(f, 258, SEEK_SET);
        // Colours missing from a short file stay black.
        for (int c = 0; c < n; ++c) {
            const int lo = std::fgetc(f), hi = std::fgetc(f);
            if (lo < 0 || hi < 0) break;
            const int w = lo | hi << 8;
            table[3 * c] = static_cast<unsigned char>((w & 0x1F) * 8);
            table[3 * c + 1] = static_cast<unsigned char>(((w >> 5) & 0x1F) * 8);
            table[3 * c + 2] = static_cast<unsigned char>(((w >> 10) & 0x1F) * 8);
        }
        std::fclose(f);
        files[palette].mark = 0;
    }
    bit2flag = 0;
    std::memset(usep, 0, sizeof usep);
    usep[0] = 1;
    for (int e = 0; e < allfile; ++e) {
        if (!files[e].mark || !is_regular(files[e])) continue;
        if (!read_marked(files[e])) continue;
        imagebackup();
        Work work;
        if (palette < 0) {
            colors = makehist();
            mediancut();
            freehist();
        }
        colorchg();
        convout();
        imagebackup();
        if (newcolors < 16)
            writecgx16(files[e].name.c_str());
        else
            writecgx256(files[e].name.c_str());
    }
    palet = nullptr;
    if (hooks.busy_close) hooks.busy_close();
}

void conv4bit(int n) {
    if (n < 1) n = 1;
    if (n > 8) n = 8;
    for (int p = 0; p < 8; ++p) usep[p] = p < n ? 1 : 0;
    newcolors = 128;
    std::vector<unsigned char> table(128 * 3, 0);
    palet = table.data();
    if (hooks.busy_open) hooks.busy_open();
    bit2flag = cgxflag == 1 ? 0 : 1;
    for (int e = 0; e < allfile; ++e) {
        if (!files[e].mark || !is_regular(files[e])) continue;
        if (!read_marked(files[e])) continue;
        imagebackup();
        Work work;
        for (int p = 0; p < 8; ++p) usep[p] = p < n ? 1 : 0;
        setnullchr();
        setscpalet(n);
        int best = INT_MAX;
        for (;;) {
            for (int p = 0; p < 8; ++p)
                if (usep[p] == 1) quant0(p);
            const int total = static_cast<int>(step2());
            if (total >= best) break;
            if (debug) std::fprintf(stderr, "%d ", total);
            best = total;
        }
        if (cgxflag == 1)
            writecgx4b(files[e].name.c_str());
        else
            writecgx04(files[e].name.c_str());
        convout();
        imagebackup();
    }
    palet = nullptr;
    if (hooks.busy_close) hooks.busy_close();
}

bool press_load(int e, int& chosen) {
    if (e < 0 || e >= allfile) return false;
    if (files[e].mark) {
        files[e].mark = 0;
        chosen = -1;
        if (is_dir(files[e])) {
            // A directory that cannot be entered leaves us where we are; listed again either way.
            if (chdir(files[e].name.c_str()) != 0) {
            }
            fileget();
            return true;
        }
        return false;
    }
    if (chosen >= 0 && chosen < allfile) files[chosen].mark = 0;
    files[e].mark = 1;
    chosen = e;
    return false;
}

bool press_select(int e, int& palette) {
    if (e < 0 || e >= allfile) return false;
    if (files[e].mark) {
        files[e].mark = 0;
        if (is_dir(files[e])) {
            if (chdir(files[e].name.c_str()) != 0) {
            }
            fileget();
            palette = -1;  // a position in the old listing names nothing in the new one
            return true;
        }
        if (e == palette) palette = -1;
        return false;
    }
    files[e].mark = 1;
    const std::string& s = files[e].name;
    if (s.size() > 3 && (s.compare(s.size() - 3, 3, "col") == 0 || s.compare(s.size() - 3, 3, "COL") == 0)) {
        if (palette >= 0 && palette < allfile && palette != e) files[palette].mark = 0;
        palette = e;
    }
    return false;
}

bool select_ok(int palette) {
    for (int e = 0; e < allfile; ++e)
        if (files[e].mark && e != palette) return true;
    return false;
}

CountEntry::CountEntry() {
    std::memset(text, ' ', 32);
    text[32] = '\0';
}

int CountEntry::value() const {
    if (pos == 0) return 0;
    int v = 0;
    for (int i = 0; i < pos; ++i) {
        if (text[i] < '0' || text[i] > '9') return 0;
        v = v * 10 + (text[i] - '0');
        if (v > 1000) return 0;
    }
    return v >= 2 && v <= 255 ? v : 0;
}

int CountEntry::key(unsigned long keysym, int ch) {
    if (keysym == 0xFFE1 || keysym == 0xFFE2) return 0;                 // shift keys
    if (keysym >= 0xFF50 && keysym <= 0xFF5F) return 0;                 // cursor keys
    if (keysym >= 0xFFBE && keysym <= 0xFFE0) return 0;                 // function keys
    if (ch == 0) return 0;
    if (keysym == 0xFF08 || ch == 8) {
        if (pos > 0) text[--pos] = ' ';
        return 0;
    }
    if (keysym == 0xFF0D || ch == 13) return value();
    if (ch >= 33 && ch <= 126 && pos < 31) text[pos++] = static_cast<char>(ch);
    return 0;
}

}  // namespace tolv
