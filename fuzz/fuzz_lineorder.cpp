// lineorder on its standard input, sorted from the column the input's first byte gives; what it
// writes must be what a plain stable sort of the lines gives (sorted, stable, every line once, the
// last one's missing newline kept only where it stays last).
#define main lineorder_main
#include "buildtools/lineorder.cpp"
#undef main

#include "buildtools/tests/plain_lineorder.hpp"
#include "fuzz/file_bytes.hpp"
#include "fuzz/harness.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    buildtools::offset = 0;  // as a fresh process has it
    const std::string in = fuzz::scratch_file("lines"), out = fuzz::scratch_file("sorted");
    fuzz::put_file(in, data + 1, size - 1);
    const int column = data[0] % 40;
    int status = -1;
    fuzz::run_main(lineorder_main, {"lineorder", "+" + std::to_string(column)}, in, out, &status);
    if (status != 0) fuzz::fail("lineorder harness: status %d", status);
    const std::string got = fuzz::file_text(out);
    const std::string want =
        bttest::plain_lineorder(std::string(reinterpret_cast<const char*>(data + 1), size - 1), column > 1 ? column - 1 : 0);
    if (got != want) {
        size_t at = 0;
        while (at < got.size() && at < want.size() && got[at] == want[at]) ++at;
        fuzz::fail("lineorder harness: the output (%zu bytes) differs from a plain stable sort (%zu bytes) at byte %zu",
                   got.size(), want.size(), at);
    }
    return 0;
}
