// Decoding and checking of the print parameter block.
#include "printers/core/job_fields.hpp"

#include <cstring>

#include "printers/core/print_state.hpp"

int pr_byte(int offset) { return pr_st[offset]; }

// The sign matters to the callers' checks: a byte of 0xFF becomes -1 and is refused as below 0.
int pr_bitmode() { return static_cast<int8_t>(pr_st[kPrBitmode]); }

int pr_word16(int offset) {
    return static_cast<int16_t>(static_cast<uint16_t>(pr_st[offset] << 8 | pr_st[offset + 1]));
}

int32_t pr_word32(int offset) {
    // The bytes are widened to unsigned before the shift, since a top byte of 0x80 or more would
    // not fit a signed int shifted by 24.
    uint32_t v = uint32_t{pr_st[offset]} << 24 | uint32_t{pr_st[offset + 1]} << 16 |
                 uint32_t{pr_st[offset + 2]} << 8 | pr_st[offset + 3];
    return static_cast<int32_t>(v);
}

std::optional<std::string> pr_name(int offset) {
    const char* p = reinterpret_cast<const char*>(pr_st + offset);
    const void* end = std::memchr(p, 0, kPrNameField);
    if (!end) return std::nullopt;
    return std::string(p, static_cast<const char*>(end));
}

// Half counts in modes 0 and 1 and quarter in mode 0; in the other modes their values are ignored,
// not refused.
bool pr_colour_fields_ok(int mode) {
    if (mode < 0 || mode > 2) return false;
    int32_t half = pr_word32(kPrHalf);
    if (mode <= 1 && half != 0 && half != 1) return false;
    int32_t quarter = pr_word32(kPrQuarter);
    if (mode == 0 && (quarter < 0 || quarter > 3)) return false;
    return true;
}

bool pr_char_range_ok() {
    int f = pr_word16(kPrChrFrom), e = pr_word16(kPrChrTo);
    return f >= 0 && e <= 1023 && f <= e;
}
