// The button pictures and cursors made once at start-up: the icon tables as pixmaps in the
// interface colours (ink `fore`, paper `back`), the single icons, the corner masks, and the
// arrow, cross and clock cursors.
#include <deque>
#include <string>

#include "editor/shell/shell_state.hpp"
#include "editor/shell/xlayer/icon_pictures.hpp"
#include "editor/shell/xlayer/xlayer.hpp"

namespace {

// The drawn pictures stay alive as long as the icon tables point at them.
std::deque<Bits>& store() {
    // A deque never moves its elements when one is added at the end, so the references returned by
    // keep and the addresses held by the icon tables stay valid as more pictures come in. A vector
    // could not promise that for the Bits objects. Nothing is taken out again.
    static std::deque<Bits> s;
    return s;
}

// Takes the picture by value, moves it into the store and returns the stored one. Callers must go
// on with this reference, since the object they passed in is gone by the end of their statement.
const Bits& keep(Bits b) {
    store().push_back(std::move(b));
    return store().back();
}

// Only the address of the bits is handed over, so b has to be a picture that lives in store().
// With a temporary the table entry would point at freed memory.
IconData as_icon(const Bits& b) { return IconData{b.data().data(), b.width(), b.height()}; }

// The colours fore and back are those in force at this call, so they must be set up first, and a
// later change of them calls for freeing and making the pixmaps again.
void to_pixmap(Pixmap* p, const Bits& b) {
    Pixmapfrombitmap(p, b.data().data(), b.width(), b.height(), fore, back);
}

// The captions of one button. A one-line caption has an empty l2, not a null one, because both go
// into std::string parameters, which cannot be built from null.
struct Words {
    const char* l1;
    const char* l2;
};

// The position in this table is the index into main_menu_icondata and g_mmenu_pix, so a reordered
// entry puts its caption on another button.
const Words kMainMenu[8] = {{"CGE", ""},     {"SCR", ""},      {"OBJ", ""},     {"MAP", ""},
                            {"OBJ2", ""},    {"IMAGE", "1"},   {"IMAGE", "2"},  {"IMAGE", "3"}};
// Tied by position to sub_menu_icondata and g_smenu_pix in the same way.
const Words kSubMenu[7] = {{"ZEF", ""},  {"FILE", ""}, {"PRINT", ""}, {"OPTION", ""},
                           {"ZEF", "LIST"}, {"END", ""},  {"HELP", ""}};
// Tool icons by their help index.
const Words kTools[42] = {
    {"PIXEL", ""},  {"PENCIL", ""}, {"PAINT", ""},  {"LINE", ""},   {"CIRCLE", ""},
    {"CLEAR", ""},  {"FLIP", ""},   {"ROTATE", ""}, {"SHIFT", ""},  {"BIT", ""},
    {"MOVE", ""},   {"SIZE", ""},   {"ATTR", ""},   {"POINT", ""},  {"SPRAY", ""},
    {"BIT", "2"},   {"ONE", "BETA"}, {"CHAR", "SRCH"}, {"PUT", ""}, {"FULL", "PUT"},
    {"CLEAR", "PUT"}, {"PRIO", ""}, {"CHAR", "CHG"}, {"ZOOM", ""},  {"CHAR", "O/C"},
    {"SCR", "O/C"}, {"FRAME", ""},  {"FROM", "MAP"}, {"PUT", "2"},  {"DRAG", ""},
    {"GROUP", ""},  {"MOVE", "OBJ"}, {"OBJ", "+/-"}, {"FROM", "SCR"}, {"PNL", "O/C"},
    {"EDIT", "PNL"}, {"MAP", "O/C"}, {"PRIO", "TURN"}, {"GROUP", "2"}, {"UNDO", ""},
    {"MOVE", "2"},  {"ALL", "POINT"}};

Bits framed(const Words& w, int width, int height) {
    Bits b = menu_word_picture(w.l1, w.l2, width, height);
    return b;
}

// Works with the last pixel coordinates, not the sizes. For 31 x 23, w is 30, h is 22 and the
// centre is (15, 11), so 'u' has its tip at (15, 3) and its base from (3, 19) to (27, 19). A
// letter without a case gives a blank picture.
Bits arrow(int width, int height, char dir) {
    Bits b(width, height);
    int w = width - 1, h = height - 1, cx = w / 2, cy = h / 2;
    switch (dir) {
    case 'u': b.triangle(cx, 3, 3, h - 3, w - 3, h - 3); break;
    case 'd': b.triangle(3, 3, w - 3, 3, cx, h - 3); break;
    case 'l': b.triangle(3, cy, w - 3, 3, w - 3, h - 3); break;
    case 'r': b.triangle(3, 3, w - 3, cy, 3, h - 3); break;
    case 'b':  // both ways
        // The bases stop one column short of the centre on each side, which keeps the two heads
        // apart: at width 31 they stand in columns 14 and 16, and column 15 stays empty.
        b.triangle(2, cy, cx - 1, 3, cx - 1, h - 3);
        b.triangle(w - 2, cy, cx + 1, 3, cx + 1, h - 3);
        break;
    case 'v':  // up and down
        // Same gap turned round: at height 23 the bases lie in rows 10 and 12, with row 11 empty.
        b.triangle(cx, 2, 3, cy - 1, w - 3, cy - 1);
        b.triangle(cx, h - 2, 3, cy + 1, w - 3, cy + 1);
        break;
    }
    return b;
}

Bits word(const char* l1, const char* l2, int width, int height) {
    // A copy, because menu_word_picture hands out a shared picture that the frame must not be
    // drawn into.
    Bits b = menu_word_picture(l1, l2, width, height);
    b.rect(0, 0, width, height);
    return b;
}

// A corner handle: an L of the given thickness in the named corner ('l'/'r', 't'/'u').
Bits corner(char side, char end, bool deep) {
    // Two bars of 8 pixels that overlap in the corner. For 'r', 't' the flat bar covers rows 0 to
    // 7 and the upright one columns 22 to 29. Any side other than 'l' counts as right, any end
    // other than 't' as bottom.
    Bits b(30, 30);
    int t = 8;
    int x0 = side == 'l' ? 0 : 30 - t;
    int y0 = end == 't' ? 0 : 30 - t;
    b.fill(0, y0, 30, t);
    b.fill(x0, 0, t, 30);
    if (!deep) {
        // The light form shows the L as an outline only.
        Bits o(30, 30);
        // A set pixel with four set neighbours is inside and is dropped. The result goes to a
        // second picture, since clearing pixels in b during the scan would change the tests of
        // later ones. At the rim this asks get for coordinates -1 and 30, so get has to accept
        // points outside the picture.
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 30; ++x)
                if (b.get(x, y) && !(b.get(x - 1, y) && b.get(x + 1, y) && b.get(x, y - 1) &&
                                     b.get(x, y + 1)))
                    o.set(x, y);
        return o;
    }
    return b;
}

// The mask is the solid L. The outline form lies wholly within it, so one shape serves both the
// deep and the light background.
Bits corner_mask(char side, char end) { return corner(side, end, true); }

// The move button: a four-way cross, solid (deep) or in a frame (light).
Bits move_button(bool deep) {
    // Both forms put the cross on row and column 10, from 3 to 16, so it keeps its place when a
    // part changes between them.
    Bits b(20, 20);
    if (deep) {
        b.fill(0, 0, 20, 20);
        for (int i = 3; i <= 16; ++i) {
            b.set(10, i, false);
            b.set(i, 10, false);
        }
        return b;
    }
    b.rect(0, 0, 20, 20);
    b.line(10, 3, 10, 16);
    b.line(3, 10, 16, 10);
    return b;
}

// The dense form sets 8 of the 16 pixels, the light one 4. Both repeat every two pixels, so the 4
// x 4 tile joins without a seam.
Bits chequer(bool light) {
    Bits b(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            if (light ? (x % 2 == 0 && y % 2 == 0) : ((x + y) % 2 == 0)) b.set(x, y);
    return b;
}

// A square of side 1 + 2 * size around the centre pixel (12, 12): size 0 gives one pixel, size 6
// gives 13 pixels from 6 to 18, still clear of the frame.
Bits brush(int size) {
    Bits b(25, 25);
    int s = 1 + 2 * size;
    b.fill(12 - size, 12 - size, s, s);
    b.rect(0, 0, 25, 25);
    return b;
}

Bits arrow_cursor() {
    Bits b(32, 32);
    // Outline shape with the hot spot at (1, 2).
    b.triangle(1, 2, 1, 22, 15, 16);
    // Three slanted strokes side by side make the tail thick. The tip at (1, 2) is repeated as the
    // hot spot in cursor_pix_write, so both have to change together.
    b.line(7, 17, 12, 27);
    b.line(8, 17, 13, 27);
    b.line(9, 17, 13, 26);
    return b;
}

// Source and mask must have the same size, and the hot spot must lie inside it, or the server
// refuses the cursor.
void make_cursor(Cursor* c, const Bits& source, const Bits& mask, int hx, int hy) {
    Pixmap s, m;
    Bitmapfromdata(&s, source.data().data(), source.width(), source.height());
    Bitmapfromdata(&m, mask.data().data(), mask.width(), mask.height());
    XColor white{}, black{};
    white.red = white.green = white.blue = 0xFFFF;
    white.flags = black.flags = DoRed | DoGreen | DoBlue;
    *c = Pixmapcursor(&s, &m, white, black, hx, hy);
    // The server does not need the bitmaps once the cursor exists, so they can go at once.
    XFreePixmap(display, s);
    XFreePixmap(display, m);
}

}  // namespace

void make_mainmenu_pix() {
    for (int i = 0; i < 8; ++i) {
        main_menu_icondata[i] = as_icon(keep(framed(kMainMenu[i], 40, 30)));
        // store().back() is the picture kept in the line before; nothing else may be added to the
        // store in between.
        to_pixmap(&g_mmenu_pix[i], store().back());
    }
}

void make_submenu_pix() {
    for (int i = 0; i < 7; ++i) {
        sub_menu_icondata[i] = as_icon(keep(framed(kSubMenu[i], 40, 30)));
        to_pixmap(&g_smenu_pix[i], store().back());
    }
}

void make_commenu_pix() {
    for (int i = 0; i < 42; ++i) {
        com_menu_icondata[i] = as_icon(keep(framed(kTools[i], 40, 40)));
        to_pixmap(&g_cmenu_pix[i], store().back());
    }
}

void make_subicon_pix() {
    for (int i = 0; i < 7; ++i) {
        DotSizeMenu_data[i] = as_icon(keep(brush(i)));
        to_pixmap(&DotSizeMenuPix[i], store().back());
    }
    // These pictures live only in the local array, not in store(), because no icon table refers to
    // their bits once the pixmap is made.
    struct Single {
        Pixmap* pix;
        Bits bits;
    };
    Single singles[] = {
        {&g_uparrow_pix, arrow(31, 23, 'u')},
        {&g_downarrow_pix, arrow(31, 23, 'd')},
        {&g_twoarror_pix, arrow(31, 23, 'v')},
        {&g_coltone_pix, word("TONE", "", 31, 23)},
        {&g_colflip_pix, arrow(31, 23, 'b')},
        {&g_right_arrow_pix, arrow(24, 24, 'r')},
        {&g_left_arrow_pix, arrow(24, 24, 'l')},
        {&g_double_arrow_pix, arrow(24, 24, 'b')},
        {&g_grputtate_pix, arrow(24, 24, 'v')},
        {&g_grputyoko_pix, arrow(24, 24, 'b')},
        {&g_up_triangle_pix, arrow(19, 20, 'u')},
        {&g_OBJ2uparrow_pix, arrow(18, 18, 'u')},
        {&g_OBJ2downarrow_pix, arrow(18, 18, 'd')},
        {&g_OBJ2leftarrow_pix, arrow(18, 18, 'l')},
        {&g_OBJ2rightarrow_pix, arrow(18, 18, 'r')},
        {&g_EXEtcLeftArrow_pix, arrow(18, 18, 'l')},
        {&g_EXEtcRightArrow_pix, arrow(18, 18, 'r')},
        {&g_Kettei32x80_pix, word("OK", "", 32, 80)},
        {&g_PaintMode0_pix, word("P", "1", 30, 30)},
        {&g_PaintMode1_pix, word("P", "2", 30, 30)},
        {&g_SWBox_pix, word("BOX", "", 30, 30)},
        {&g_SWPencil_pix, word("PEN", "", 30, 30)},
        {&g_Hensyu_pix, word("EDIT", "", 52, 40)},
        {&g_PalletteKey_pix, word("PL", "", 24, 20)},
        {&g_TourokuI_pix, word("SET 1", "", 80, 30)},
        {&g_TourokuII_pix, word("SET 2", "", 80, 30)},
        {&g_TourokuIII_pix, word("SET 3", "", 80, 30)},
        {&g_Hanten_pix, word("REVERSE", "", 80, 30)},
        {&g_chequer_pix, chequer(false)},
        {&g_chequer_light_pix, chequer(true)},
        {&g_lt_corner_deep_pix, corner('l', 't', true)},
        {&g_lt_corner_light_pix, corner('l', 't', false)},
        {&g_rt_corner_deep_pix, corner('r', 't', true)},
        {&g_rt_corner_light_pix, corner('r', 't', false)},
        {&g_lu_corner_deep_pix, corner('l', 'u', true)},
        {&g_lu_corner_light_pix, corner('l', 'u', false)},
        {&g_ru_corner_deep_pix, corner('r', 'u', true)},
        {&g_ru_corner_light_pix, corner('r', 'u', false)},
        {&g_move_button_deep_pix, move_button(true)},
        {&g_move_button_light_pix, move_button(false)},
    };
    for (Single& s : singles) to_pixmap(s.pix, s.bits);
    // Second names for the same two pixmaps, not copies. They must not be freed on their own.
    Chequer = g_chequer_pix;
    ChequerLight = g_chequer_light_pix;
    struct Mask {
        Pixmap* pix;
        char side, end;
    };
    Mask masks[] = {{&g_lt_corner_mask_pix, 'l', 't'},
                    {&g_rt_corner_mask_pix, 'r', 't'},
                    {&g_lu_corner_mask_pix, 'l', 'u'},
                    {&g_ru_corner_mask_pix, 'r', 'u'}};
    for (Mask& m : masks) {
        const Bits& b = keep(corner_mask(m.side, m.end));
        // Made as plain bitmaps without colours, since a shape mask has to be one bit deep. The
        // size is that of the picture from corner.
        Bitmapfromdata(m.pix, b.data().data(), 30, 30);
    }
}

void cursor_pix_write() {
    Bits arrow_bits = arrow_cursor();
    // The mask is one pixel wider than the arrow all round, which leaves a rim in the second
    // colour and keeps the arrow visible on any background.
    make_cursor(&curarw, arrow_bits, arrow_bits.grown(1), 1, 2);

    Bits cross(31, 31), cross_mask(31, 31);
    cross.line(0, 15, 30, 15);
    cross.line(15, 0, 15, 30);
    // Bars three pixels wide, 14 to 16, around the one-pixel lines at 15 give the cross its rim.
    cross_mask.fill(0, 14, 31, 3);
    cross_mask.fill(14, 0, 3, 31);
    make_cursor(&curcrs, cross, cross_mask, 15, 15);

    Bits clock(31, 31), clock_mask(31, 31);
    clock.circle(15, 15, 14);
    clock.circle(15, 15, 13);
    clock.line(15, 15, 15, 5);
    clock.line(15, 15, 22, 15);
    clock.set(15, 15);
    // The disc reaches from 0 to 30, one pixel beyond the ring of radius 14, and makes the clock
    // face opaque.
    clock_mask.disc(15, 15, 15);
    make_cursor(&curwait, clock, clock_mask, 15, 15);

    // Only the value 1 selects the cross. The variable cursor names one of the three cursors and
    // owns nothing, so m_window has to exist but nothing extra is created here.
    cursor = optparam.cursor == 1 ? curcrs : curarw;
    Displaycursor(m_window, cursor);
}

// Releases what the server holds and zeroes the ids so that no stale one is used. The drawn
// pictures in store() stay, so the icon tables remain usable.
void free_icon_pixmaps() {
    auto free_all = [](Pixmap* p, int n) {
        for (int i = 0; i < n; ++i) {
            Free_pixmap(p[i]);
            p[i] = 0;
        }
    };
    free_all(g_mmenu_pix, 8);
    free_all(g_smenu_pix, 7);
    free_all(g_cmenu_pix, 42);
    free_all(DotSizeMenuPix, 7);
    // Has to name each pixmap that make_subicon_pix fills, from both its singles and its masks; an
    // icon added there needs an entry here too.
    Pixmap* singles[] = {
        &g_uparrow_pix, &g_downarrow_pix, &g_twoarror_pix, &g_coltone_pix, &g_colflip_pix,
        &g_right_arrow_pix, &g_left_arrow_pix, &g_double_arrow_pix, &g_grputtate_pix,
        &g_grputyoko_pix, &g_up_triangle_pix, &g_OBJ2uparrow_pix, &g_OBJ2downarrow_pix,
        &g_OBJ2leftarrow_pix, &g_OBJ2rightarrow_pix, &g_EXEtcLeftArrow_pix,
        &g_EXEtcRightArrow_pix, &g_Kettei32x80_pix, &g_PaintMode0_pix, &g_PaintMode1_pix,
        &g_SWBox_pix, &g_SWPencil_pix, &g_Hensyu_pix, &g_PalletteKey_pix, &g_TourokuI_pix,
        &g_TourokuII_pix, &g_TourokuIII_pix, &g_Hanten_pix, &g_chequer_pix,
        &g_chequer_light_pix, &g_lt_corner_deep_pix, &g_lt_corner_light_pix,
        &g_rt_corner_deep_pix, &g_rt_corner_light_pix, &g_lu_corner_deep_pix,
        &g_lu_corner_light_pix, &g_ru_corner_deep_pix, &g_ru_corner_light_pix,
        &g_move_button_deep_pix, &g_move_button_light_pix, &g_lt_corner_mask_pix,
        &g_rt_corner_mask_pix, &g_lu_corner_mask_pix, &g_ru_corner_mask_pix};
    for (Pixmap* p : singles) {
        Free_pixmap(*p);
        *p = 0;
    }
    Chequer = ChequerLight = 0;
    for (Cursor* c : {&curarw, &curcrs, &curwait}) {
        // Id 0 is no cursor, and freeing it would raise an X error, so cursors that were not made
        // are passed over.
        if (*c) XFreeCursor(display, *c);
        *c = 0;
    }
    // Was equal to one of the cursors just freed, so it is only cleared.
    cursor = 0;
}
