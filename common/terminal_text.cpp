// Conversion of the programs' messages into the character set of the user's locale, once a text.
#include "common/terminal_text.hpp"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <utility>

namespace {

// "eucJP", "EUC-JP", "euc_jp" all name the same set: compare without case and punctuation.
std::string canonical(const std::string& name)
{
    std::string out;
    for (char c : name)
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) out += c;
        else if (c >= 'A' && c <= 'Z') out += char(c - 'A' + 'a');
    return out;
}

// The character set of the locale the environment names; a locale that is not installed still
// names its set after its ".", as in ja_JP.eucJP.
std::string locale_charset()
{
    if (locale_t loc = ::newlocale(LC_CTYPE_MASK, "", locale_t(0))) {
        std::string set = ::nl_langinfo_l(CODESET, loc);
        ::freelocale(loc);
        return set;
    }
    for (const char* var : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* v = std::getenv(var);
        if (!v || !*v) continue;
        std::string name = v;
        std::string::size_type dot = name.find('.');
        if (dot == std::string::npos) return "";
        std::string set = name.substr(dot + 1);
        return set.substr(0, set.find('@'));
    }
    return "";
}

std::string chosen_charset()
{
    std::string set = locale_charset();
    std::string c = canonical(set);
    if (c.empty() || c == "utf8" || c == "ansix341968" || c == "ascii" || c == "usascii") return "UTF-8";
    if (c == "eucjp" || c == "ujis") return "EUC-JP";
    if (c == "sjis" || c == "shiftjis" || c == "pck") return "SHIFT_JIS";
    return set;
}

// One iconv pass; a character the target cannot hold becomes "?", and a text that cannot be
// converted at all is printed as it is.
std::string convert(const std::string& text, const char* from, const std::string& to)
{
    iconv_t cd = ::iconv_open(to.c_str(), from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return text;
    std::string out;
    char* in = const_cast<char*>(text.data());
    size_t in_left = text.size();
    char buf[256];
    while (in_left > 0) {
        char* o = buf;
        size_t o_left = sizeof buf;
        size_t r = ::iconv(cd, &in, &in_left, &o, &o_left);
        out.append(buf, size_t(o - buf));
        if (r == size_t(-1) && errno != E2BIG) {
            out += '?';
            ++in;
            --in_left;
        }
    }
    char* o = buf;
    size_t o_left = sizeof buf;
    ::iconv(cd, nullptr, nullptr, &o, &o_left);
    out.append(buf, size_t(o - buf));
    ::iconv_close(cd);
    return out;
}

}  // namespace

const char* terminal_charset()
{
    static const std::string set = chosen_charset();
    return set.c_str();
}

const char* term_text_from(const char* text, const char* charset)
{
    static std::map<std::pair<std::string, std::string>, std::string> done;
    if (canonical(charset) == canonical(terminal_charset())) return text;
    auto key = std::make_pair(std::string(charset), std::string(text));
    auto it = done.find(key);
    if (it == done.end()) it = done.emplace(key, convert(text, charset, terminal_charset())).first;
    return it->second.c_str();
}

const char* term_text(const char* utf8) { return term_text_from(utf8, "UTF-8"); }
