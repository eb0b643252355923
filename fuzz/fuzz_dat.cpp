// A target program's parameter file (.DAT) as its ZEF screen loads it, then the fields the
// screen shows from the block. KIV_FUZZ_VARIANT: kZefMain or kTlMain2.
#include "editor/target/target_state.hpp"
#include "editor/target/zef_fields.hpp"
#include "fuzz/editor_pools.hpp"
#include "fuzz/harness.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::editor_pools();
    const ZefVariant v = KIV_FUZZ_VARIANT;
    static const std::string path = fuzz::scratch_file("IN.DAT");
    fuzz::put_file(path, data, size);
    fuzz::returns([&] {
        if (zef_dat_load(v, path.c_str()) != 0) return;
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
    });
    return 0;
}
