// Value steps of the bank and option controls.
#include "editor/cge/bank_steps.hpp"

#include "editor/cge/bank_image.hpp"

// Computes the next value of each bank and option control without touching the screen. The bool
// results tell the press handlers whether to repaint, and a zero step changes nothing. Most values
// wrap at their ends, and presses in the left half of a number box may take a larger step.
const double sizemag[30] = {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0,
                            1.1, 1.2, 1.3, 1.4, 1.5, 1.6, 1.7, 1.8, 1.9, 2.0,
                            2.1, 2.2, 2.3, 2.4, 2.5, 2.6, 2.7, 2.8, 2.9, 3.0};

int half_rule_step(int step, int bitmode, int x, int width)
{
    // In 8-bit mode the left half moves the high hex digit, the right half the low one.
    return bitmode == 2 && x <= width / 2 ? 16 * step : step;
}

bool bitmode_step(BankRecord& r, int step)
{
    if (step == 0) return false;
    int m = r.bitmode + (step > 0 ? 1 : -1);
    if (m > 2) m = 0;
    if (m < 0) m = 2;
    r.bitmode = m;
    // Outside 8-bit mode only banks 0-3 exist, so the direct-colour flag goes too: 0x85 becomes 1.
    if (m != 2) r.colbank &= 3;
    return true;
}

bool colorbank_step(BankRecord& r, int button, bool tablet)
{
    const bool eight = r.bitmode == 2;
    int s;
    if (button == 1 || (tablet && button == 2))
        s = 1;
    else if ((!tablet && button == 2) || (tablet && button == 4))
        s = -1;
    else if (button == 3) {
        if (eight) {
            // Button 3 flips the direct-colour flag and does not step; the masks below then fit
            // the number to its new range, so 0x85 turns into 1.
            r.colbank ^= 0x80;
            s = 0;
        } else {
            s = -1;
        }
    } else {
        return false;
    }
    // Direct colour has eight tables and the flag must survive the wrap: 0x87 plus 1 gives 0x80,
    // and 0x80 minus 1 gives 0x87.
    if (eight && (r.colbank & 0x80))
        r.colbank = 0x80 | ((r.colbank + s) & 7);
    else
        r.colbank = (r.colbank + s) & 3;
    return true;
}

bool half_toggle(BankRecord& r)
{
    if (r.bitmode == 2) return false;
    r.half ^= 1;
    return true;
}

bool quarter_step(BankRecord& r, int step)
{
    if (r.bitmode != 0 || step == 0) return false;
    r.quarter = (r.quarter + (step > 0 ? 1 : -1)) & 3;
    return true;
}

bool charbank_step(int* bank, int step)
{
    if (step == 0) return false;
    *bank = (*bank + (step > 0 ? 1 : -1)) & 3;
    return true;
}

int bitno_step_value(int number, int step, int bitmode, int x, int width)
{
    // The mask does the wrapping: 0xF8 stepped up in the left half gives 0x08.
    return (number + half_rule_step(step, bitmode, x, width)) & colour_mask(bitmode);
}

int bchgmod_step_value(int mode, int step)
{
    if (step == 0) return mode;
    mode += step > 0 ? 1 : -1;
    if (mode > 2) mode = 0;
    if (mode < 0) mode = 2;
    return mode;
}

// The complement swaps 0 and -1, so the switch relies on holding one of these two; the number is
// cut to the mode's colours at the same time.
void transp_switch_value(int* sw, int* number, int bitmode)
{
    *sw = ~*sw;
    *number &= colour_mask(bitmode);
}

bool transp_step_value(int* sw, int* number, int step, int bitmode, int x, int width)
{
    if (step == 0) return false;
    // The first step after switching on only clears the switch; the number moves from the next
    // press.
    if (*sw != 0) {
        *sw = 0;
        return true;
    }
    *number = bitno_step_value(*number, step, bitmode, x, width);
    return true;
}

bool size_factor_step_value(int* index, double* factor, int step, int x, int width)
{
    if (step == 0) return false;
    // The left half jumps ten entries, a factor of 1.0. One correction by 30 is enough only for
    // small steps: index 25 plus 10 wraps to 5, so 2.6 becomes 0.6.
    int i = *index + (x <= width / 2 ? 10 * step : step);
    if (i > 29) i -= 30;
    if (i < 0) i += 30;
    *index = i;
    *factor = sizemag[i];
    return true;
}
