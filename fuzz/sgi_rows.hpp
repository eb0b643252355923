// The run-length rows of an SGI picture as its format defines them, for the SGI harnesses'
// references.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/file_bytes.hpp"

namespace fuzz {

// One run-length row: a count byte, with bit 7 the count's bytes copied, without it the next byte
// repeated; a count of 0 ends the row.
struct SgiRow {
    std::vector<uint8_t> bytes;  // the row's bytes, at most `limit`
    bool ended = false;          // a count of 0 ended it
    bool overlong = false;       // a run reached past `limit` (its bytes up to the limit are kept)
};

inline SgiRow sgi_row(Bytes in, uint64_t at, size_t limit) {
    SgiRow row;
    for (;;) {
        const int count = in.at(at++);
        if (count < 0) return row;  // the file ended first
        const size_t n = count & 0x7F;
        if (n == 0) {
            row.ended = true;
            return row;
        }
        const bool copied = count & 0x80;
        const int repeated = copied ? 0 : in.at(at++);
        for (size_t i = 0; i < n; ++i) {
            const int v = copied ? in.at(at++) : repeated;
            if (v < 0) return row;
            if (row.bytes.size() == limit) {
                row.overlong = true;
                return row;
            }
            row.bytes.push_back(uint8_t(v));
        }
    }
}

}  // namespace fuzz
