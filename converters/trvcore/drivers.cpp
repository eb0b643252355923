// The colour menu's two drivers: a 256 x 256 work area cut from the source bank, masked
// against the key colour, reduced by the median cut or the palette groups and written out.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "converters/imageio/bank_pixels.hpp"
#include "converters/imageio/image_readers.hpp"
#include "converters/quant/quant.hpp"
#include "converters/trvcore/conversions.hpp"

namespace {

constexpr int kNoPicture = 10;  // "変換する画像が読み込まれてません!"

// Steps 1-2 of both drivers: a picture is loaded and, when larger than 256 x 256, a region of it
// is chosen. False when nothing is to be converted.
bool ready_to_convert() {
    if (fileformat < 0) {
        if (trv_hooks.message) trv_hooks.message(kNoPicture);
        return false;
    }
    if (xdx[0] > 256 || ydy[0] > 256) {
        if (trv_hooks.getsize) {
            if (trv_hooks.getsize() != 1) return false;
        } else {
            slf |= 1;  // without a display the region stands where slx, sly put it
        }
    }
    if (trv_hooks.busy) trv_hooks.busy(0);
    return true;
}

// The work image and mask plane of one conversion, freed and the work area restored after it.
struct WorkArea {
    int saved_w = xwide, saved_h = ywide;
    unsigned char* saved_msx = msx;
    unsigned char* saved_mask = mask;
    std::vector<unsigned char> image, plane;
    WorkArea() : image(256 * 256 * 3), plane(256 * 256) {
        if (trv_hooks.source_view) trv_hooks.source_view();
        xwide = ywide = 256;
        msx = image.data();
        mask = plane.data();
        fz = shared_index_plane();
        makemask();
    }
    ~WorkArea() {
        msx = saved_msx;
        mask = saved_mask;
        xwide = saved_w;
        ywide = saved_h;
    }
};

}  // namespace

void makemask() {
    const unsigned char* key = bank_pixel(0, 0, 0);
    const int ox = slf ? slx : 0, oy = slf ? sly : 0;
    for (int y = 0; y < ywide; ++y)
        for (int x = 0; x < xwide; ++x) {
            const int i = y * xwide + x;
            const unsigned char* p = bank_pixel(0, ox + x, oy + y);
            static const unsigned char white[3] = {255, 255, 255};
            if (!p) p = white;
            for (int k = 0; k < 3; ++k) msx[3 * i + k] = static_cast<unsigned char>(p[k] >> 3);
            int d = 0;
            for (int k = 0; k < 3; ++k) d += (p[k] - key[k]) * (p[k] - key[k]);
            mask[i] = maskflag == 1 && d <= 8 ? 1 : 0;
        }
}

void convout() {
    const int w = xwide < 256 ? xwide : 256, h = ywide < 256 ? ywide : 256;
    for (int y = 0; y < h; ++y) std::memcpy(bank_pixel(1, 0, y), msx + 3 * y * xwide, 3 * static_cast<size_t>(w));
    xdx[1] = ydy[1] = 256;
    objmode = 0;
    if (trv_hooks.result_view) trv_hooks.result_view();
}

int cmdconv(int) {
    if (!ready_to_convert()) return -1;
    const int n = newcolors;
    std::memset(usep, 0, sizeof usep);
    usep[0] = 1;
    std::vector<unsigned char> palette(3 * static_cast<size_t>(n > 0 ? n : 1), 0);
    unsigned char* saved_palet = palet;
    palet = palette.data();
    {
        WorkArea area;
        colors = makehist();
        mediancut();
        freehist();
        colorchg();
        convout();
        if (n >= 16)
            writecgx256(cfile);
        else if (n <= 3)
            writecgx04(cfile);
        else
            writecgx16(cfile);
    }
    palet = saved_palet;
    return 0;
}

int conv4bit(int k) {
    if (k < 1 || k > 8 || !ready_to_convert()) return -1;
    for (int p = 0; p < 8; ++p) usep[p] = p < k ? 1 : 0;
    newcolors = 128;
    std::vector<unsigned char> palette(384, 0);
    unsigned char* saved_palet = palet;
    palet = palette.data();
    {
        WorkArea area;
        quant_palette_groups(k);
        if (bit2flag)
            writecgx2b(cfile);
        else
            writecgx4b(cfile);
        convout();
    }
    palet = saved_palet;
    return 0;
}
