// The editor's start-up in its fixed order (pools, defaults, state backups, main window, work
// pixmaps, icons, fonts, colours, cursors) and the release of what it made.
#include "editor/cge/cge_state.hpp"
#include "editor/files/state_backup.hpp"
#include "editor/shell/shell_state.hpp"
#include "editor/shell/xlayer/xlayer.hpp"

// Brings the editor from nothing to a state where the mode loop can run, and releases the fonts,
// GCs and pixmaps again. initialize fills the pools and options first, then opens the main window
// with the colours found there, and makes the pixmaps, icons, fonts and cursors after it. Two
// tables drive the work pixmaps and text fonts, and the pixmap table serves both creation and
// release. The modes share five large pixmaps under names of their own.
ModelColor* backup_colors;
ModelColor backupcolor[256];
int scroll_type;
int G_step;
int G_number;

Pixmap g_pdisp1_pix, g_pdisp2_pix, g_pdisp3_pix, g_pdisp4_pix, g_work_pix;
Pixmap g_work512x16_pix, g_work16x512_pix, g_work255x16_pix, g_work16x255_pix;
Pixmap g_work100x60_pix, g_work60x70_pix, g_work255x255_pix, g_work70x62_pix;
Pixmap g_work40x31_pix[2];
Pixmap g_work100x30_pix[6];
Pixmap g_work60x20_pix[20];
Pixmap g_work34x34_pix[16];
Pixmap g_work66x66_pix[5];
Pixmap g_work140x126_pix[5];
Pixmap g_work100x28_pix[18];
Pixmap g_work49x30_pix[4];
Pixmap g_work64x28_pix[7];
Pixmap g_work255x40_pix[20];

// These names own no pixmap: bind_mode_pixmaps copies ids into them, and they must not be freed
// separately.
Pixmap col_pix[2], work_pix, PalletteTablePix, cge_work0_pix;
Pixmap chr_pix, SCRwork_pix, scr_pix, scr_work0_pix, scr_work1_pix;
Pixmap chrpix, obj_work0_pix, obj_work1_pix;
Pixmap chrpmap, mappmap, smppmap, pnlpmap, splpmap;
Pixmap obj2_work0_pix, obj2_work1_pix, obj2_work2_pix, obj2_work3_pix, obj2_work4_pix;

namespace {

// The work pixmaps in the order they are made.
struct WorkPixmaps {
    // Address of a single pixmap or of an array's element 0; count must equal the array's length,
    // since the loops index first[0] to first[count - 1].
    Pixmap* first;
    int width, height, count;
};
const WorkPixmaps kWorkPixmaps[] = {
    {&g_pdisp1_pix, 512, 2048, 1},     {&g_pdisp2_pix, 1024, 896, 1},
    {&g_pdisp3_pix, 1024, 896, 1},     {&g_pdisp4_pix, 2048, 512, 1},
    {&g_work_pix, 2048, 512, 1},       {&g_work512x16_pix, 512, 16, 1},
    {&g_work16x512_pix, 16, 512, 1},   {&g_work255x16_pix, 255, 16, 1},
    {&g_work16x255_pix, 16, 255, 1},   {&g_work100x60_pix, 100, 60, 1},
    {&g_work60x70_pix, 60, 70, 1},     {&g_work255x255_pix, 255, 255, 1},
    {&g_work70x62_pix, 70, 62, 1},     {g_work40x31_pix, 40, 31, 2},
    {g_work100x30_pix, 100, 30, 6},    {g_work60x20_pix, 60, 20, 20},
    {g_work34x34_pix, 34, 34, 16},     {g_work66x66_pix, 66, 66, 5},
    {g_work140x126_pix, 140, 126, 5},  {g_work100x28_pix, 100, 28, 18},
    {g_work49x30_pix, 49, 30, 4},      {g_work64x28_pix, 64, 28, 7},
    {g_work255x40_pix, 255, 40, 20},
};

// The text fonts of the writers, with their GCs.
struct TextFont {
    // Addresses of the globals, so that font_gc_load can fill both through the table.
    XFontStruct** font;
    GC* gc;
    const char* name;
};
// In the long names, 16 is the pixel height and c-80 a fixed cell 8 pixels wide; the jisx0208
// fonts have cells twice as wide as their Latin partners or nearly so (16 to 8, 18 to 10).
const TextFont kTextFonts[] = {
    {&afonts, &agcs, "-*-fixed-medium-r-normal--16-*-75-75-c-80-*"},
    {&afontm, &agcm, "-*-fixed-medium-r-normal--20-*-75-75-c-100-*"},
    {&jfonts, &jgcs, "-*-fixed-medium-r-normal--16-*-75-75-c-160-jisx0208.1983-0"},
    {&jfontm, &jgcm, "--mincho-medium-r-normal--18-*-75-75-c-180-jisx0208.1983-0"},
    {&afontx, &agcx, "6x10"},
};

}  // namespace

int initialize(int argc, char** argv) {
    modeno0 = 0;
    ProcessDone = 0;
    backup_colors = backupcolor;
    mixc = 253;
    scroll_type = 0;
    G_step = 16;
    G_number = 224;

    // The pools come before anything that fills them, and the defaults before the backups, so that
    // what is read replaces them.
    if (alloc_pools() < 0) return -1;
    default_mode_state();
    read_state_backups();
    // Taken only now, as the backups may have changed the option record, and before the window is
    // opened and the icons are drawn.
    fore = optparam.fore_cell;
    back = optparam.back_cell;
    FreeSaveWindow(topsavewind);

    Open_m_window(argc, argv);
    if (open_work_pixmaps() < 0) return -1;
    // Copies ids, so it must follow open_work_pixmaps.
    bind_mode_pixmaps();
    make_mainmenu_pix();
    make_submenu_pix();
    make_commenu_pix();
    make_subicon_pix();
    load_fonts();
    directcolor_set();
    color_initial();
    cursor_pix_write();
    flush();
    return 0;
}

void load_fonts() {
    for (const TextFont& f : kTextFonts) font_gc_load(f.font, f.gc, f.name);
}

int open_work_pixmaps() {
    for (const WorkPixmaps& w : kWorkPixmaps) {
        for (int i = 0; i < w.count; ++i) {
            Open_pixmap(&w.first[i], w.width, w.height);
            // Stops at the first failure; the entries after it keep their zero from static storage
            // on a first run.
            if (!w.first[i]) return -1;
        }
    }
    return 0;
}

void bind_mode_pixmaps() {
    // One pixmap per line for all modes: drawing into chr_pix also changes col_pix[0] and
    // obj2_work0_pix, so a mode cannot count on its picture surviving a visit to another.
    col_pix[0] = chr_pix = chrpix = chrpmap = obj2_work0_pix = g_pdisp1_pix;
    col_pix[1] = SCRwork_pix = obj_work0_pix = mappmap = obj2_work1_pix = g_pdisp2_pix;
    work_pix = scr_pix = obj_work1_pix = smppmap = obj2_work2_pix = g_pdisp3_pix;
    PalletteTablePix = scr_work0_pix = pnlpmap = obj2_work3_pix = g_pdisp4_pix;
    cge_work0_pix = scr_work1_pix = splpmap = obj2_work4_pix = g_work_pix;
}

void clear_work_pixmaps() {
    // Only the five large shared pixmaps are wiped; the smaller ones keep their contents.
    const Pixmap shared[] = {g_pdisp1_pix, g_pdisp2_pix, g_pdisp3_pix, g_pdisp4_pix, g_work_pix};
    for (Pixmap p : shared) {
        Window root;
        int x, y;
        unsigned w, h, border, d;
        // The size comes from the pixmap itself, so a change in the table needs none here; a
        // pixmap whose query fails is skipped.
        if (Sizeofpixmap(p, &root, &x, &y, &w, &h, &border, &d))
            Fillboxp(p, gc, 0, 0, static_cast<int>(w), static_cast<int>(h), back);
    }
}

void free_fonts() {
    // Covers more than load_fonts loads: only the last five are in kTextFonts.
    XFontStruct** fonts[] = {&font0, &font1, &f8x13b, &f6x13b, &f_i24,
                             &afonts, &afontm, &jfonts, &jfontm, &afontx};
    for (XFontStruct** f : fonts) {
        free_font(*f);
        *f = nullptr;
    }
    // gc goes too, so clear_work_pixmaps, which fills with it, must not run afterwards.
    GC* gcs[] = {&gc, &gc1, &gc813b, &gc613b, &gc_i24, &xorgc, &rgc,
                 &agcs, &agcm, &jgcs, &jgcm, &agcx};
    for (GC* g : gcs) {
        free_gc(*g);
        *g = nullptr;
    }
}

void free_pixmaps() {
    free_icon_pixmaps();
    for (const WorkPixmaps& w : kWorkPixmaps) {
        for (int i = 0; i < w.count; ++i) {
            Free_pixmap(w.first[i]);
            // Zeroes the owning id only; the names set in bind_mode_pixmaps keep the old value
            // until it runs again.
            w.first[i] = 0;
        }
    }
}
