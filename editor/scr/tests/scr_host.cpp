// A small program for the screen editor's GUI tests: the editor's start-up and mode loop,
// opened in the screen editor on a known character pattern, with the transmission of a screen
// bank recorded instead of sent: each send writes the bank's cells to a file and a line to
// standard output.
//   scr_host pool=PATH [delay=MS]
//     delay=MS  the idle delay of the automatic transmission (switched on in the mode)
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "editor/scr/scr_windows.hpp"
#include "editor/scr/tests/host_cells.hpp"
#include "editor/shell/mode_entries.hpp"
#include "editor/shell/shell_state.hpp"

namespace {

std::string pool_path;

int record_scr(int bank)
{
    if (!pool_path.empty()) {
        std::string tmp = pool_path + ".tmp";
        if (FILE* f = std::fopen(tmp.c_str(), "wb")) {
            for (int i = 0; i < kScreenCells; ++i) {
                const ScreenCell& c = *scchar[(bank & 3) * kScreenCells + i];
                unsigned char b[6] = {c.flip, c.priority, c.palette, c.set,
                                      static_cast<unsigned char>(c.character >> 8),
                                      static_cast<unsigned char>(c.character & 255)};
                std::fwrite(b, 1, 6, f);
            }
            std::fclose(f);
            std::rename(tmp.c_str(), pool_path.c_str());
        }
    }
    std::printf("send scr %d %ld\n", bank, now_ms());
    std::fflush(stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "pool=", 5) == 0) pool_path = argv[i] + 5;
    int delay = -1;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "delay=", 6) == 0) delay = std::atoi(argv[i] + 6);
    char* args[] = {argv[0], nullptr};
    if (initialize(1, args) < 0) return 1;
    for (int b = 0; b < kBanks; ++b)
        for (int n = 0; n < kCharsPerBank; ++n)
            for (int i = 0; i < 64; ++i) chars[b * kCharsPerBank + n]->dot[i] = scrtest::host_dot(b, n, i);
    if (delay >= 0) optparam.delay = delay;
    scr_send_scr = record_scr;
    modeno0 = 1;
    std::printf("ready\n");
    std::fflush(stdout);
    mode_loop();
    free_fonts();
    free_pools();
    free_pixmaps();
    Close_display();
    return 0;
}
