// The converters' UTF-8 to EUC-JP conversion of their own texts.
#include "converters/trvcore/window_text.hpp"

#include <iconv.h>

// One iconv pass; any failure leaves the text as it was given.
std::string euc(const char* utf8) {
    iconv_t cd = iconv_open("EUC-JP", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) return utf8;
    std::string in(utf8), out(in.size() * 2 + 4, '\0');
    char* ip = in.data();
    char* op = out.data();
    size_t il = in.size(), ol = out.size();
    const size_t r = iconv(cd, &ip, &il, &op, &ol);
    iconv_close(cd);
    if (r == static_cast<size_t>(-1)) return utf8;
    out.resize(out.size() - ol);
    return out;
}
