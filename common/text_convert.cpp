// Whole-text conversions through iconv with a replacement for what the target cannot hold.
#include "common/text_convert.hpp"

#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <strings.h>

namespace {

// The length of the source character at `p` that could not be converted.
size_t source_length(const char* from, unsigned char c)
{
    if (!strcasecmp(from, "UTF-8")) return c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    if (!strcasecmp(from, "CP932") || !strcasecmp(from, "SHIFT_JIS"))
        return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC) ? 2 : 1;
    return 1;
}

}  // namespace

std::string convert_text(const char* to, const char* from, const std::string& in, const char* bad)
{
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
        out.append(buf, size_t(dst - buf));
        if (r != static_cast<size_t>(-1)) break;
        if (errno == E2BIG) continue;
        // EILSEQ or EINVAL: replace one source character and go on.
        out += bad;
        size_t skip = source_length(from, static_cast<unsigned char>(*src));
        if (skip > left) skip = left;
        src += skip;
        left -= skip;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    // The shift back to the initial state, for targets that have one.
    char* dst = buf;
    size_t room = sizeof buf;
    iconv(cd, nullptr, nullptr, &dst, &room);
    out.append(buf, size_t(dst - buf));
    iconv_close(cd);
    return out;
}
