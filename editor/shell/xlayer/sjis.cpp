// Japanese text conversions: UTF-8 source texts to Shift-JIS (once, through iconv), Shift-JIS
// back to UTF-8 for the terminal, and Shift-JIS to the JIS X 0208 codes of the 16-bit fonts.
#include "editor/shell/xlayer/sjis.hpp"

#include <cstring>
#include <map>

#include "common/text_convert.hpp"

std::string utf8_to_sjis(const std::string& utf8) {
    return convert_text("CP932", "UTF-8", utf8, "\x81\x48");
}

std::string sjis_to_utf8(const std::string& sjis_text) {
    return convert_text("UTF-8", "CP932", sjis_text, "?");
}

std::string euc_to_utf8(const std::string& euc_text) {
    return convert_text("UTF-8", "EUC-JP", euc_text, "?");
}

const char* sjis(const char* utf8) {
    // Node-based, so the converted strings never move once made.
    static std::map<std::string, std::string> cache;
    auto it = cache.find(utf8);
    if (it == cache.end()) it = cache.emplace(utf8, utf8_to_sjis(utf8)).first;
    return it->second.c_str();
}

int issjis1(int c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC) ? 1 : 0; }

uint16_t sjis2jis(uint16_t code) {
    int h = code >> 8;
    int t = code & 0xFF;
    int row = h < 0xA0 ? (h - 0x71) * 2 + 1 : (h - 0xB1) * 2 + 1;
    if (t >= 0x80) t -= 1;
    if (t >= 0x9E) {
        t -= 0x7D;
        row += 1;
    } else {
        t -= 0x1F;
    }
    return static_cast<uint16_t>(((row & 0xFF) << 8) | (t & 0xFF));
}

int jstrlen(const char* text) { return static_cast<int>(strlen(text) / 2); }

int sjis_to_jis_pairs(const char* sjis_text, unsigned char* out, int cap) {
    int n = jstrlen(sjis_text);
    if (n > cap) n = cap;
    const unsigned char* s = reinterpret_cast<const unsigned char*>(sjis_text);
    for (int i = 0; i < n; ++i) {
        uint16_t jis = sjis2jis(static_cast<uint16_t>(s[2 * i] << 8 | s[2 * i + 1]));
        out[2 * i] = static_cast<unsigned char>(jis >> 8);
        out[2 * i + 1] = static_cast<unsigned char>(jis & 0xFF);
    }
    return n;
}
