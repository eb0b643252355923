// State of the map editor mode: what the start-up sets, then the mode's own model state.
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

// ---------------------------------------------------------------------------------------------
// The mode's own state (map_state.cpp).
// ---------------------------------------------------------------------------------------------

// A selection: cell corners (both inclusive, ordered), the window it was made in and the tool
// that made it (0 put, 1 full put, 2 move, 255 none).
struct SelRect {
    uint16_t x0, y0, x1, y1;
    int16_t code;
    int16_t state;
};

// Window codes of the pressed window.
constexpr int kMapCodeEdit = 2;        // edit area
constexpr int kMapCodeChr = 0x108;     // character sub-window client
constexpr int kMapCodeSmp = 0x208;     // sample-map sub-window client
constexpr int kMapCodePnl = 0x308;     // panel sub-window client
constexpr int kMapCodeSpl = 0x408;     // second panel sub-window client

constexpr int kRcvSize = 98312;        // undo buffer: cells, then index, extents, kind, flag
constexpr int kRcvIndex = 98304;
constexpr int kRcvColumns = 98306;
constexpr int kRcvRows = 98308;
constexpr int kRcvKind = 98310;
constexpr int kRcvNoRedraw = 98311;
constexpr int kRcvNone = 255;

constexpr int kChaW = 512, kChaH = 2048;   // character view image
constexpr int kPnlW = 2048, kPnlH = 512;   // panel view images
constexpr int kMapW = 1024, kMapH = 896;   // edit area image
constexpr int kSmpW = 512, kSmpH = 512;    // sample map image

extern int16_t menu_no;                    // current tool 0-8
extern int16_t attr_no;                    // palette of the attribute tool 0-7
extern int16_t sbank;                      // screen bank the conversion reads 0-3
extern SelRect spos1, spos2, spos3;        // the three selection records
extern int chr_stpos, chr_edpos, pnl_stpos, pnl_edpos;  // picked ends of the renumbering
extern uint8_t rcv[kRcvSize];              // one-step undo record
extern uint8_t wr_tbl[kPanelCells];        // sheet positions a map render redraws
extern uint8_t sv_pnl[32 * 192];           // panel move buffer, 32 x 32 six-byte cells
extern uint8_t sv_map[56 * 384];           // map move buffer, 56 x 64 six-byte cells
extern uint8_t chr_dbuf[kChaW * kChaH];    // character view pixels
extern uint8_t pnl_dbuf[kPnlW * kPnlH];    // panel view pixels
extern uint8_t map_dbuf[kMapW * kMapH];    // edit area pixels
extern uint8_t smp_dbuf[kSmpW * kSmpH];    // sample map pixels
extern uint8_t spl_dbuf[kPnlW * kPnlH];    // second panel view pixels
