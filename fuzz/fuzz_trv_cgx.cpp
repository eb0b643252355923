// trv's reader of the editor's character files with the screen and colour files beside them.
// The input: a depth byte (0-2; bits 2 and 3: no screen file, no colour file), then the
// character file, the screen file and the colour file as parts.
#include "fuzz/picture_input.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const int depth = data[0] % 3;
    const std::vector<std::string_view> p = fuzz::parts(data + 1, size - 1, 3);
    auto beside = [&](const char* ext, std::string_view bytes, bool absent) {
        const std::string path = fuzz::scratch_file(std::string("in.") + ext);
        if (absent)
            fuzz::put_file(path, nullptr, 0);
        else
            fuzz::put_file(path, bytes);
    };
    beside("SCR", p[1], data[0] & 4);
    beside("COL", p[2], data[0] & 8);
    fuzz::read_picture("in.CGX", reinterpret_cast<const uint8_t*>(p[0].data()), p[0].size(),
                       [depth](FILE* f) { readcgx(f, depth, 0); });
    return 0;
}
