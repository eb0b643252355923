// The per-user settings directory.
#include "common/settings_dir.hpp"

#include <sys/stat.h>

#include <cstdlib>

std::string settings_path(const char* name) {
    const char* home = std::getenv("HOME");
    if (!home || !*home) return name;  // empty is unset: never the root's "/.KIV_QEV/"
    return std::string(home) + "/.KIV_QEV/" + name;
}

bool ensure_settings_dir() {
    std::string dir = settings_path("");
    if (dir.empty()) return false;
    dir.pop_back();
    return mkdir(dir.c_str(), 0755) == 0;  // an existing directory is fine
}
