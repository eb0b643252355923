// A chosen target program's address table (<program>.ADD) or transfer list (KIV.<program>.LST)
// as the ZEFLIST dialog reads them, then every address-table line taken apart as a transfer
// takes it. KIV_FUZZ_LIST: 0 the address table, 1 the transfer list. An address table taken must
// be the file's first 513 lines that are no comment, each whole; a transfer list taken must hold
// the program, marks and entries of its lines (a name without the extension after its last '.',
// "*****" none).
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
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
        for (int line = 0; line < kAddressLines; ++line) {
            long r = 0, w = 0, s = 0;
            get_trans_fields(line, &r, &w, &s);
            std::vector<std::string> words;
            add_trans_fields(words, line);
        }
    });
    return 0;
}
