// The picture readers of the converters as their loaders call them: the file opened by its path
// in `cfile` (followed by a hole in the sparse mode), a bank cleared to white, the reader run on
// the open file.
#pragma once

#include <cstdio>
#include <string>

#include "converters/imageio/image_readers.hpp"
#include "fuzz/harness.hpp"

namespace fuzz {

// False when the reader ended the program instead of returning.
template <class Reader>
bool read_picture(const std::string& name, const uint8_t* data, size_t size, Reader reader) {
    static const bool banks = alloc_banks();
    if (!banks) std::abort();
    const std::string path = scratch_file(name);
    put_picture(path, data, size);
    std::snprintf(cfile, sizeof cfile, "%s", path.c_str());
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) std::abort();
    clear_bank(0);
    const bool returned = returns([&] { reader(f); });
    std::fclose(f);
    return returned;
}

}  // namespace fuzz
