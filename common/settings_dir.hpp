// The per-user settings directory "$HOME/.KIV_QEV/" of the editor and the image tool; with HOME
// unset (or empty) the per-user files are taken relative to the working directory.
#pragma once

#include <string>

// "$HOME/.KIV_QEV/" followed by `name`, or `name` alone with HOME unset.
std::string settings_path(const char* name);
// Creates the settings directory when it is missing (nothing to do with HOME unset), so that a
// first run on a fresh account can write its files there; true when this call made it.
bool ensure_settings_dir();
