// What the placeholders of the editing modes and the target link record, for the tests.
#pragma once

#include <vector>

// One call of an automatic-transmission routine.
struct AutoTransmCall {
    char kind;    // 'c' characters, 'o' colours, 's' screen
    int bank;
    long time_ms; // time of day in milliseconds
};
extern std::vector<AutoTransmCall> auto_transm_calls;
