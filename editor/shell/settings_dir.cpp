// The per-user settings directory's prefix in a fixed buffer.
#include "editor/shell/settings_dir.hpp"

#include <cstring>
#include <string>

void get_envhome(char* buf, size_t size) {
    if (size == 0) return;
    std::string p = settings_path("");
    if (p.size() >= size) p.clear();
    std::memcpy(buf, p.c_str(), p.size() + 1);
}
