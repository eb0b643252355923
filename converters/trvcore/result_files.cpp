// The colour results' writers: index plane, colour, character and screen files with their info
// block, and the P6 copy, each written whole under a temporary name and renamed into place.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "converters/imageio/image_readers.hpp"
#include "converters/out_file.hpp"
#include "converters/quant/quant_state.hpp"
#include "converters/trvcore/conversions.hpp"
#include "converters/trvcore/result_io.hpp"

namespace {

constexpr int kSide = 256;
constexpr char kSignature[] = "ZUB1989 T-RQ-KIVVer1.01 890424  ";

void put16le(std::vector<uint8_t>& out, size_t at, unsigned v) {
    out[at] = static_cast<uint8_t>(v & 0xFF);
    out[at + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
}

unsigned colour_word(unsigned r, unsigned g, unsigned b) { return (r & 31) + 32 * (g & 31) + 1024 * (b & 31); }

// Character number of tile (tx, ty): four blocks of 16 x 16 tiles.
int tile_char(int tx, int ty) {
    const int q = (tx >= 16 ? 1 : 0) + (ty >= 16 ? 2 : 0);
    return 256 * q + 16 * (ty % 16) + (tx % 16);
}

// The COL file: colour words, info block, the values 0-127 and 128 zero bytes.
std::vector<uint8_t> col_bytes(const unsigned (&words)[256], int mode) {
    std::vector<uint8_t> out(1024, 0);
    for (int c = 0; c < 256; ++c) put16le(out, 2 * static_cast<size_t>(c), words[c]);
    addpara(out.data() + 512, mode);
    for (int i = 0; i < 128; ++i) out[768 + i] = static_cast<uint8_t>(i);
    return out;
}

// Colour words of an N-colour result with `slots` colours per half (3, 15 or 255).
void ncolour_words(unsigned (&words)[256], int slots) {
    std::memset(words, 0, sizeof words);
    for (int c = 1; c <= slots && c - 1 < newcolors; ++c) {
        const unsigned char* e = palet + 3 * (c - 1);
        words[c] = colour_word(e[0] >> 3, e[1] >> 3, e[2] >> 3);
    }
    if (slots < 128)
        for (int c = 1; c <= slots; ++c) words[128 + c] = words[c];
}

// Characters of the 256 x 256 colour numbers `plane` at `planes` bits, in character order.
void put_chars(std::vector<uint8_t>& out, const unsigned char* plane, int planes) {
    const int cb = 8 * planes;
    for (int ty = 0; ty < 32; ++ty)
        for (int tx = 0; tx < 32; ++tx) {
            uint8_t* ch = out.data() + static_cast<size_t>(tile_char(tx, ty)) * cb;
            for (int r = 0; r < 8; ++r) {
                const unsigned char* row = plane + (8 * ty + r) * kSide + 8 * tx;
                for (int k = 0; k < planes; ++k) {
                    uint8_t v = 0;
                    for (int x = 0; x < 8; ++x) v = static_cast<uint8_t>(v | (((row[x] >> k) & 1) << (7 - x)));
                    ch[16 * (k / 2) + 2 * r + (k & 1)] = v;
                }
            }
        }
}

// The CGX file; `subpal` gives each tile's sub-palette byte (null: 0), for 2 and 4 bits only.
std::vector<uint8_t> cgx_bytes(const unsigned char* plane, int mode, const unsigned char* subpal) {
    const int planes = 2 << mode;
    const size_t chars = 1024 * 8 * static_cast<size_t>(planes);
    std::vector<uint8_t> out(chars + 256 + (mode < 2 ? 1024 : 0), 0);
    put_chars(out, plane, planes);
    addpara(out.data() + chars, mode);
    if (mode < 2 && subpal)
        for (int ty = 0; ty < 32; ++ty)
            for (int tx = 0; tx < 32; ++tx) out[chars + 256 + tile_char(tx, ty)] = subpal[32 * ty + tx];
    return out;
}

// The SCR file: the top-left quadrant's words, three empty quadrants, info block, set flags.
std::vector<uint8_t> scr_bytes(const uint16_t* words, int mode) {
    std::vector<uint8_t> out(8960, 0);
    for (int i = 0; i < 1024; ++i) put16le(out, 2 * static_cast<size_t>(i), words[i]);
    addpara(out.data() + 8192, mode);
    std::memset(out.data() + 8448, 0xFF, 512);
    return out;
}

void set_result(int kind, int bits_code) {
    henkan = kind;
    hsave = 0;
    inf = (inf & 0xff93) | bits_code;
}

// An N-colour result: `slots` colours, bit mode `mode`.
void write_ncolour(int slots, int mode, int kind) {
    const int searched = slots < newcolors ? slots : newcolors;
    index_plane(searched);
    unsigned words[256];
    ncolour_words(words, slots);
    write_result(".COL", col_bytes(words, mode), kFileOpenError);
    write_result(".CGX", cgx_bytes(fz, mode, nullptr), kFileOpenError);
    uint16_t map[1024];
    for (int ty = 0; ty < 32; ++ty)
        for (int tx = 0; tx < 32; ++tx) map[32 * ty + tx] = static_cast<uint16_t>(tile_char(tx, ty));
    write_result(".SCR", scr_bytes(map, mode), kFileOpenError);
    set_result(kind, (mode + 1) << 5 | 2);
}

// A palette-group result; `two_bit` packs the sub-palettes to four colours first.
void write_groups(bool two_bit) {
    if (two_bit)
        for (int p = 0; p < 8; ++p) std::memmove(palet + 3 * 4 * p, palet + 3 * 16 * p, 12);
    const int stride = two_bit ? 4 : 16;
    unsigned words[256];
    for (int c = 0; c < 256; ++c) {
        const unsigned char* e = palet + 3 * (c % 128);
        words[c] = colour_word(e[0], e[1], e[2]);
    }
    // Colour numbers within the tile's sub-palette; the display colours into the work image.
    std::vector<unsigned char> numbers(kSide * kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const int i = y * kSide + x;
            const int p = sc[32 * (y / 8) + x / 8] & 7;
            const int c = two_bit ? fz[i] & 3 : fz[i] & 15;
            numbers[i] = static_cast<unsigned char>(c);
            const unsigned char* e = palet + 3 * (stride * p + c);
            for (int k = 0; k < 3; ++k) msx[3 * i + k] = static_cast<unsigned char>(e[k] * 8);
        }
    const int mode = two_bit ? 0 : 1;
    write_result(".COL", col_bytes(words, 1), kFileOpenError);
    write_result(".CGX", cgx_bytes(numbers.data(), mode, sc), kFileOpenError);
    uint16_t map[1024];
    for (int ty = 0; ty < 32; ++ty)
        for (int tx = 0; tx < 32; ++tx)
            map[32 * ty + tx] = static_cast<uint16_t>(tile_char(tx, ty) + 1024 * (sc[32 * ty + tx] & 7));
    write_result(".SCR", scr_bytes(map, mode), kFileOpenError);
    set_result(two_bit ? 1 : 2, (mode + 1) << 5 | 2);
}

}  // namespace

std::string result_path(const char* ext) { return std::string(result_base) + ext; }

ResultSink result_sink = nullptr;

void write_result(const char* ext, const std::vector<uint8_t>& bytes, const char* error_format) {
    if (result_sink) {
        result_sink(ext, bytes);
        return;
    }
    const std::string path = result_path(ext);
    OutFile out;
    // Fixed names in a shared directory: a link found there is replaced, never written through.
    if (!out.open(path, LinkRule::replace) || !out.write(bytes.data(), bytes.size()) || !out.commit()) {
        out.discard();
        std::printf(error_format, path.c_str());
        std::fflush(stdout);
        std::exit(1);
    }
}

unsigned char* shared_index_plane() {
    static unsigned char plane[kSide * kSide];
    return plane;
}

void addpara(uint8_t* out, int mode) {
    std::memset(out, 0, 256);
    std::memcpy(out, kSignature, 32);
    for (int row = 2; row <= 4; ++row) out[16 * row] = static_cast<uint8_t>(mode);
}

void index_plane(int entries) {
    fz = shared_index_plane();
    std::memset(fz, 0, kSide * kSide);
    for (int y = 0; y < ywide && y < kSide; ++y)
        for (int x = 0; x < xwide && x < kSide; ++x) {
            const int i = y * xwide + x;
            if (mask[i]) continue;
            const unsigned char* px = msx + 3 * i;
            for (int e = 0; e < entries; ++e) {
                const unsigned char* pe = palet + 3 * e;
                if (pe[0] == px[0] && pe[1] == px[1] && pe[2] == px[2]) {
                    fz[y * kSide + x] = static_cast<unsigned char>(1 + e);
                    break;
                }
            }
        }
}

void writecgx04(const char*) { write_ncolour(3, 0, 1); }
void writecgx16(const char*) { write_ncolour(15, 1, 2); }

void writecgx256(const char*) {
    // The P6 copy of the reduced picture comes first.
    std::vector<uint8_t> ppm;
    char head[64];
    const int n = std::snprintf(head, sizeof head, "P6\n%d %d\n255\n", xwide, ywide);
    ppm.assign(head, head + n);
    ppm.insert(ppm.end(), msx, msx + static_cast<size_t>(xwide) * ywide * 3);
    write_result(".ppm", ppm, kFileOpenError);
    write_ncolour(255, 2, 3);
}

void writecgx2b(const char*) { write_groups(true); }
void writecgx4b(const char*) { write_groups(false); }
