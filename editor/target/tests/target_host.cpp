// A small program for the target link's GUI tests: the editor's start-up and mode loop with a
// chosen target program and, on request, the automatic transmission switched on.
//   target_host [program=NAME] [auto=1]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "editor/shell/mode_entries.hpp"
#include "editor/shell/shell_state.hpp"
#include "editor/shell/xlayer/xlayer.hpp"
#include "editor/target/target_state.hpp"

int main(int argc, char** argv)
{
    std::string program;
    bool automatic = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a.rfind("program=", 0) == 0) program = a.substr(8);
        if (a == "auto=1") automatic = true;
    }
    char* args[] = {argv[0], nullptr};
    if (initialize(1, args) < 0) return 1;
    if (!program.empty()) {
        if (set_program_paths(program.c_str()) != 0) return 2;
        read_addtbl(nullptr);
        read_lstfile(nullptr);
    }
    if (automatic) AutoTransmitSW = 1;
    std::printf("ready\n");
    std::fflush(stdout);
    mode_loop();
    free_fonts();
    free_pools();
    free_pixmaps();
    Close_display();
    return 0;
}
