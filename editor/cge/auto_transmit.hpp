// The idle automatic transmission of the character editor: the send table indexed by the kind
// of the last edit, and the idle test the mode loop polls when no event is queued. The clock is
// a 64-bit steady clock in milliseconds, so a changed time of day neither fires nor stalls it.
#pragma once

#include <cstdint>

#include "editor/shell/shell_state.hpp"

// Milliseconds of the steady clock.
int64_t cge_clock_ms();

// The target link's senders, reached through these so that tests can stand in for the board.
extern int (*cge_send_cgx)(int bank);
extern int (*cge_send_col)(int bank);
extern int (*cge_send_scr)(int bank);

int AutoTransmitDummy(ModelColor* const tables[4], uint8_t* const image[4]);
// Commits and sends the edited character bank (the Sub CG window's bank while it is shown),
// and the sort's screen bank while the sorted move is the tool.
int AutoTransmitCHR(ModelColor* const tables[4], uint8_t* const image[4]);
// Commits and sends the current colour bank; nothing in direct-colour mode, whose tables are
// not colour banks.
int AutoTransmitCOL(ModelColor* const tables[4], uint8_t* const image[4]);
extern int (*const AutoTransmit[6])(ModelColor* const tables[4], uint8_t* const image[4]);

// A button press at `now`: the idle delay starts again.
void cge_note_press(int64_t now);
// The idle test: when the automatic transmission is on, an edit waits and the option's delay
// has passed since the last press (strictly), sends through the table entry of `recovsw`,
// restarts the idle clock and clears TransmitSW. Returns 1 when it ran the entry.
int cge_auto_transmit_poll(int64_t now, ModelColor* const tables[4], uint8_t* const image[4]);
// Milliseconds until that test is due, or -1 when nothing waits (the loop's wait bound).
int cge_auto_transmit_wait(int64_t now);
