// Re-ordering the codes of a ".szp" file into a ".szs" stream, checking every read and reference.
#include "buildtools/packswap_codec.hpp"

#include "buildtools/byte_order.hpp"

namespace buildtools {

// With no default case, the compiler can warn when a new error lacks its text; the return after
// the switch covers values outside the enumeration.
const char* packswap_error_text(PackswapError e)
{
    switch (e) {
    case PackswapError::none: return "no error";
    case PackswapError::too_short: return "shorter than its 16-byte header";
    case PackswapError::zero_size: return "decompressed size is 0";
    case PackswapError::size_too_large: return "decompressed size larger than its codes can hold";
    case PackswapError::stream_offset: return "stream offset beyond the end of the file";
    case PackswapError::flag_stream_ends: return "flag stream ends early";
    case PackswapError::reference_stream_ends: return "reference stream ends early";
    case PackswapError::byte_stream_ends: return "byte stream ends early";
    case PackswapError::reference_before_start: return "reference before the start of the data";
    case PackswapError::past_size: return "codes run past the decompressed size";
    }
    return "unknown error";
}

// Nothing is decompressed: the codes are walked only to copy them in the order a one-pass decoder
// needs. On an error, `out` keeps the part written so far, so it counts only when the result is
// none.
PackswapError packswap(const uint8_t* in, size_t n, std::vector<uint8_t>& out, const PackswapTrace* trace)
{
    out.clear();
    if (n < 16) return PackswapError::too_short;
    const uint64_t size = get_be32(in + 4);
    const size_t ref_offset = get_be32(in + 8);
    const size_t byte_offset = get_be32(in + 12);
    if (size == 0) return PackswapError::zero_size;
    // A flag bit and two reference bytes give at most 273 bytes.
    if (size > uint64_t(n) * 137) return PackswapError::size_too_large;
    // An offset equal to n passes as an empty stream, since a file of literals alone reads no
    // reference.
    if (ref_offset > n || byte_offset > n) return PackswapError::stream_offset;

    out.reserve(n + 16);
    for (char c : {'Y', 'a', 'z', '0'}) out.push_back(uint8_t(c));
    put_be32(out, uint32_t(size));
    for (int i = 0; i < 8; ++i) out.push_back(0);

    size_t flag_pos = 16, ref_pos = ref_offset, byte_pos = byte_offset;
    uint64_t produced = 0;  // how far the decompression has come
    while (produced < size) {
        if (flag_pos >= n) return PackswapError::flag_stream_ends;
        const uint8_t flags = in[flag_pos++];
        // The flag byte goes out ahead of the codes its bits describe.
        out.push_back(flags);
        if (trace) std::fprintf(trace->codes, "\n%02x:", flags);
        // Bits are taken from the highest down, and those left over once the size is reached are
        // ignored.
        for (int bit = 0; bit < 8 && produced < size; ++bit) {
            if (flags & (0x80 >> bit)) {
                if (byte_pos >= n) return PackswapError::byte_stream_ends;
                const uint8_t literal = in[byte_pos++];
                out.push_back(literal);
                if (trace) std::fprintf(trace->codes, " %02x", literal);
                ++produced;
                continue;
            }
            if (ref_pos + 2 > n) return PackswapError::reference_stream_ends;
            const unsigned code = get_be16(in + ref_pos);
            out.push_back(in[ref_pos]);
            out.push_back(in[ref_pos + 1]);
            ref_pos += 2;
            unsigned length;
            // A zero top digit takes its length from the byte stream, 18 to 273; otherwise the
            // digit gives 3 to 17. Code 0x3005 copies 5 bytes from 6 back.
            if ((code >> 12) == 0) {
                if (byte_pos >= n) return PackswapError::byte_stream_ends;
                length = unsigned(in[byte_pos]) + 18;
                out.push_back(in[byte_pos++]);
            } else {
                length = (code >> 12) + 2;
            }
            // Only the start of the copy is checked, as a distance shorter than the length is a
            // valid repeating copy.
            if ((code & 0xFFF) + 1u > produced) return PackswapError::reference_before_start;
            // This keeps `produced` from passing `size`: at 8 of 10, a length of 3 is refused.
            if (produced + length > size) return PackswapError::past_size;
            produced += length;
            if (trace) std::fprintf(trace->references, " **");
        }
    }
    return PackswapError::none;
}

}  // namespace buildtools
