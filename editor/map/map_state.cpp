// The map editor's own globals; the ones the start-up sets live with the shell.
#include "editor/map/map_state.hpp"

int16_t menu_no;
int16_t attr_no;
int16_t sbank;
SelRect spos1{0, 0, 0, 0, 0, 255}, spos2{0, 0, 0, 0, 0, 255}, spos3{0, 0, 0, 0, 0, 255};
int chr_stpos, chr_edpos, pnl_stpos, pnl_edpos;
uint8_t rcv[kRcvSize] = {};
uint8_t wr_tbl[kPanelCells];
uint8_t sv_pnl[32 * 192];
uint8_t sv_map[56 * 384];
uint8_t chr_dbuf[kChaW * kChaH];
uint8_t pnl_dbuf[kPnlW * kPnlH];
uint8_t map_dbuf[kMapW * kMapH];
uint8_t smp_dbuf[kSmpW * kSmpH];
uint8_t spl_dbuf[kPnlW * kPnlH];
