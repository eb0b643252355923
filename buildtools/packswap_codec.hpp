// The ".szp" to ".szs" conversion: the three code streams of a ".szp" file interleaved into the
// single stream of a ".szs" ("Yaz0") file, without decompressing the data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace buildtools {

enum class PackswapError {
    none,
    too_short,           // no 16-byte header
    zero_size,           // decompressed size 0
    size_too_large,      // more than the codes of the file could ever produce
    stream_offset,       // a stream offset beyond the end of the file
    flag_stream_ends,
    reference_stream_ends,
    byte_stream_ends,
    reference_before_start,  // a back reference to before the first decompressed byte
    past_size,               // codes that decompress beyond the decompressed size
};

const char* packswap_error_text(PackswapError e);

// Where "-v" prints: flag bytes and literals on one stream, references on the other.
struct PackswapTrace {
    FILE* codes;
    FILE* references;
};

// Converts `in` (a whole ".szp" file) into `out` (a whole ".szs" file). Every stream read and
// every back reference is checked against the input and the decompressed size.
PackswapError packswap(const uint8_t* in, size_t n, std::vector<uint8_t>& out, const PackswapTrace* trace = nullptr);

}  // namespace buildtools
