// TIFF pictures through libtiff: RGB, and 4- or 8-bit palette pictures.
#include <tiffio.h>

#include <cstdlib>
#include <vector>

#include "converters/imageio/bank_pixels.hpp"
#include "converters/imageio/image_readers.hpp"

namespace {

[[noreturn]] void fail(const char* message, TIFF* tif) {
    if (tif) TIFFClose(tif);
    std::fputs(message, stdout);
    std::fflush(stdout);
    std::exit(1);
}

// libtiff's own warnings stay off the converter's terminal.
void quiet(const char*, const char*, va_list) {}

}  // namespace

int readtif(FILE*, int bank) {
    TIFFSetWarningHandler(quiet);
    TIFFSetErrorHandler(quiet);
    // No single allocation beyond what any picture the bank shows needs, so that a directory
    // claiming arrays as large as the file costs no more than that.
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, tmsize_t(kTiffMaxAllocation));
    TIFF* tif = TIFFOpenExt(cfile, "r", options);
    TIFFOpenOptionsFree(options);
    if (!tif) fail("tif file open error!\n", nullptr);
    uint16_t photometric = 0, bits = 8, samples = 1;
    uint32_t w = 0, h = 0;
    TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &photometric);
    TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w);
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h);
    // A scanline is at most 4 bytes a pixel of the widest picture taken, so that a header
    // claiming more samples or pixels costs no more than that.
    const bool line_fits = TIFFScanlineSize64(tif) <= 4 * 65535;
    if (photometric == PHOTOMETRIC_RGB) {
        if (bits != 8 || samples < 3 || !line_fits) fail("not support.\n", tif);
    } else if (photometric == PHOTOMETRIC_PALETTE) {
        if ((bits != 4 && bits != 8) || samples != 1 || !line_fits) fail("not support!\n", tif);
    } else {
        fail("not support.\n", tif);
    }
    const int width = static_cast<int>(std::min<uint32_t>(w, 65535));
    const int height = static_cast<int>(std::min<uint32_t>(h, 65535));
    set_picture_size(width, height);

    uint16_t *red = nullptr, *green = nullptr, *blue = nullptr;
    uint8_t map[3][256] = {};
    if (photometric == PHOTOMETRIC_PALETTE) {
        if (!TIFFGetField(tif, TIFFTAG_COLORMAP, &red, &green, &blue)) fail("not support!\n", tif);
        // Maps written as 8-bit values are taken as they stand; maps of 16-bit values
        // (the standard's form) by their high bytes. Values times 257 read the same either way.
        const int n = 1 << bits;
        bool eight_bit = true;
        for (int i = 0; i < n; ++i) eight_bit = eight_bit && red[i] < 256 && green[i] < 256 && blue[i] < 256;
        for (int i = 0; i < n; ++i) {
            map[0][i] = static_cast<uint8_t>(eight_bit ? red[i] : red[i] >> 8);
            map[1][i] = static_cast<uint8_t>(eight_bit ? green[i] : green[i] >> 8);
            map[2][i] = static_cast<uint8_t>(eight_bit ? blue[i] : blue[i] >> 8);
        }
    }
    std::vector<unsigned char> line(static_cast<size_t>(TIFFScanlineSize(tif)) + 8);
    const int rows = std::min(height, kBankShownRows);
    const int cols = std::min(width, kBankRowPixels);
    // RGB stored in separate planes: the scanlines of red, then of green, then of blue, each read
    // in order as libtiff reads a plane's strips.
    uint16_t planar = PLANARCONFIG_CONTIG;
    TIFFGetFieldDefaulted(tif, TIFFTAG_PLANARCONFIG, &planar);
    const bool separate = photometric == PHOTOMETRIC_RGB && planar == PLANARCONFIG_SEPARATE;
    for (int s = 0; separate && s < 3; ++s)
        for (int y = 0; y < rows; ++y) {
            if (TIFFReadScanline(tif, line.data(), static_cast<uint32_t>(y), static_cast<uint16_t>(s)) < 0) break;
            for (int x = 0; x < cols && static_cast<size_t>(x) < line.size(); ++x) bank_put_channel(bank, x, y, s, line[x]);
        }
    for (int y = 0; y < rows && !separate; ++y) {
        if (TIFFReadScanline(tif, line.data(), static_cast<uint32_t>(y), 0) < 0) break;
        for (int x = 0; x < cols; ++x) {
            if (photometric == PHOTOMETRIC_RGB) {
                const unsigned char* p = &line[static_cast<size_t>(x) * samples];
                if (static_cast<size_t>(x) * samples + 2 >= line.size()) break;
                bank_put(bank, x, y, p[0], p[1], p[2]);
            } else {
                size_t at = bits == 8 ? static_cast<size_t>(x) : static_cast<size_t>(x) / 2;
                if (at >= line.size()) break;
                int index = bits == 8 ? line[at] : (x % 2 == 0 ? line[at] >> 4 : line[at] & 15);
                bank_put(bank, x, y, map[0][index], map[1][index], map[2][index]);
            }
        }
    }
    TIFFClose(tif);
    return 0;
}
