// The serial digitiser tablet line: switch-on, one position report per poll, switch-off.
#pragma once

#include <termios.h>

// Descriptor of the open tablet line, -1 while the tablet is closed.
extern int Tab_p;
// The line's settings as found at switch-on, put back at switch-off.
extern struct termios Tab_save;

// The tablet's device: KIV_TABLET from the environment, "/dev/tty01" when it is not set.
const char* tablet_device_path();

// Opens the line raw, sends "3" and "Q" and checks that the tablet answers one poll.
// Returns 1 when it answered; 0 when the device cannot be opened or stays silent (line restored).
int zelk_Tab_ON();
// One poll: sends "M" and reads the five-byte report within one second.
// Returns 1 with the screen position and status code; 0 on time-out or a short read,
// the out arguments then untouched.
int zelk_Tab_READ(int* x, int* y, int* code);
// Puts the saved line settings back and closes the line.
void zelk_Tab_OFF();

// The scaling of a raw report to screen coordinates (bytes as read, status first).
void tablet_decode(const unsigned char report[5], int* x, int* y, int* code);
