// Japanese text conversions: UTF-8 source texts to Shift-JIS (once, through iconv), Shift-JIS
// back to UTF-8 for the terminal, and Shift-JIS to the JIS X 0208 codes of the 16-bit fonts.
#include "editor/shell/xlayer/sjis.hpp"

#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <map>

namespace {

// Converts with iconv; a character the target cannot hold becomes `bad` and the input moves on
// by one byte-sequence of the source (UTF-8 lead byte rule, or one byte).
std::string convert(const char* to, const char* from, const std::string& in, const char* bad,
                    bool from_utf8) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return in;
    std::string out;
    char* src = const_cast<char*>(in.data());
    size_t left = in.size();
    char buf[256];
    while (left > 0) {
        char* dst = buf;
        size_t room = sizeof buf;
        size_t r = iconv(cd, &src, &left, &dst, &room);
        out.append(buf, dst - buf);
        if (r != static_cast<size_t>(-1)) break;
        if (errno == E2BIG) continue;
        // EILSEQ or EINVAL: replace one source character and go on.
        out += bad;
        size_t skip = 1;
        if (from_utf8) {
            unsigned char c = static_cast<unsigned char>(*src);
            skip = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        } else if (issjis1(static_cast<unsigned char>(*src))) {
            skip = 2;
        }
        if (skip > left) skip = left;
        src += skip;
        left -= skip;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    iconv_close(cd);
    return out;
}

}  // namespace

std::string utf8_to_sjis(const std::string& utf8) {
    return convert("CP932", "UTF-8", utf8, "\x81\x48", true);
}

std::string sjis_to_utf8(const std::string& sjis_text) {
    return convert("UTF-8", "CP932", sjis_text, "?", false);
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
