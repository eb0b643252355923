// The texts of the OBJ2 mode's value fields.
#include "editor/obj2/obj2_texts.hpp"

#include <cstdlib>

// Formats the mode's values as short texts. Hexadecimal fields are built from this table and
// decimal ones from digit(), while sizes and switch labels are looked up. The angle and offset
// texts are padded with spaces to a constant width.
const char* const number[16] = {"0", "1", "2", "3", "4", "5", "6", "7",
                                "8", "9", "A", "B", "C", "D", "E", "F"};

namespace {
// Pairs of small and large size, one pair for each size mode: mode 1 with the large flag reads
// entry 3, "32x32".
const char* const kSizes[12] = {"8x8",   "16x16", "8x8",   "32x32", "8x8",   "64x64",
                                "16x16", "32x32", "16x16", "64x64", "32x32", "64x64"};
// Rows follow the order of Obj2Switch, so the two must change together.
const char* const kSwitches[8][2] = {
    {"All", "Surface"},  {"Single", "Group"},    {"Normal", "Long"},
    {"Barabara", "Katamari"}, {"Up-Down", "Left-Right"}, {"Put On", "Put Change"},
    {"Manual", "Auto"},  {"Nomal Window", "Wide Window"}};
char digit(int d) { return static_cast<char>('0' + d); }
}  // namespace

std::string obj2_prefixed_digit(const char* prefix, int value) {
    return std::string(prefix) + number[value & 15];
}

const char* obj2_size_text(int sizemode, int large) {
    // The second modulo brings negative modes into range: -1 becomes 5.
    int sm = ((sizemode % 6) + 6) % 6;
    return kSizes[sm * 2 + (large & 1)];
}

std::string obj2_hex2(int value) {
    return std::string(number[(value >> 4) & 15]) + number[value & 15];
}

std::string obj2_angle_text(int a) {
    // Expects 0 to 9999, so that each part is a single decimal digit.
    int h = a / 1000, t = (a % 1000) / 100, u = (a % 100) / 10, d = a % 10;
    std::string s;
    if (h != 0) {
        s += digit(h);
        // The tens digit is written even when it is 0, as in 1050, which gives "105.0".
        s += digit(t);
    } else if (t != 0) {
        s += ' ';
        s += digit(t);
    } else {
        s += "  ";
    }
    s += digit(u);
    s += '.';
    s += digit(d);
    return s;
}

std::string obj2_offset_text(int v) {
    std::string s(1, v < 0 ? '-' : v > 0 ? '+' : '\x08');
    int a = std::abs(v);
    int th = (a % 10000) / 1000, hu = (a % 1000) / 100, te = (a % 100) / 10, on = a % 10;
    // Leading zeros become spaces but inner zeros stay: -50 gives "-  50", 7 gives "+   7" and
    // 1005 gives "+1005".
    if (th != 0) {
        s += digit(th);
        s += digit(hu);
        s += digit(te);
    } else {
        s += ' ';
        if (hu != 0) {
            s += digit(hu);
            s += digit(te);
        } else {
            s += ' ';
            s += te ? digit(te) : ' ';
        }
    }
    s += digit(on);
    return s;
}

std::string obj2_change_number_text(int n) {
    return std::string(number[(n >> 8) & 15]) + number[(n >> 4) & 15] + number[n & 15];
}

// Only the low bit of the value picks the label.
const char* obj2_switch_text(Obj2Switch which, int value) { return kSwitches[which][value & 1]; }
