// A command-line program that runs one child as planetoraw and the printer programs do: it
// catches the end signals as a writer of files does and runs its arguments as the child, then
// says the child's wait status on standard output.
#include <cstdio>
#include <cstring>

#include "common/child_runner.hpp"
#include "common/replace_file.hpp"

int main(int argc, char** argv)
{
    if (argc < 2) return 2;
    discard_replacements_on_termination();
    int status = 0;
    if (const int err = run_child(const_cast<const char* const*>(argv + 1), status); err != 0) {
        std::printf("cannot start: %s\n", std::strerror(err));
        return 2;
    }
    std::printf("status %d\n", status);
    return 0;
}
