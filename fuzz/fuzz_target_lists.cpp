// A chosen target program's address table (<program>.ADD) or transfer list (KIV.<program>.LST)
// as the ZEFLIST dialog reads them, then every address-table line taken apart as a transfer
// takes it. KIV_FUZZ_LIST: 0 the address table, 1 the transfer list. An address table taken must
// be the file's first 513 lines that are no comment, each whole; a transfer list taken must hold
// the program, marks and entries of its lines (a name without the extension after its last '.',
// "*****" none); every line's fields, as numbers and as the transfer command's words, must be
// those of a plain reading of the line.
#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "editor/target/target_state.hpp"
#include "editor/target/transfer_by_kind.hpp"
#include "fuzz/editor_pools.hpp"
#include "fuzz/harness.hpp"

namespace {

[[maybe_unused]] void check_table(const std::string& text) {
    size_t at = 0;
    for (int line = 0; line < kAddressLines; ++line) {
        std::string want;
        do {
            if (at >= text.size()) fuzz::fail("harness: a table of fewer than %d lines taken", kAddressLines);
            size_t end = text.find('\n', at);
            if (end == std::string::npos) end = text.size();
            want = text.substr(at, end - at);
            at = end + 1;
        } while (!want.empty() && want[0] == '#');
        if (!std::memchr(addtbl[line], 0, sizeof addtbl[line]) || std::strcmp(addtbl[line], want.c_str()) != 0)
            fuzz::fail("harness: address-table line %d is not the file's", line);
    }
}

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> w;
    size_t at = 0;
    while ((at = line.find_first_not_of(" \t", at)) != std::string::npos) {
        const size_t end = std::min(line.find_first_of(" \t", at), line.size());
        w.push_back(line.substr(at, end - at));
        at = end;
    }
    return w;
}

std::string without_extension(const std::string& name) {
    const size_t dot = name.rfind('.'), slash = name.rfind('/');
    return dot == std::string::npos || (slash != std::string::npos && dot < slash) ? name : name.substr(0, dot);
}

[[maybe_unused]] void check_list(const std::string& text) {
    std::vector<std::vector<std::string>> body;
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        if (line.empty() || line[0] != '#') body.push_back(words(line));
    }
    if (body.size() != 522) fuzz::fail("harness: a transfer list of %zu lines taken", body.size());
    auto same = [](const char* record, const std::string& want) { return std::strcmp(record, want.c_str()) == 0; };
    if (!same(prg_dat.name, without_extension(body[1][0])) || prg_dat.flag != std::atoi(body[1][1].c_str()) ||
        lst_dat.flag != std::atoi(body[0][0].c_str()))
        fuzz::fail("harness: the transfer list's program is not its line's");
    size_t at = 2;
    for (int k = 0; k < kTransferLists; ++k) {
        if (top_marks[k] != std::atoi(body[at++][0].c_str())) fuzz::fail("harness: list %d's mark is not its line's", k);
        const TransferListEntry* e = fdat_top[k];
        for (int p = 0; p < kTransferLines && e; ++p, e = e->next) {
            const std::vector<std::string>& w = body[at++];
            if (!same(e->name, w[0] == "*****" ? "" : without_extension(w[0])) || e->mark != std::atoi(w[1].c_str()) ||
                e->attribute != std::atoi(w[2].c_str()))
                fuzz::fail("harness: entry %d of list %d is not its line's", p, k);
        }
    }
}

// A field read as a number: blanks or tabs, an optional "0x", hexadecimal digits that fit a
// long, blanks or tabs, nothing else.
bool hex_number(const std::string& field, long& value) {
    const size_t first = field.find_first_not_of(" \t");
    if (first == std::string::npos) return false;
    const size_t last = field.find_last_not_of(" \t");
    std::string digits = field.substr(first, last + 1 - first);
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X') && std::isxdigit(uint8_t(digits[2])))
        digits.erase(0, 2);
    unsigned long long v = 0;
    for (char c : digits) {
        if (!std::isxdigit(uint8_t(c)) || v > (unsigned long long)LONG_MAX / 16) return false;
        v = v * 16 + unsigned(std::isdigit(uint8_t(c)) ? c - '0' : std::tolower(uint8_t(c)) - 'a' + 10);
    }
    if (v > (unsigned long long)LONG_MAX) return false;
    value = long(v);
    return true;
}

// "label: R,W,S" read plainly: after the first ':' and its blanks, the texts between commas, the
// third up to a next comma, none of them empty or only blanks; the numbers hexadecimal, the
// command's words "-r<R> -w<W> -s<S>" split at blanks and tabs.
struct Reading {
    std::string text;
    bool present = false, numbers = false;
    long want[3] = {0, 0, 0};
    std::vector<std::string> words;
};

Reading reading_of(const std::string& text) {
    Reading e;
    e.text = text;
    std::vector<std::string> f;
    if (const size_t colon = text.find(':'); colon != std::string::npos) {
        const std::string rest = text.substr(colon + 1);
        for (size_t at = std::min(rest.find_first_not_of(" \t"), rest.size());;) {
            const size_t comma = rest.find(',', at);
            f.push_back(rest.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
            if (comma == std::string::npos) break;
            at = comma + 1;
        }
    }
    e.present = f.size() >= 3;
    for (size_t k = 0; k < 3 && e.present; ++k) e.present = f[k].find_first_not_of(" \t") != std::string::npos;
    if (!e.present) return e;
    e.numbers = hex_number(f[0], e.want[0]) && hex_number(f[1], e.want[1]) && hex_number(f[2], e.want[2]);
    e.words = words("-r" + f[0] + " -w" + f[1] + " -s" + f[2]);
    return e;
}

// Address-table line `line` taken apart as a transfer takes it, held against its plain reading
// (kept from the last input while the line stays the same: most lines do).
void check_fields(int line) {
    static std::vector<Reading> last(kAddressLines);
    const std::string_view text(addtbl[line], strnlen(addtbl[line], sizeof addtbl[line]));
    if (last[size_t(line)].text != text) last[size_t(line)] = reading_of(std::string(text));
    const Reading& e = last[size_t(line)];
    long r = 0, w = 0, s = 0;
    const int got = get_trans_fields(line, &r, &w, &s);
    if (got != (e.numbers ? 0 : -2) || (e.numbers && (r != e.want[0] || w != e.want[1] || s != e.want[2])))
        fuzz::fail("harness: address-table line %d read as %d: %lx,%lx,%lx", line, got, r, w, s);
    std::vector<std::string> got_words;
    const int taken = add_trans_fields(got_words, line);
    if (taken != (e.present ? 0 : -2) || got_words != e.words)
        fuzz::fail("harness: address-table line %d gave %d and %zu command words", line, taken, got_words.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::editor_pools();
    setenv("KIVPROG", fuzz::scratch().c_str(), 1);
    fuzz::settings_dir();
    fuzz::returns([&] {
        if (set_program_paths("prog") != 0) std::abort();
        if (KIV_FUZZ_LIST == 0) {
            fuzz::put_file(fuzz::scratch_file("prog.ADD"), data, size);
            if (read_addtbl(nullptr) == 0) check_table(std::string(reinterpret_cast<const char*>(data), size));
        } else {
            fuzz::put_file(fuzz::settings_dir() + "KIV.prog.LST", data, size);
            if (read_lstfile(nullptr) == 0) check_list(std::string(reinterpret_cast<const char*>(data), size));
        }
        for (int line = 0; line < kAddressLines; ++line) check_fields(line);
    });
    return 0;
}
