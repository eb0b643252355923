// segtable on a ROM map and a DMA address table (parts), with small segment files beside them that
// a map may name (code.d, gfx.szs, snd.szp, an empty empty.d, and pair in all three forms); the
// table it writes, or leaves, held against one made plainly.
#define main segtable_main
#include "buildtools/segtable.cpp"
#undef main

#include "fuzz/harness.hpp"
#include "fuzz/tool_checks.hpp"

namespace {
// The DMA table a fresh process starts with: empty (each run pushes onto it).
void fresh() { std::vector<buildtools::DmaRomRecord>().swap(buildtools::dma_rom_tbl); }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fresh();
    const std::vector<std::string_view> p = fuzz::parts(data, size, 2);
    fuzz::put_file(fuzz::scratch_file("rom.map"), p[0]);
    fuzz::put_file(fuzz::scratch_file("dmadata.d"), p[1]);
    fuzz::put_file(fuzz::scratch_file("code.d"), std::string(64, 'c'));
    fuzz::put_file(fuzz::scratch_file("gfx.szs"), std::string(40, 's'));
    fuzz::put_file(fuzz::scratch_file("snd.szp"), std::string(24, 'p'));
    fuzz::put_file(fuzz::scratch_file("empty.d"), "");
    fuzz::put_file(fuzz::scratch_file("pair.szs"), std::string(48, 's'));
    fuzz::put_file(fuzz::scratch_file("pair.szp"), std::string(32, 'p'));
    fuzz::put_file(fuzz::scratch_file("pair.d"), std::string(16, 'd'));
    const fuzz::SegtableExpected want = fuzz::segtable_reference(std::string(p[0]), std::string(p[1]), fuzz::scratch());
    int status = 0;
    fuzz::run_main(segtable_main, {"segtable", "rom.map", "dmadata.d"}, "/dev/null", "/dev/null", &status);
    fresh();
    if (status != (want.done ? 0 : 1) || fuzz::file_text(fuzz::scratch_file("dmadata.d")) != want.table)
        fuzz::fail("segtable harness: status %d, and the table %s", status, want.done ? "not the one laid out" : "changed");
    return 0;
}
