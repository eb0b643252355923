// Board frames: a console bus address mapped to the ROM emulator's linear address, and one
// frame (start, end, payload, two trailing bytes) sent to the board over the parallel port.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Return codes of every send of the target link.
enum : int {
    TARGET_OK = 0,
    TARGET_NO_FILE = -1,      // no file name, or the device cannot be opened or written
    TARGET_BAD_LINE = -2,     // an address-table line lacks a field, or its sizes do not fit
    TARGET_TRANS_FAILED = -3, // the transfer command returned non-zero
    TARGET_NO_MEMORY = -4,
};

// Bank:offset on the console bus (offset 0x8000-0xFFFF) to bank * 0x8000 + (offset & 0x7FFF).
inline uint32_t bus_to_board(uint32_t bus)
{
    return (bus & 0x7FFF) | ((bus >> 1) & 0xFF8000);
}

// The bytes of one frame for the first size - skip bytes of a buffer of buflen bytes, sent to
// bus address `address`. Returns 0, or -2 (nothing built) when size is not above skip, skip is
// negative, size exceeds the buffer or the buffer is shorter than the two trailing bytes.
int board_frame(const uint8_t* data, size_t buflen, long size, long skip, long address,
                std::vector<uint8_t>& out);

// Sends that frame in one open, write and close of the parallel-port device.
// Returns 0; -2 as board_frame; -1 when the device cannot be opened or the frame not written whole.
int data_transmit(const uint8_t* data, size_t buflen, long size, long skip, long address);

// Writes the low 24 bits of value, least significant byte first. 0, or -1 on a failed write.
int write_addr3(int fd, uint32_t value);
