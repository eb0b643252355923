// A target program's parameter file (.DAT) as its ZEF screen loads it, then the fields the
// screen shows from the block. KIV_FUZZ_VARIANT: kZefMain or kTlMain2. A file loaded is saved,
// loaded again and saved again: both saves must be the same bytes; the block loaded is the file's
// bytes, a short file's as far as it goes with the rest of the block as it was.
#include <algorithm>
#include <cstring>
#include <string>

#include "editor/target/target_state.hpp"
#include "editor/target/zef_fields.hpp"
#include "fuzz/editor_pools.hpp"
#include "fuzz/file_bytes.hpp"
#include "fuzz/harness.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::editor_pools();
    const ZefVariant v = KIV_FUZZ_VARIANT;
    static const std::string path = fuzz::scratch_file("IN.DAT");
    fuzz::put_file(path, data, size);
    // The blocks as a fresh process has them (editor_pools leaves them), so that a short file's
    // rest is not what an earlier input left.
    static const fuzz::FreshGlobals blocks(zefdat, zef2dat);
    blocks.restore();
    fuzz::returns([&] {
        const size_t block = static_cast<size_t>(zef_block_size(v));
        std::string before(reinterpret_cast<const char*>(zef_block(v)), block);
        if (zef_dat_load(v, path.c_str()) != 0) return;
        // The file's bytes as they stand, a short file's only as far as it goes.
        const size_t n = std::min(size, block);
        if (std::memcmp(zef_block(v), data, n) != 0 || std::memcmp(zef_block(v) + n, before.data() + n, block - n) != 0)
            fuzz::fail("harness: the block loaded is not the file's %zu bytes", n);
        const int mode = zef_mode(v);
        for (int i = 18; i <= 57; ++i) zef_panel_value(v, i);
        for (int layer = 0; layer < zef_layer_count(v); ++layer) {
            zef_layer_present(v, mode, layer);
            zef_layer_bank(v, layer);
            int start = 0, count = 0;
            uint32_t bytes = 0;
            zef_layer_units(v, layer, &start, &bytes);
            zef_range_rows(v, layer, &start, &count);
            zef_range_step(v, layer);
        }
        for (int bg = 1; bg <= 4; ++bg) zef_bg_char_bytes(mode, bg);
        if (mode == 7) zef_mode7_setup(v);
        static const std::string out = fuzz::scratch_file("OUT.DAT");
        auto saved = [&] {
            if (zef_dat_save(v, out.c_str()) != 0) fuzz::fail("harness: the block loaded cannot be saved");
            return fuzz::file_text(out);
        };
        const std::string first = saved();
        if (zef_dat_load(v, out.c_str()) != 0) fuzz::fail("harness: the block saved cannot be loaded");
        if (saved() != first) fuzz::fail("harness: the block saved, loaded and saved again differs");
    });
    return 0;
}
