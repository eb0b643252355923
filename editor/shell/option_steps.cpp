// The value steps of the OPTION dialog's fields.
#include "editor/shell/option_steps.hpp"

ColourStep option_colour_step(int column, int d, uint32_t* cell, uint8_t rgb[3]) {
    if (d == 0) return ColourStep::NoChange;
    switch (column) {
    case 2:
    case 3: {
        // Column 2 is the high hexadecimal digit and steps by 16, column 3 the low one.
        int c = static_cast<int>(*cell) + (column == 2 ? 16 * d : d);
        // The jump goes to the far end, not by the remainder: 250 + 16 gives 128, and 130 - 16
        // gives 255.
        if (c < 128) c = 255;
        else if (c > 255) c = 128;
        *cell = static_cast<uint32_t>(c);
        return ColourStep::CellChanged;
    }
    case 7: case 8: case 12: case 13: case 17: case 18: {
        // Column 18 gives 11 / 5 = 2, blue, and the remainder 1 marks the low digit. Remainder 0,
        // as at column 17, marks the high digit.
        int k = (column - 7) / 5;  // red, green, blue
        int step = (column - 7) % 5 == 0 ? 16 * d : d;
        rgb[k] = static_cast<uint8_t>((rgb[k] + step) & 0xff);
        return ColourStep::ComponentChanged;
    }
    default:
        return ColourStep::NoChange;
    }
}

int option_delay_step(int column, int d, int delay) {
    switch (column) {
    case 2: delay += 1000 * d; break;
    case 4: delay += 100 * d; break;
    case 5: delay += 10 * d; break;
    case 6: delay += d; break;
    default: break;
    }
    // A step past the limit also drops the lower digits: 9500 + 1000 becomes 0, not 500.
    if (delay > 9999) delay = 0;
    else if (delay < 0) delay = 9999;
    return delay;
}

int option_cursor_choice(int column) { return column < 4 ? 0 : 1; }

uint8_t option_list_order_toggle(int column, uint8_t order) {
    // Flips one bit and keeps the others, so the sort key and the direction change independently.
    return static_cast<uint8_t>(order ^ (column < 9 ? 0x10 : 0x01));
}

bool option_tablet_wanted(int column) { return column < 6; }

int option_objtransmit_choice(int column) { return column < 5 ? 0 : 1; }
