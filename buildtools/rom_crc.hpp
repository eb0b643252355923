// CRC-16 of a ROM image (polynomial 0x1021, initial value 0, most significant bit first, no final
// inversion), fed in file order or with every pair of bytes swapped for little-endian images.
#pragma once

#include <cstddef>
#include <cstdint>

namespace buildtools {

// The 256-entry table of the polynomial, built once.
const uint16_t* crc_table();

// One byte at a time through the table: the reference the fast path is checked against.
// With `swapped`, bytes are fed as p[1], p[0], p[3], p[2] ...; an odd last byte is not fed.
uint16_t getcrc(uint16_t crc, const uint8_t* p, size_t n, bool swapped);

// The same result, folding 64 bytes at a time with carry-less multiplication where the
// processor has it.
uint16_t rom_crc_update(uint16_t crc, const uint8_t* p, size_t n, bool swapped);

// CRC of everything readable from `fd` to its end; false with errno set on a read error.
bool rom_crc_fd(int fd, bool swapped, uint16_t& crc);

}  // namespace buildtools
