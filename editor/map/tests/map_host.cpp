// A small program for the map editor's GUI tests: the editor's start-up and mode loop, opened
// in the map editor on known characters and a panel sheet whose every cell is set; at the end
// it prints the first cell of map 0.
#include <cstdio>

#include "editor/shell/mode_entries.hpp"
#include "editor/shell/shell_state.hpp"
#include "editor/shell/xlayer/xlayer.hpp"

int main(int argc, char** argv)
{
    char* args[] = {argv[0], nullptr};
    (void)argc;
    if (initialize(1, args) < 0) return 1;
    for (int b = 0; b < kBanks; ++b)
        for (int n = 0; n < kCharsPerBank; ++n)
            for (int i = 0; i < 64; ++i)
                chars[b * kCharsPerBank + n]->dot[i] = static_cast<uint8_t>((n * 5 + i * 3 + (i >> 3)) & 15);
    // Each sheet row starts one character further on, so that rows look different.
    for (int p = 0; p < kPanelCells; ++p)
        *plchar[p] = ScreenCell{0, 0, 1, 1, static_cast<uint16_t>((p + (p >> 5)) & 1023)};
    plbank[0].bitmode = 1;
    modeno0 = 3;
    std::printf("ready\n");
    std::fflush(stdout);
    mode_loop();
    // What the session left in the first cell of map 0, for the tests.
    const MapCell& m = *mpchar[0];
    std::printf("map 0 cell 0: used %d column %d row %d\n", m.used, m.column, m.row);
    std::fflush(stdout);
    free_fonts();
    free_pools();
    free_pixmaps();
    Close_display();
    return 0;
}
