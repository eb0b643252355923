// The per-user settings directory.
#include "editor/shell/settings_dir.hpp"

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>

namespace {
std::string prefix() {
    const char* home = std::getenv("HOME");
    if (!home || !*home) return {};  // empty is unset: never the root's "/.KIV_QEV/"
    return std::string(home) + "/.KIV_QEV/";
}
}  // namespace

void get_envhome(char* buf, size_t size) {
    if (size == 0) return;
    std::string p = prefix();
    if (p.size() >= size) p.clear();
    std::memcpy(buf, p.c_str(), p.size() + 1);
}

std::string settings_path(const char* name) { return prefix() + name; }

void ensure_settings_dir() {
    std::string p = prefix();
    if (p.empty()) return;
    p.pop_back();
    mkdir(p.c_str(), 0755);  // an existing directory is fine
}
