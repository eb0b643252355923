// State of the map editor mode that the start-up sets. The mode adds its window-side state.
#pragma once

#include <cstdint>

#include "editor/cge/cge_state.hpp"

extern int map_bank, smp_bank, spl_bank;          // map, second map and sub-window panel bank
extern int map_zoom, pnl_zoom, chr_zoom, smp_zoom, spl_zoom;  // zooms
extern int16_t chr_top, pnl_top, map_top, smp_top, spl_top;   // scroll positions
extern int chrmp_flg, pnlmp_flg, smpmp_flg, splmp_flg;       // which sub-windows are shown
extern WindowPlace wdt[4];   // MAPSchrStage, MAPSpnlStage, MAPSmapStage, MAPEpnlStage
extern int16_t map_chgst, map_chged, map_chgsw, map_chgpm, map_chgof;  // map character change
extern int16_t pnl_chgst, pnl_chged, pnl_chgpm, pnl_chgof;             // panel character change
extern int map_initpass_flag;   // first entry done
extern int map_winopen_flag;    // the mode's windows are open
