// The option record's 36-byte stored form and its defaults.
#pragma once

#include <cstdint>

#include "editor/shell/shell_state.hpp"

constexpr int kOptParamBytes = 36;

// The record as stored: fields at their offsets, 32-bit values big-endian.
void optparam_to_bytes(const OptParam& p, uint8_t out[kOptParamBytes]);
void optparam_from_bytes(const uint8_t in[kOptParamBytes], OptParam* p);
// The defaults set when the main state backup cannot be read (tablet and delay untouched).
void default_optparam(OptParam* p);
