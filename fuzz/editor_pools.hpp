// The editor's pools as its start-up leaves them, made once for the harnesses of its readers.
#pragma once

#include <cstdlib>

#include "editor/shell/shell_state.hpp"

namespace fuzz {

inline void editor_pools() {
    static const bool made = [] {
        if (alloc_pools() != 0) std::abort();
        default_mode_state();
        default_settings();
        return true;
    }();
    (void)made;
}

}  // namespace fuzz
