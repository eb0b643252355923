// The per-user settings directory "$HOME/.KIV_QEV/" (an empty prefix when HOME is unset, so the
// per-user files are then taken relative to the working directory): the shared paths and, for the
// editor's fixed buffers, the prefix alone.
#pragma once

#include <cstddef>

#include "common/settings_dir.hpp"

// Fills `buf` (of `size` bytes) with the prefix; empty when HOME is unset or does not fit.
void get_envhome(char* buf, size_t size);
