// Test probe: runs the job file readers named by its first argument (c characters, s screen,
// o objects, q sequences, p panel, m map) after the parameter block and colours of the job file
// named by its second, and prints "read" when all of them were complete.
#include <cstdio>
#include <cstring>

#include "printers/core/job_reader.hpp"
#include "printers/core/print_state.hpp"

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    filename = argv[2];
    initial_color();
    _initial_read();
    for (const char* r = argv[1]; *r; ++r) {
        switch (*r) {
            case 'c': _character_read(); break;
            case 's': _screen_read(); break;
            case 'o': _obj_read(); break;
            case 'q': _objseq_read(); break;
            case 'p': _panel_read(); break;
            case 'm': _map_read(); break;
            default: return 2;
        }
    }
    std::printf("read\n");
    return 0;
}
