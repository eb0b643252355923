// Small shared helpers: hexadecimal texts in ASCII and full-width Shift-JIS, the path helper of
// the file selector, the month of a date text, an environment prefix, the step of a button.
#include "editor/shell/xlayer/helpers.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "editor/shell/shell_state.hpp"

// Writes exactly n digits, highest first, and the terminator, so `buf` needs n + 1 bytes. Higher
// digits are dropped: 0x1A3 with n = 2 gives "A3".
void htos(unsigned value, char* buf, int n) {
    static const char digits[] = "0123456789ABCDEF";
    for (int i = 0; i < n; ++i) buf[i] = digits[(value >> (4 * (n - 1 - i))) & 0xF];
    buf[n] = '\0';
}

void htojs(unsigned value, char* buf, int n) {
    for (int i = 0; i < n; ++i) {
        unsigned d = (value >> (4 * (n - 1 - i))) & 0xF;
        // 0x824F is the full-width 0 and 0x8260 the full-width A; digit 0xB gives 0x8261, stored
        // high byte first.
        unsigned code = d < 10 ? 0x824F + d : 0x8260 + (d - 10);
        buf[2 * i] = static_cast<char>(code >> 8);
        buf[2 * i + 1] = static_cast<char>(code & 0xFF);
    }
    buf[2 * n] = '\0';
    buf[2 * n + 1] = '\0';
}

// Returns a pointer into `text`, just after the second `c` from the end: "/a/b/" with '/' gives
// "b/". Index 0 is not examined, so "/a/" comes back whole.
char* rrindex(char* text, int c) {
    int len = static_cast<int>(strlen(text));
    int found = 0;
    for (int i = len - 1; i >= 1; --i) {
        if (text[i] == c && ++found == 2) return text + i + 1;
    }
    return text;
}

void month_chg(const char* time_text, char* out) {
    static const char* names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Stays 13 when no name matches at offset 4, giving "-13-"; "Fri Feb 17" gives "-02-".
    int month = 13;
    if (strlen(time_text) >= 7) {
        for (int i = 0; i < 12; ++i) {
            if (strncmp(time_text + 4, names[i], 3) == 0) {
                month = i + 1;
                break;
            }
        }
    }
    snprintf(out, 5, "-%02d-", month);
}

bool get_env(const char* name, char* out, int cap) {
    const char* v = getenv(name);
    if (!v || !*v) {  // empty is unset: no "/" prefix
        out[0] = '\0';
        return true;
    }
    // snprintf returns the untruncated length, so a result equal to `cap` has already lost a
    // character.
    if (snprintf(out, cap, "%s/", v) < cap) return true;
    out[0] = '\0';
    return false;
}

// Button 2 steps up with the tablet option set to 1 but down otherwise.
int get_ud(XButtonEvent ev) {
    if (optparam.tablet == 1) {
        if (ev.button == 1 || ev.button == 2) return 1;
        if (ev.button == 3 || ev.button == 4) return -1;
        return 0;
    }
    if (ev.button == 1) return 1;
    if (ev.button == 2 || ev.button == 3) return -1;
    return 0;
}

void dummy() {}

int dummy0() { return 0; }
