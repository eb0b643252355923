// Included before every source of the fuzz build: exit() becomes a call that may throw, so that
// a harness can end one input where the program would end its process, every frame on the way
// unwound and what it owns freed, as the end of the process would free it.
#pragma once

#include <cstdlib>

[[noreturn]] void kiv_fuzz_exit(int status);
namespace std {
using ::kiv_fuzz_exit;
}
#define exit(status) kiv_fuzz_exit(status)
