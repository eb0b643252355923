// The image tool's exchange files in the settings directory: "KIV-<n>.CGX" (the pixel bytes of
// character bank n and three settings bytes) and "KIV-<n>.COL" (colour bank n, 5 bytes a colour).
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "editor/files/file_io.hpp"
#include "editor/files/state_backup.hpp"
#include "editor/shell/settings_dir.hpp"
#include "editor/shell/shell_state.hpp"

namespace {

constexpr size_t kExCgxBytes = 65539;
constexpr size_t kExColBytes = 1280;

std::string exchange_name(int n, const char* ext) {
    char name[16];
    std::snprintf(name, sizeof name, "KIV-%d%s", n, ext);
    return settings_path(name);
}

}  // namespace

static int img_data_save_body() {
    ensure_settings_dir();
    for (int n = 0; n < 4; ++n) {
        std::vector<uint8_t> cgx(kExCgxBytes);
        for (int i = 0; i < kCharsPerBank; ++i) std::memcpy(&cgx[64 * i], chars[n * kCharsPerBank + i]->dot, 64);
        cgx[65536] = static_cast<uint8_t>(cgbank[n].colbank);
        cgx[65537] = static_cast<uint8_t>(cgbank[n].half);
        cgx[65538] = static_cast<uint8_t>(cgbank[n].bitmode);
        std::vector<uint8_t> col(kExColBytes);
        for (int i = 0; i < 256; ++i) {
            const ColorEntry& c = color_data[n].colours[i];
            col[5 * i] = c.red;
            col[5 * i + 1] = c.green;
            col[5 * i + 2] = c.blue;
            put16be(&col[5 * i + 3], c.word);
        }
        int rc = safe_write(exchange_name(n, ".CGX").c_str(), cgx, false);
        if (rc == kFileOk) rc = safe_write(exchange_name(n, ".COL").c_str(), col, false);
        if (rc != kFileOk) return rc;
    }
    return 0;
}

static int img_data_load_body() {
    int result = 0;
    for (int n = 0; n < 4; ++n) {
        const std::string cgx_name = exchange_name(n, ".CGX"), col_name = exchange_name(n, ".COL");
        std::vector<uint8_t> cgx, col;
        long got_cgx = read_file(cgx_name.c_str(), cgx, kExCgxBytes);
        long got_col = read_file(col_name.c_str(), col, kExColBytes);
        if (got_cgx < 0 || got_col < 0) return -1;
        // A short pair is not zero-filled into the bank: the bank keeps its data and the files stay.
        if (got_cgx < static_cast<long>(kExCgxBytes) || got_col < static_cast<long>(kExColBytes)) {
            result = -2;
            continue;
        }
        for (int i = 0; i < kCharsPerBank; ++i) std::memcpy(chars[n * kCharsPerBank + i]->dot, &cgx[64 * i], 64);
        BankRecord& b = cgbank[n];
        b.bitmode = sane_bitmode(cgx[65538]);
        // Only an 8-bit bank names a direct-colour table; another keeps the colour bank's bits.
        b.colbank = b.bitmode == 2 ? sane_colbank(cgx[65536]) : cgx[65536] & 3;
        b.half = cgx[65537] & 1;
        for (int i = 0; i < 256; ++i) {
            ColorEntry& c = color_data[n].colours[i];
            // Components of 5 bits, as the colour word holds them: a byte past 31 from a damaged
            // file would wrap in the X colour and disagree with every later reading of the bank.
            c.red = col[5 * i] & 31;
            c.green = col[5 * i + 1] & 31;
            c.blue = col[5 * i + 2] & 31;
            c.word = static_cast<uint16_t>(get16be(&col[5 * i + 3]));
        }
        colors_change(xcolors[n], n);
        unlink(cgx_name.c_str());
        unlink(col_name.c_str());
    }
    return result;
}

int img_data_save() {
    return guarded([] { return img_data_save_body(); });
}

int img_data_load() {
    return guarded([] { return img_data_load_body(); });
}
