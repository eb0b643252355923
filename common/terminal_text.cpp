// Conversion of the programs' messages into the character set of the user's locale, once a text.
#include "common/terminal_text.hpp"

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <utility>

#include "common/text_convert.hpp"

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
    if (it == done.end()) it = done.emplace(key, convert_text(terminal_charset(), charset, text, "?")).first;
    return it->second.c_str();
}

const char* term_text(const char* utf8) { return term_text_from(utf8, "UTF-8"); }
