// packswap on a ".szp" file, verbose when the input's size is odd; the ".szs" file it writes held
// against the ".szp" file, both decoded.
#define main packswap_main
#include "buildtools/packswap.cpp"
#undef main

#include "fuzz/harness.hpp"
#include "fuzz/tool_checks.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::put_file(fuzz::scratch_file("in.szp"), data, size);
    static const std::string out = fuzz::scratch_file("out.szs");
    fuzz::put_file(out, nullptr, 0);
    int status = 0;
    if (size % 2)
        fuzz::run_main(packswap_main, {"packswap", "-v", "in.szp", "out.szs"}, "/dev/null", "/dev/null", &status);
    else
        fuzz::run_main(packswap_main, {"packswap", "in.szp", "out.szs"}, "/dev/null", "/dev/null", &status);
    bool written = false;
    const std::string szs = fuzz::file_text(out, &written);
    fuzz::check_packswap({data, size}, written, szs, status);
    return 0;
}
