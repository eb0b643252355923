// A small program for the OBJ2 mode's GUI tests: the editor's start-up and mode loop entered in
// the OBJ2 mode, with a known pattern in the character pool, and the data of bank 0 written
// to a file whenever the mode is left for the character editor.
//   obj2_host [delay=MS] [program=NAME] [dump=PATH]
//     delay=MS      switches the automatic transmission on with that idle delay
//     program=NAME  chooses the target program NAME ($KIVPROG/NAME.ADD as its address table)
//     dump=PATH     the file the 64 objects of bank 0 (386 bytes each) and its 16 sequences
//                   (128 bytes each) are written to
#include <cstdio>
#include <cstdlib>
#include <string>

#include "editor/obj2/obj2_state.hpp"
#include "editor/shell/mode_entries.hpp"
#include "editor/shell/shell_state.hpp"
#include "editor/shell/xlayer/xlayer.hpp"
#include "editor/target/target_state.hpp"

namespace {

std::string dump_path;
void (*cge_entry)() = nullptr;

void dump_then_cge() {
    if (!dump_path.empty()) {
        std::string tmp = dump_path + ".tmp";
        if (FILE* f = std::fopen(tmp.c_str(), "wb")) {
            for (const Obj2Object* o : OBJ2Data[0].obj) std::fwrite(o, 1, sizeof *o, f);
            std::fwrite(OBJ2Data[0].seq, 1, sizeof OBJ2Data[0].seq, f);
            std::fclose(f);
            std::rename(tmp.c_str(), dump_path.c_str());
        }
    }
    std::printf("left obj2\n");
    std::fflush(stdout);
    cge_entry();
}

}  // namespace

int main(int argc, char** argv) {
    int delay = -1;
    std::string program;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a.rfind("delay=", 0) == 0) delay = std::atoi(a.c_str() + 6);
        if (a.rfind("program=", 0) == 0) program = a.substr(8);
        if (a.rfind("dump=", 0) == 0) dump_path = a.substr(5);
    }
    char* args[] = {argv[0], nullptr};
    if (initialize(1, args) < 0) return 1;
    // Characters 0-255 of bank 0: colour (n + pixel) & 15 over palette bits n & 7.
    for (int n = 0; n < 256; ++n)
        for (int i = 0; i < 64; ++i)
            chars[n]->dot[i] = static_cast<uint8_t>(((n & 7) << 4) | ((n + i) & 15));
    if (!program.empty() && (set_program_paths(program.c_str()) != 0 || read_addtbl(nullptr) != 0))
        return 2;
    if (delay >= 0) {
        AutoTransmitSW = 1;
        optparam.delay = delay;
    }
    modeno0 = 4;
    cge_entry = mode_entry[0];
    mode_entry[0] = dump_then_cge;
    std::printf("ready\n");
    std::fflush(stdout);
    mode_loop();
    free_fonts();
    free_pools();
    free_pixmaps();
    Close_display();
    return 0;
}
