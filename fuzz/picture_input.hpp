// The picture readers of the converters as their loaders call them: the file opened by its path
// in `cfile` (followed by a hole in the sparse mode), a bank cleared to white, the reader run on
// the open file.
#pragma once

#include <cstdio>
#include <string>
#include <type_traits>

#include "converters/imageio/image_readers.hpp"
#include "converters/quant/quant_state.hpp"
#include "fuzz/harness.hpp"
#include "fuzz/picture_reference.hpp"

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

// A picture harness's input: `reader` (named `name`) run on it as the file `file`, the bank it
// leaves held against `reference` of the file's bytes or (where it takes a path) of the file, outside
// the sparse mode, where the file runs on into a hole.
template <class Reference>
void check_reader(const char* name, const std::string& file, const uint8_t* data, size_t size, int (*reader)(FILE*, int),
                  Reference reference) {
    int returned = 0;
    xwide = ywide = -1;
    if (!read_picture(file, data, size, [&](FILE* f) { returned = reader(f, 0); }) || sparse_mode()) return;
    if constexpr (std::is_invocable_v<Reference, Bytes>)
        check_bank(name, reference(Bytes{data, size}), returned);
    else
        check_bank(name, reference(scratch_file(file)), returned);
}

}  // namespace fuzz
