// The target program list KIV_pglist.dat as the ZEFLIST dialog reads it.
#include "editor/target/target_state.hpp"
#include "fuzz/editor_pools.hpp"
#include "fuzz/harness.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::editor_pools();
    fuzz::put_file(fuzz::settings_dir() + "KIV_pglist.dat", data, size);
    fuzz::returns([] { read_pglist(); });
    return 0;
}
