// Board frames on the parallel port: 3-byte start and end addresses, the payload, and a copy of
// the buffer's first two bytes that the board checks the frame against.
#include "editor/target/board_frame.hpp"

#include <unistd.h>

#include <algorithm>

#include "editor/target/parallel_port.hpp"

namespace {

void put_addr3(uint8_t* p, uint32_t value)
{
    p[0] = static_cast<uint8_t>(value);
    p[1] = static_cast<uint8_t>(value >> 8);
    p[2] = static_cast<uint8_t>(value >> 16);
}

bool frame_fits(size_t buflen, long size, long skip)
{
    return skip >= 0 && size > skip && static_cast<unsigned long>(size) <= buflen && buflen >= 2;
}

void frame_header(long size, long skip, long address, uint8_t header[6])
{
    uint32_t start = bus_to_board(static_cast<uint32_t>(address));
    put_addr3(header, start);
    put_addr3(header + 3, start + static_cast<uint32_t>(size - skip) - 1);
}

}  // namespace

int board_frame(const uint8_t* data, size_t buflen, long size, long skip, long address,
                std::vector<uint8_t>& out)
{
    if (!data || !frame_fits(buflen, size, skip)) return TARGET_BAD_LINE;
    size_t payload = static_cast<size_t>(size - skip);
    out.resize(6 + payload + 2);
    frame_header(size, skip, address, out.data());
    std::copy(data, data + payload, out.begin() + 6);
    out[6 + payload] = data[0];
    out[7 + payload] = data[1];
    return TARGET_OK;
}

int data_transmit(const uint8_t* data, size_t buflen, long size, long skip, long address)
{
    if (!data || !frame_fits(buflen, size, skip)) return TARGET_BAD_LINE;
    uint8_t header[6];
    frame_header(size, skip, address, header);
    uint8_t trailer[2] = {data[0], data[1]};
    int fd = plp_open();
    if (fd < 0) return TARGET_NO_FILE;
    // The payload goes out from the buffer itself: no copy of a 64 KB bank per send.
    struct iovec pieces[3] = {
        {header, sizeof header},
        {const_cast<uint8_t*>(data), static_cast<size_t>(size - skip)},
        {trailer, sizeof trailer},
    };
    int rc = plp_write_all(fd, pieces, 3);
    plp_close(fd);
    return rc == 0 ? TARGET_OK : TARGET_NO_FILE;
}

int write_addr3(int fd, uint32_t value)
{
    uint8_t bytes[3];
    put_addr3(bytes, value);
    struct iovec piece = {bytes, sizeof bytes};
    return plp_write_all(fd, &piece, 1);
}
