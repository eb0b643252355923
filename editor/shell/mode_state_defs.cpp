// Definitions of the mode globals that the start-up sets and the backups keep, for the modes
// whose own folders declare them (character, screen, object and map editors, target link, FILE).
#include "editor/cge/cge_state.hpp"
#include "editor/files/files_state.hpp"
#include "editor/map/map_state.hpp"
#include "editor/obj/obj_state.hpp"
#include "editor/scr/scr_state.hpp"
#include "editor/target/target_state.hpp"

// Shell records and the mode loop.
BankRecord cgbank[kBanks];
BankRecord scbank[kBanks];
BankRecord plbank[kBanks];
ObjBankRecord objbk[kBanks];
int map_pbank[kBanks];
// Starts zeroed like the other globals here; default_optparam does not set tablet or delay, so
// after it runs they still hold zero unless something wrote them earlier.
OptParam optparam;
PrintParam pr_para;
// The OPTION dialog steps fore and back through cells 128 to 255 and copies a new cell number into
// optparam. These starting values, 255 and 254, are the same pair that default_optparam puts in
// the record.
unsigned long fore = 255;
unsigned long back = 254;
unsigned long mixc = 253;
int modeno0;
int sv_modeno;
int ProcessDone;
int TransmitSW;
int AutoTransmitSW;
// Zero until open_opt_win has built the dialog's windows, then 1; setting it back to zero would
// make the next opening build them again.
int opt_winopen_flag;
int end_winopen_flag;

// Character editor.
int scrmap_winopen_flag;
int char_bank;
int d_c_sw;
int atr_sw;
int plt_pix_pos, plt_pnt_pos, pl_number;
int char_zoom;
int col_sw;
int bchgmod, bitno0, bitno1;
int transp;
int transp_sw;
int sizew_num, sizeh_num;
double sizew, sizeh;
int angle;
int past_col, spuit_color, ChangeAttrNumber;
int CgeScrollWidth;
int CgeMagMode, CgeCircleMode;
int PInputSW, BitMenuSwitch;
int BitBigX, BitBigY;
int CSWinxpos, CSWinypos;
int ToneBright, ToneRed, ToneGreen, ToneBlue;
WindowPlace coldispsw;
int CGEMainMode;
int Spray;
int spuit_sw, DotMaskMode, DotWidthMode;
int PaintType;
WindowPlace subcgesw;
int ColorZoom;
int cge_sort_bank, cge_sort_mode, cge_sort_flag;
int cge_initpass_flag;
ColorEntry mixcolor;
uint8_t DotMaskData[16][64];

// Screen editor.
int scr_bank, scr_zoom, scrmnno, scr_atr, from_bank;
ScrElement c_element, s_element;
int chm_sw, scm_sw;
int SCRCharINCData, SCRCharINCStart, SCRCharINCEnd;
WindowPlace wsdt[2];
int scr_initpass_flag, scr_winopen_flag;

// Object editor.
int obj_bank, seqno, chzom, putsub, obj_priority;
int ObjScrollWidth;
int SurfaceSW, GroupSW;
int OBJCharChangeData, OBJCharChangeStart, OBJCharChangeEnd;
int OBJAngle;
ObjPanel objpara[4];
int obj_initpass_flag;

// Map editor.
int map_bank, smp_bank, spl_bank;
int map_zoom, pnl_zoom, chr_zoom, smp_zoom, spl_zoom;
int16_t chr_top, pnl_top, map_top, smp_top, spl_top;
int chrmp_flg, pnlmp_flg, smpmp_flg, splmp_flg;
WindowPlace wdt[4];
int16_t map_chgst, map_chged, map_chgsw, map_chgpm, map_chgof;
int16_t pnl_chgst, pnl_chged, pnl_chgpm, pnl_chgof;
int map_initpass_flag, map_winopen_flag;

// Target link.
ProgramRecord prg_dat;
ProgramRecord lst_dat;
uint8_t top_marks[8];
char addtbl[kAddressLines][128];
int OBJZEFDispSW[16];
// The OPTION dialog writes bytes 67 to 69 of this record, together with adofset[4], when the fixed
// OBJ transfer is chosen.
ZefParams zefdat;
uint8_t bankdat[9];
int32_t adofset[9];
uint8_t col_bank;
uint8_t objq_bank;
Zef2Params zef2dat;
uint8_t bankdat2[8];
int32_t adofset2[8];
uint8_t colz_bank;
uint8_t objz_bank;
char bgchr_name[4][129];

// FILE sub-menu slots.
char fname_tbl[kFileSlots][kSlotPath];
uint16_t file_para[kFileSlots];
uint8_t mark_flags[kFileSlots];
uint8_t svbitmode[kFileSlots];
char flist[kSlotPath];
// The lower-case spelling of entry i is entry i + 7: extn[2] is ".SCR" and extn[9] is ".scr". Keep
// both halves in the same order. A const object at namespace scope has internal linkage unless an
// extern declaration is already visible, so the header declaring these tables must stay included
// above.
const char* const extn[14] = {".CGX", ".COL", ".SCR", ".OBJ", ".MAP", ".PNL", ".OBZ",
                              ".cgx", ".col", ".scr", ".obj", ".map", ".pnl", ".obz"};
const char* const extex[2] = {".OBX", ".obx"};
const char* const extfl = ".FLS";
