// BG conversion: a loaded character file without its duplicate characters and its screen
// renumbered to match; and the start-up clean-up and result check of the fixed result files.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "converters/imageio/bank_pixels.hpp"
#include "converters/imageio/image_readers.hpp"
#include "converters/quant/quant_state.hpp"
#include "converters/trvcore/conversions.hpp"
#include "converters/trvcore/result_io.hpp"

namespace {

// Turns a loaded character file and its screen into a deduplicated .CGX and .SCR pair, and manages
// those fixed result files. The conversion works on copies, with bgpress compacting the characters
// and renumbering szsc in place before either is written. It then sets henkan, which checkconv
// requires along with a .CGX that opens.
constexpr size_t kCharFile = 65792;
constexpr int kNotCgx = 12;  // "対象画像がCGXﾌｫｰﾏｯﾄでありません!"
const size_t kCgxBytes[3] = {17664, 34048, 65792};
const char* const kResultExts[] = {".COL", ".CGX", ".SCR", ".ppm", ".asm"};

}  // namespace

// Compares each kept character j with all later ones byte by byte, so mirrored copies count as
// different. The buffer must hold 1024 characters of b bytes.
int bgpress(uint8_t* chars, int mode) {
    inf = (inf & 0xff93) | 0x0a | ((mode + 1) << 5);
    const size_t b = static_cast<size_t>(16) << mode;
    int last = 1023;
    for (int j = 0; j < last; ++j) {
        int k = j + 1;
        while (k <= last) {
            if (std::memcmp(chars + j * b, chars + k * b, b) != 0) {
                ++k;
                continue;
            }
            // Closes the gap; k stays put because an unchecked character has just slid into it.
            std::memmove(chars + k * b, chars + (k + 1) * b, (1023 - k) * b);
            --last;
            for (uint16_t& w : szsc) {
                const int c = w & 0x3FF;
                // Only the low 10 bits are the character number. Here c is at least 2, so
                // subtracting 1 never borrows from the upper six. With j = 3 and k = 7, 7 becomes
                // 3 and 8 becomes 7.
                if (c > k)
                    w = static_cast<uint16_t>(w - 1);
                else if (c == k)
                    w = static_cast<uint16_t>((w & 0xFC00) | j);
            }
        }
    }
    sbyte = static_cast<int>((last + 1) * b);
    // Clears the stale copies the moves left at the end.
    std::memset(chars + sbyte, 0, 1024 * b - sbyte);
    return last + 1;
}

int condbgx() {
    if (fileformat < 5 || fileformat > 7 || !szcg) {
        if (trv_hooks.message) trv_hooks.message(kNotCgx);
        return -1;
    }
    if (trv_hooks.busy) trv_hooks.busy(1);
    const int mode = fileformat - 5;
    std::vector<uint8_t> work(szcg, szcg + kCharFile);
    std::memcpy(szsc, scr, sizeof szsc);
    const int w = xdx[0] < kBankRowPixels ? xdx[0] : kBankRowPixels;
    const int h = ydy[0] < kBankShownRows ? ydy[0] : kBankShownRows;
    for (int y = 0; y < h; ++y) std::memcpy(bank_pixel(1, 0, y), bank_pixel(0, 0, y), 3 * static_cast<size_t>(w));
    smax = bgpress(work.data(), mode);

    // Cuts the copy to the mode's file size; bytes after the 1024 characters stay as loaded.
    work.resize(kCgxBytes[mode]);
    if (mode == 2) newcolors = 256;
    write_result(".CGX", work, kFileCreateError);

    // Only the first 2048 of the 8192 screen bytes are filled, low byte first; the rest stay zero.
    std::vector<uint8_t> map(8960, 0);
    for (int i = 0; i < 1024; ++i) {
        map[2 * i] = static_cast<uint8_t>(szsc[i] & 0xFF);
        map[2 * i + 1] = static_cast<uint8_t>(szsc[i] >> 8);
    }
    addpara(map.data() + 8192, mode);
    std::memset(map.data() + 8448, 0xFF, 512);
    write_result(".SCR", map, kFileCreateError);

    henkan = 5;
    hsave = 0;
    objmode = 2;
    if (trv_hooks.result_view) trv_hooks.result_view();
    return 0;
}

void sysinit() {
    // The .CGX stands for the whole set: without it, other leftovers stay.
    if (FILE* f = std::fopen(result_path(".CGX").c_str(), "rb")) {
        std::fclose(f);
        for (const char* ext : kResultExts) unlink(result_path(ext).c_str());
    }
}

int checkconv() {
    if (!henkan) return 1;
    FILE* f = std::fopen(result_path(".CGX").c_str(), "rb");
    if (!f) return 1;
    std::fclose(f);
    return 0;
}
