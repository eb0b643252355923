// Seeds of the target link's readers: the target tests' fixture program list, address table
// and transfer list, and parameter files written by the ZEF screens' own writer.
#include "editor/files/tests/pool_helpers.hpp"
#include "editor/target/target_state.hpp"
#include "editor/target/zef_fields.hpp"
#include "fuzz/seeds.hpp"

namespace seeds {

namespace {
std::string fixture(const char* name) { return slurp(std::string(KIV_SOURCE_DIR "/editor/target/tests/fixtures/") + name); }

Files dat(ZefVariant v) {
    Files out;
    for (uint32_t seed : {1u, 2u}) {
        filetest::fresh_pools();
        filetest::randomise_state(seed);
        const std::string path = scratch("Z.DAT");
        if (zef_dat_save(v, path.c_str()) != 0) return {};
        out.push_back(slurp(path));
    }
    return out;
}
}  // namespace

Files target_pglist() { return {fixture("KIV_pglist.dat")}; }
Files target_addtbl() { return {fixture("zef_main.ADD")}; }
Files target_lstfile() { return {fixture("KIV.zef_main.LST")}; }
Files target_dat_zef_main() { return dat(kZefMain); }
Files target_dat_tl_main2() { return dat(kTlMain2); }

}  // namespace seeds
