// The parallel-port line to the ROM emulator board: one open, one whole write and one close per frame.
#pragma once

#include <sys/uio.h>

// The board's device: KIV_PLP_DEVICE from the environment, "/dev/plp" when it is not set.
const char* plp_device_path();

// Opens the device for writing. A FIFO without a reader fails at once instead of blocking the
// editor. Returns the descriptor, or -1.
int plp_open();

// Writes every byte of the pieces, going on after partial writes. Returns 0, or -1 when the
// device refused a write (the frame on the board is then incomplete); a reader that went away
// is such a refusal, never a SIGPIPE.
int plp_write_all(int fd, const struct iovec* pieces, int count);

void plp_close(int fd);
