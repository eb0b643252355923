// Result state, region, overlay and sprite-table globals of the interactive converter's
// conversions, shared by trv's window side and the batch converter's drivers.
#pragma once

#include <cstdint>

extern int fileformat;          // kind of the loaded picture (-1 none; 5, 6, 7: CGX of 2, 4, 8 bits)
extern int maskflag;            // 1: pixels near the key colour are masked
extern int henkan;              // last result: 0 none, 1/2/3 colour of 2/4/8 bits, 4 OBJ, 5 BG
extern int hsave;               // 0 while the last result is unsaved (2 at start, 1 after Save)
extern int inf;                 // status line flags: bit 1 redraw, 2 OBJ, 3 BG, 5-6 bit mode + 1, 7 region
extern int slf;                 // region: bit 0 chosen, bit 1 frame to draw
extern int slx, sly;            // region's top-left pixel in the source
extern int slox, sloy;          // region frame's previous position (-1 none)
extern int objmode;             // overlay of the result pane: 0 none, 1 sprite frames, 2 BG view
extern int sflg;                // character picked in the BG view (-1 none)
extern int omax, ominb, omins;  // sprites placed: all, 16x16, 8x8
extern int obyte;               // bytes of the OBJ result's character data
extern int32_t axis[128][4];    // sprite table: size flag (1 16x16), x, y, first character
extern uint16_t szsc[1024];     // the BG conversion's copy of the screen words
extern int smax, sbyte;         // the BG conversion's characters kept and their bytes
extern char result_base[1024];  // fixed path of the result files, before the extension ("/tmp/TMP")

// Display steps the drivers call; null ones are skipped, so the drivers run without a display.
struct TrvHooks {
    void (*message)(int number) = nullptr;       // message dialog with text `number`
    int (*getsize)() = nullptr;                  // region choice: 1 accepted, -1 cancelled
    void (*busy)(int where) = nullptr;           // busy window (0 centre, 1 left)
    void (*source_view)() = nullptr;             // redraw the source pane at origin (0, 0)
    void (*result_view)() = nullptr;             // render the result pane and its scroll bars
};
extern TrvHooks trv_hooks;
