// The target link tests' shared set-up and their plain bit-plane reference.
#include "editor/target/tests/target_env.hpp"

#include <stdlib.h>

#include <cstring>

#include "editor/target/target_state.hpp"

std::string target_fixture(const std::string& name)
{
    return std::string(KIV_SOURCE_DIR) + "/editor/target/tests/fixtures/" + name;
}

int use_fixture_program(const kivtest::TempDir& dir, const std::string& plp)
{
    setenv("HOME", dir.path().c_str(), 1);
    kivtest::write_file(dir.file("zef_main.ADD"), kivtest::read_file(target_fixture("zef_main.ADD")));
    setenv("KIVPROG", dir.path().c_str(), 1);
    setenv("KIV_PLP_DEVICE", plp.c_str(), 1);
    if (set_program_paths("zef_main") != 0) return -1;
    return read_addtbl(nullptr);
}

void clear_parameter_blocks()
{
    std::memset(&zefdat, 0, sizeof zefdat);
    std::memset(&zef2dat, 0, sizeof zef2dat);
    std::memset(bankdat, 0, sizeof bankdat);
    std::memset(bankdat2, 0, sizeof bankdat2);
    std::memset(adofset, 0, sizeof adofset);
    std::memset(adofset2, 0, sizeof adofset2);
    col_bank = objq_bank = 0;
    for (auto& r : scbank) r.charsize = 0;
}

std::vector<uint8_t> planar_reference(const uint8_t* pixels, int count, int bitmode)
{
    int planes = 2 << bitmode, per = planes * 8;
    std::vector<uint8_t> out(static_cast<size_t>(count) * per);
    for (int c = 0; c < count; ++c)
        for (int r = 0; r < 8; ++r)
            for (int k = 0; k < planes; ++k) {
                uint8_t b = 0;
                for (int x = 0; x < 8; ++x)
                    b |= static_cast<uint8_t>(((pixels[64 * c + 8 * r + x] >> k) & 1) << (7 - x));
                out[per * c + 16 * (k / 2) + 2 * r + k % 2] = b;
            }
    return out;
}
