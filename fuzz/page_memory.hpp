// The print core's page target in memory (page_memory.cpp), linked into the print harnesses in
// place of the X server's.
#pragma once

#include <cstddef>

namespace fuzz {

// Forgets every pixmap and that the display was opened, as a fresh process has neither.
void page_memory_reset();
// Whether print_X_initial ran since the reset.
bool page_memory_opened();
// The pixmaps that exist now.
size_t page_memory_pixmaps();

}  // namespace fuzz
