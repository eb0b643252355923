// The character editor's idle automatic transmission: what the kind of the last edit sends,
// and when.
#include "editor/cge/auto_transmit.hpp"

#include <chrono>

#include "editor/cge/bank_image.hpp"
#include "editor/cge/cge_state.hpp"
#include "editor/shell/mode_entries.hpp"

// Sends the last edit to the target once the user has paused. A press restarts the clock, the loop
// polls, and the poll picks a sender by `recovsw`; the wait function tells the loop how long it
// may sleep.
int (*cge_send_cgx)(int bank) = auto_transm_cgx;
int (*cge_send_col)(int bank) = auto_transm_col;
int (*cge_send_scr)(int bank) = auto_transm_scr;

int64_t cge_clock_ms()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

int AutoTransmitDummy(ModelColor* const*, uint8_t* const*) { return 0; }

int AutoTransmitCHR(ModelColor* const*, uint8_t* const image[4])
{
    int bank = (subcgesw.shown ? WorkSubCG.bank : char_bank) & 3;
    // The sender is given only a bank number, so the edited image goes into the character pool
    // first.
    change_image_sub(image[bank], bank);
    cge_send_cgx(bank);
    if ((CGEMainMode >> 4) == 18) cge_send_scr(cge_sort_bank & 3);
    return 0;
}

int AutoTransmitCOL(ModelColor* const tables[4], uint8_t* const*)
{
    int bank = cgbank[char_bank & 3].colbank;
    // The direct-colour flag marks a table of fixed colours, not one of the four colour banks.
    if (bank < 0 || bank > 3) return 0;
    color_change_sub(tables[bank], bank);
    cge_send_col(bank);
    return 0;
}

// Kinds 1 and 5 send characters, 2 and 4 colours, 0 and 3 nothing.
int (*const AutoTransmit[6])(ModelColor* const tables[4], uint8_t* const image[4]) = {
    AutoTransmitDummy, AutoTransmitCHR, AutoTransmitCOL,
    AutoTransmitDummy, AutoTransmitCOL, AutoTransmitCHR};

void cge_note_press(int64_t now) { cge_last_press = now; }

int cge_auto_transmit_poll(int64_t now, ModelColor* const tables[4], uint8_t* const image[4])
{
    if (AutoTransmitSW != 1 || TransmitSW != 1) return 0;
    if (!(static_cast<int64_t>(optparam.delay) < now - cge_last_press)) return 0;
    // A kind outside the table runs the dummy entry, and the pending flag is still cleared below.
    int kind = recovsw >= 0 && recovsw < 6 ? recovsw : 0;
    AutoTransmit[kind](tables, image);
    cge_last_press = now;
    TransmitSW = 0;
    return 1;
}

int cge_auto_transmit_wait(int64_t now)
{
    if (AutoTransmitSW != 1 || TransmitSW != 1) return -1;
    // The extra millisecond matches the strict comparison in the poll: after a press at 1000 with
    // a delay of 500, the first time that passes is 1501.
    int64_t left = cge_last_press + optparam.delay + 1 - now;
    return left < 0 ? 0 : static_cast<int>(left > 10000 ? 10000 : left);
}
