// The per-user settings directory "$HOME/.KIV_QEV/" (an empty prefix when HOME is unset, so the
// per-user files are then taken relative to the working directory).
#pragma once

#include <cstddef>
#include <string>

// Fills `buf` (of `size` bytes) with the prefix; empty when HOME is unset or does not fit.
void get_envhome(char* buf, size_t size);
// The prefix followed by `name`.
std::string settings_path(const char* name);
// Creates the settings directory when it is missing (nothing to do for the empty prefix).
void ensure_settings_dir();
