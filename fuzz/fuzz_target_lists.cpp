// A chosen target program's address table (<program>.ADD) or transfer list (KIV.<program>.LST)
// as the ZEFLIST dialog reads them, then every address-table line taken apart as a transfer
// takes it. KIV_FUZZ_LIST: 0 the address table, 1 the transfer list.
#include <vector>

#include "editor/target/target_state.hpp"
#include "editor/target/transfer_by_kind.hpp"
#include "fuzz/editor_pools.hpp"
#include "fuzz/harness.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::editor_pools();
    setenv("KIVPROG", fuzz::scratch().c_str(), 1);
    fuzz::settings_dir();
    fuzz::returns([&] {
        if (set_program_paths("prog") != 0) std::abort();
        if (KIV_FUZZ_LIST == 0) {
            fuzz::put_file(fuzz::scratch_file("prog.ADD"), data, size);
            read_addtbl(nullptr);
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
