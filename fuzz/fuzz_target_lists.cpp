// A chosen target program's address table (<program>.ADD) or transfer list (KIV.<program>.LST)
// as the ZEFLIST dialog reads them, then every address-table line taken apart as a transfer
// takes it. KIV_FUZZ_LIST: 0 the address table, 1 the transfer list. An address table taken must
// be the file's first 513 lines that are no comment, each whole.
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
            read_lstfile(nullptr);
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
