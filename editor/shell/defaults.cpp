// The start-up defaults: every mode's per-visit state (set on every start) and the settings the
// main state backup would restore (set only when it cannot be read).
#include <cstring>

#include "editor/cge/cge_state.hpp"
#include "editor/files/files_state.hpp"
#include "editor/map/map_state.hpp"
#include "editor/obj/obj_state.hpp"
#include "editor/obj2/obj2_state.hpp"
#include "editor/scr/scr_state.hpp"
#include "editor/shell/option_record.hpp"
#include "editor/target/target_state.hpp"

namespace {

void cge_defaults() {
    scrmap_winopen_flag = 0;
    char_bank = 0;
    d_c_sw = 1;
    atr_sw = 1;
    plt_pix_pos = plt_pnt_pos = pl_number = 0;
    char_zoom = 0;
    col_sw = 0;
    bchgmod = bitno0 = bitno1 = 0;
    transp = 0;
    transp_sw = -1;
    sizew_num = sizeh_num = 9;
    // The 9 repeats the value just given to sizew_num and sizeh_num, so both sizes start at (9 +
    // 1) / 10.0 = 1.0; a new starting number has to be entered on both lines.
    sizew = sizeh = (9 + 1) / 10.0;
    angle = 900;
    past_col = spuit_color = ChangeAttrNumber = 0;
    CgeScrollWidth = 1;
    CgeMagMode = CgeCircleMode = 0;
    PInputSW = BitMenuSwitch = 0;
    BitBigX = 913;
    BitBigY = 137;
    // Runs only when it is set, and after BitBigX and BitBigY have their starting values.
    if (BitBigParameterInitial) BitBigParameterInitial();
    CSWinxpos = 913;
    CSWinypos = 137;
    ToneBright = ToneRed = ToneGreen = ToneBlue = 0;
    coldispsw = {34, 173, 512, 768, 0};
    CGEMainMode = 0;
    Spray = 2;
    spuit_sw = DotMaskMode = DotWidthMode = 0;
    PaintType = 1;
    subcgesw = {34, 173, 574, 618, 0};
    ColorZoom = 0;
    cge_sort_bank = cge_sort_mode = cge_sort_flag = 0;
    cge_initpass_flag = 0;
    if (DotMakeMainInitial) DotMakeMainInitial();
    mixcolor = {31, 31, 31, 0, 0x7fff};
}

void scr_defaults() {
    from_bank = scr_bank = scr_zoom = scrmnno = scr_atr = 0;
    c_element = {0, 0, 1, 0};
    s_element = {0, 0, 0, 0};
    // Only the view position is per-visit state; the other scbank fields are settings and are
    // reset in default_settings, so a restored backup keeps them.
    for (BankRecord& r : scbank) r.view_x = r.view_y = 0;
    chm_sw = 1;
    scm_sw = 0;
    SCRCharINCData = 0;
    SCRCharINCStart = 0;
    SCRCharINCEnd = 1023;
    wsdt[0] = {95, 150, 256, 512, 0};
    wsdt[1] = {200, 200, 512, 512, 0};
    scr_initpass_flag = scr_winopen_flag = 0;
}

void obj_defaults() {
    obj_bank = seqno = chzom = putsub = obj_priority = 0;
    ObjScrollWidth = 1;
    SurfaceSW = GroupSW = 1;
    OBJCharChangeData = 0;
    OBJCharChangeStart = 0;
    OBJCharChangeEnd = 511;
    OBJAngle = 10;
    // The first field of each record is its own index; the other fields start alike in all four.
    for (int i = 0; i < 4; ++i) objpara[i] = {i, 0, 1, 0, 128, 128, 0, 0};
    obj_initpass_flag = 0;
}

void map_defaults() {
    map_bank = smp_bank = spl_bank = 0;
    map_zoom = pnl_zoom = smp_zoom = spl_zoom = 0;
    chr_zoom = 1;
    chr_top = pnl_top = map_top = smp_top = spl_top = 0;
    chrmp_flg = pnlmp_flg = 1;
    smpmp_flg = splmp_flg = 0;
    wdt[0] = {783, 329, 256, 512, 0};
    wdt[1] = {95, 329, 512, 512, 0};
    wdt[2] = {400, 200, 512, 512, 0};
    wdt[3] = {631, 373, 512, 512, 0};
    map_chgst = 0;
    map_chged = 16383;
    map_chgsw = map_chgpm = map_chgof = 0;
    pnl_chgst = 0;
    pnl_chged = 1023;
    pnl_chgpm = pnl_chgof = 0;
    map_initpass_flag = map_winopen_flag = 0;
}

// Reads plbank[0] to find the last panel, so the panel banks must already hold their restored or
// default values; a later change to plbank does not reach pnl_to.
void print_defaults() {
    PrintParam& p = pr_para;
    p.printer = 0;
    p.title_out = p.paper_cut = 1;
    p.scr_cell = 0;
    p.chr_no = p.borderline = p.back_frame = p.real_obj = p.pos_data = 1;
    p.map_cell = 0;
    p.pnl_no = p.print_size = 1;
    p.scr_line_from = 0;
    p.scr_line_to = 63;
    p.map_line_from = 0;
    p.map_line_to = 63;
    p.obj_from = 0;
    p.obj_to = 63;
    p.seq_from = 0;
    p.seq_to = 15;
    p.bitmode = 2;
    p.chr_from = 0;
    p.chr_to = 1023;
    p.pnl_from = 0;
    // The last panel of panel bank 0's sheet for its panel size.
    int w = plbank[0].pnl_w & 7, h = plbank[0].pnl_h & 7;
    // The mask lets through 0 to 7, and a width shift above 5 would turn 32 >> w into 0 and pnl_to
    // into -1. With both sizes 0 the result is 512 * 32 - 1 = 16383, which still fits int16_t;
    // with both at 5 it is 16 * 1 - 1 = 15.
    if (w > 5) w = 5;
    if (h > 5) h = 5;
    p.pnl_to = static_cast<int16_t>((512 >> h) * (32 >> w) - 1);
}

}  // namespace

// Touches the state of every mode but no bank settings, except the view positions in scbank.
// print_defaults is the step that depends on data set elsewhere: the size of panel bank 0.
void default_mode_state() {
    cge_defaults();
    scr_defaults();
    obj_defaults();
    map_defaults();
    opt_winopen_flag = 0;
    end_winopen_flag = 0;
    flist[0] = '\0';
    print_defaults();
    obj2_main_initial();
    obj2_initpass_flag = 0;
}

// The counterpart of default_mode_state for what a backup would hold. Since it clears plbank, it
// belongs before default_mode_state when both run; otherwise pnl_to is worked out from the old
// panel size.
void default_settings() {
    AutoTransmitSW = 0;
    for (BankRecord& r : cgbank) r.bitmode = 0;
    // Field by field rather than a whole new record, so view_x and view_y are left to
    // scr_defaults.
    for (BankRecord& r : scbank) {
        r.bitmode = r.charbank = r.half = r.quarter = r.charsize = r.clrchar = 0;
    }
    for (BankRecord& r : plbank) r = BankRecord{};
    for (int& b : map_pbank) b = 0;
    for (ObjBankRecord& r : objbk) r = {0, 0, 1, 0, 1, 0, 0};
    for (int s = 0; s < 24; ++s) {
        fname_tbl[s][0] = '\0';
        file_para[s] = 0;
        mark_flags[s] = 0;
        svbitmode[s] = 0;
    }
    // These three loops must follow the one above, which sets entries 0 to 23 to 0. Afterwards
    // 0-3, 8-11 and 20-23 hold 0, while 4-7, 12-19 and 24-27 hold 255. svbitmode therefore needs
    // at least 28 entries, four more than the loop above covers.
    for (int s = 4; s < 8; ++s) svbitmode[s] = 255;
    for (int s = 12; s < 20; ++s) svbitmode[s] = 255;
    for (int s = 24; s < 28; ++s) svbitmode[s] = 255;
    // The low four bits hold the entry's own number and bit 7 is set as well: entry 0 becomes
    // 0x80, entry 15 becomes 0x8F.
    for (int i = 0; i < 16; ++i) OBJZEFDispSW[i] = i | 0x80;
    std::memset(&prg_dat, 0, sizeof prg_dat);
    std::memset(&lst_dat, 0, sizeof lst_dat);
    std::memset(top_marks, 0, sizeof top_marks);
    default_optparam(&optparam);
    obj2_backup_initial();
}
