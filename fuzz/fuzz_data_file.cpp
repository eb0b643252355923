// One of the editor's data file readers (FILE's LOAD of a slot), chosen when the harness is
// built: KIV_FUZZ_READER is cgx_read, col_read, ... or fls_read; the bank is the input's size
// modulo 4.
#include "editor/files/data_files.hpp"
#include "fuzz/editor_pools.hpp"
#include "fuzz/harness.hpp"

namespace {
[[maybe_unused]] int fls_read(const char* name, int) { return ::fls_read(name); }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::editor_pools();
    static const std::string path = fuzz::scratch_file("IN" KIV_FUZZ_EXTENSION);
    fuzz::put_file(path, data, size);
    fuzz::returns([&] { KIV_FUZZ_READER(path.c_str(), static_cast<int>(size % 4)); });
    return 0;
}
