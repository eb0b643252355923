// The OPTION dialog: edits the option record in place; every change takes effect at once.
#include "editor/shell/option_dialog.hpp"


#include "editor/shell/dialog_common.hpp"
#include "editor/shell/option_steps.hpp"
#include "editor/shell/serial_tablet.hpp"
#include "editor/shell/shell_state.hpp"
#include "editor/shell/xlayer/xlayer.hpp"
#include "editor/target/target_state.hpp"

// Both stay unset until open_opt_win fills them. The index into op_win is also the argument each
// handler receives: 0 is EXIT, 1 the titles, and 2 to 8 the fields in the order of kTitles.
Window OptStage;
Window op_win[9];

namespace {

// The titles of the seven fields (drawn in Shift-JIS).
const char* const kTitles[7] = {
    "カーソル形状設定",
    "バックグラウンドカラー",
    "ライン＆文字カラー",
    "ディレクトリーソート",
    "タブレット",
    "自動転送の間の時間",
    "ＯＢＪ転送データ設定",
};

// Ends the loop in option_main. It is cleared just before the loop and set by opt_out or by a
// press outside the dialog.
bool opt_done = false;

XButton OptStageButton;
XButton op_button[9];

// Layout units of the medium 8-bit font.
int W1() { return text_width(afontm, "X"); }
// The column unit of the whole dialog: put multiplies by it and press_column divides by it, so the
// column a text is drawn at is the same number that option_steps.cpp tests for a press.
int W2() { return text_width(afontm, "XX"); }
int H() { return font_height(afontm); }

// Draws a Shift-JIS text in one field at column `col` (units of W2), normal or reversed.
void put(int i, int col, const char* sjis, bool reversed = false) {
    XWindowAttributes a{};
    Get_window_atr(op_win[i], &a);
    int y = (a.height - font_height(jfontm)) / 2;
    if (reversed)
        text_write16_color(op_win[i], jgcm, col * W2(), y, sjis, jfontm, back, fore);
    else
        text_write16(op_win[i], jgcm, col * W2(), y, sjis, jfontm);
}

// Full-width hexadecimal digits of a value.
void put_hex(int i, int col, unsigned value, int digits) {
    // A full-width digit takes two bytes in Shift-JIS, so the buffer holds seven digits and a
    // terminator; the callers here ask for one or two.
    char buf[16] = {};
    htojs(value, buf, digits);
    put(i, col, buf);
}

// Handlers that changed a value call this instead of the drawing function; the field is painted
// again when its Expose event reaches the loop in option_main.
void redraw(int i) { Clearwindowarea(op_win[i], 0, 0, 0, 0, 1); }

// Column of the press that started the handler.
int press_column() { return Event.xbutton.x / W2(); }

// Reads a colormap cell into 8-bit components.
void read_cell(unsigned long cell, uint8_t rgb[3]) {
    XColor c{};
    c.pixel = cell;
    QueryColor(cmap, &c);
    // X colour components have 16 bits, and the high byte is kept: 0xffff becomes 255 and 0x8080
    // becomes 128.
    rgb[0] = static_cast<uint8_t>(c.red >> 8);
    rgb[1] = static_cast<uint8_t>(c.green >> 8);
    rgb[2] = static_cast<uint8_t>(c.blue >> 8);
}

// The common part of the two colour fields; returns false when the press had no step.
bool colour_press(unsigned long* cell_var, uint32_t* rec_cell, uint8_t rec_rgb[3]) {
    int d = get_ud(Event.xbutton);
    if (d == 0) return false;
    // The components are taken from the colormap before the step, so a component step starts from
    // the colour now in the cell and not from what the record last held.
    read_cell(*cell_var, rec_rgb);
    uint32_t cell = static_cast<uint32_t>(*cell_var);
    ColourStep s = option_colour_step(press_column(), d, &cell, rec_rgb);
    if (s == ColourStep::CellChanged) {
        *cell_var = cell;
        *rec_cell = cell;
        // Moving to another cell stores no colour. The record takes over the components the new
        // cell already has, so its cell number and components stay a matching pair.
        read_cell(cell, rec_rgb);
    } else if (s == ColourStep::ComponentChanged) {
        XColor c{};
        c.pixel = *cell_var;
        // Multiplying by 257 repeats the byte in both halves, so 255 gives 65535 and 128 gives
        // 0x8080. read_cell's shift by 8 then returns exactly the byte that was stored, and
        // repeated steps do not drift.
        c.red = static_cast<unsigned short>(rec_rgb[0] * 257);
        c.green = static_cast<unsigned short>(rec_rgb[1] * 257);
        c.blue = static_cast<unsigned short>(rec_rgb[2] * 257);
        c.flags = DoRed | DoGreen | DoBlue;
        Colorstore(&cmap, &c);
    }
    // Also reached when the column held nothing to step, so the caller then repaints with
    // unchanged values.
    return true;
}

// A field of two choices: "［　", the two items (a chosen one reversed) and "　］".
void choice_field(int i, const char* first, int first_col, bool first_on, const char* second,
                  int second_col, bool second_on, int close_col) {
    put(i, 0, sjis("［　"));
    put(i, first_col, sjis(first), first_on);
    put(i, second_col, sjis(second), second_on);
    put(i, close_col, sjis("　］"));
}

void colour_field(int i, unsigned long cell) {
    uint8_t rgb[3];
    read_cell(cell, rgb);
    put(i, 0, sjis("［"));
    put(i, 1, sjis("　"));
    // These positions are the ones option_colour_step matches: the cell's two digits at columns 2
    // and 3, red at 7 and 8, green at 12 and 13, blue at 17 and 18. Move a digit here and the
    // press columns there must move too.
    put_hex(i, 2, static_cast<unsigned>(cell), 2);
    put(i, 4, sjis("（Ｒ＝"));
    put_hex(i, 7, rgb[0], 2);
    put(i, 9, sjis("　Ｇ＝"));
    put_hex(i, 12, rgb[1], 2);
    put(i, 14, sjis("　Ｂ＝"));
    put_hex(i, 17, rgb[2], 2);
    put(i, 19, sjis("）　］"));
}

// Event lists: the frame swallows presses; EXIT and the fields have Expose and ButtonPress.
const EventEntry kStageEvents[] = {
    {ButtonPressMask, ButtonPress, nullptr, nullptr, 0},
    {0, 0, nullptr, nullptr, 0},
};
// The index is handed to both handlers and is used by them to pick the window in op_win, so it
// must equal the position of the button that gets the list. The zero row ends the list.
#define OPT_EVENTS(name, expose, press, index)                               \
    const EventEntry name[] = {                                             \
        {ExposureMask, Expose, nullptr, expose, index},                     \
        {ButtonPressMask, ButtonPress, nullptr, press, index},              \
        {0, 0, nullptr, nullptr, 0},                                        \
    }
OPT_EVENTS(kExitEvents, title0_exp, opt_out, 0);
const EventEntry kTitleEvents[] = {
    {ExposureMask, Expose, nullptr, title1_exp, 1},
    {0, 0, nullptr, nullptr, 0},
};
OPT_EVENTS(kCursEvents, curs_exp, curssw_chg, 2);
OPT_EVENTS(kBgEvents, bgcol_exp, bgcol_chg, 3);
OPT_EVENTS(kFgEvents, fgcol_exp, fgcol_chg, 4);
OPT_EVENTS(kDirEvents, dirst_exp, sortsw_chg, 5);
OPT_EVENTS(kTabEvents, tablet_exp, tabsw_chg, 6);
OPT_EVENTS(kTimeEvents, trtime_exp, trmtime_chg, 7);
OPT_EVENTS(kObjEvents, objtrm_exp, objtmod_chg, 8);
#undef OPT_EVENTS

}  // namespace

void open_opt_win() {
    if (!opt_winopen_flag) {
        const int w1 = W1(), w2 = W2(), h = H();
        MakeXButton3(&OptStageButton, 315, 246, 35 * w2, 492, 8, fore, back, m_window,
                     kStageEvents, optsavewind, 15, 0);
        OptStage = OptStageButton.window;
        // The button is 6 * w1 wide, so this x leaves w1 + 8 pixels between it and the right edge
        // of the frame.
        MakeXButton3(&op_button[0], 35 * w2 - 7 * w1 - 8, (h + 8) / 2, 6 * w1, 2 * h, 2, fore, fore,
                     OptStage, kExitEvents, optsavewind, 15, 0);
        // The height 14 * h + 56 is seven rows of 2 * h + 8, the same pitch as the fields created
        // below.
        MakeXButton3(&op_button[1], w1, 4 * h + 16, 11 * w2 + 10, 14 * h + 56, 2, back, back,
                     OptStage, kTitleEvents, optsavewind, 15, 0);
        const EventEntry* lists[7] = {kCursEvents, kBgEvents, kFgEvents, kDirEvents,
                                      kTabEvents,  kTimeEvents, kObjEvents};
        // Widths in units of W2. A colour field draws its last three characters from column 19, so
        // they end in column 21 and it needs 22.
        const int widths[7] = {9, 22, 22, 14, 14, 11, 12};
        // The titles' left edge w1 plus their width 11 * w2 + 10, and 4 pixels more.
        const int fx = w1 + 11 * w2 + 14;
        for (int k = 0; k < 7; ++k)
            MakeXButton3(&op_button[2 + k], fx, 4 * h + 16 + k * (2 * h + 8), widths[k] * w2, h + 4,
                         2, back, back, OptStage, lists[k], optsavewind, 15, 0);
        for (int k = 0; k < 9; ++k) op_win[k] = op_button[k].window;
        opt_winopen_flag = 1;
    }
    // Outside the test because it is needed at every opening, not only after the windows are
    // built.
    Map_subwindow(OptStage);
}

int option_main(void (*mode_redraw)()) {
    Displaycursor(m_window, curwait);
    open_opt_win();
    Map_window0(OptStage);
    // Must come before the loop: a press left over from opening the dialog could otherwise lie
    // outside it and close it at once.
    del_buttonpress();
    Displaycursor(m_window, cursor);
    opt_done = false;
    while (!opt_done) {
        event_set(&Event);
        // Runs for an Expose of any window, the dialog's own included, before the event is
        // dispatched; a null mode_redraw skips it.
        if (Event.type == Expose && mode_redraw) mode_redraw();
        XButton* b = nullptr;
        // Only windows registered in optsavewind get their handlers called. For other windows a
        // press ends the dialog and the remaining events, apart from the repaint above, are
        // dropped.
        if (FindSaveWindow2(display, Event.xany.window, &b, optsavewind, 15) == 1) {
            if (b && b->dispatcher) b->dispatcher(b);
        } else if (Event.type == ButtonPress) {
            opt_done = true;  // a press outside the dialog closes it and does nothing else
        }
    }
    // The windows are hidden, not destroyed, which is why open_opt_win can reuse them next time.
    Unmap_window(OptStage);
    return 0;
}

void opt_out(long) { opt_done = true; }

void title0_exp(long i) {
    XWindowAttributes a{};
    Get_window_atr(op_win[i], &a);
    amtext_write_sr(a, op_win[i], "EXIT");
}

void title1_exp(long i) {
    // The row pitch 2 * H() + 8 must equal the one open_opt_win uses for the fields, or titles and
    // fields no longer line up.
    for (int k = 0; k < 7; ++k)
        text_write16(op_win[i], jgcm, 5, k * (2 * H() + 8), sjis(kTitles[k]), jfontm);
}

void curs_exp(long i) {
    choice_field(i, "矢印", 2, optparam.cursor == 0, "十字", 5, optparam.cursor == 1, 7);
}

void curssw_chg(long i) {
    optparam.cursor = static_cast<uint8_t>(option_cursor_choice(press_column()));
    // The shared cursor variable is changed as well as the window, since option_main goes back to
    // it after showing the wait cursor.
    cursor = optparam.cursor ? curcrs : curarw;
    Displaycursor(m_window, cursor);
    redraw(i);
}

void bgcol_exp(long i) { colour_field(i, back); }
void fgcol_exp(long i) { colour_field(i, fore); }

void bgcol_chg(long i) {
    if (!colour_press(&back, &optparam.back_cell, optparam.back_rgb)) return;
    // In X a new window background does not alter what is already on the screen, so the window has
    // to be cleared afterwards for the colour to show.
    SetBackground(m_window, back);
    Clearwindow(m_window);
    redraw(i);
}

void fgcol_chg(long) {
    if (!colour_press(&fore, &optparam.fore_cell, optparam.fore_rgb)) return;
    // Repaints all nine parts, EXIT and the titles included, whereas bgcol_chg repaints its own
    // field only.
    for (int k = 0; k < 9; ++k) redraw(k);
}

void dirst_exp(long i) {
    put(i, 0, sjis("［"));
    put(i, 1, sjis("　"));
    // Bit 0x10 selects date and time instead of alphabetical order, and bit 0x01 descending
    // instead of ascending. A value of 0x11 therefore shows 日付：時間 and 降順.
    put(i, 2, (optparam.list_order & 0x10) ? sjis("日付：時間　　") : sjis("アルファベット"));
    put(i, 9, sjis("　"));
    put(i, 10, (optparam.list_order & 0x01) ? sjis("降順") : sjis("昇順"));
    put(i, 12, sjis("　"));
    put(i, 13, sjis("］"));
}

void sortsw_chg(long i) {
    optparam.list_order = option_list_order_toggle(press_column(), optparam.list_order);
    redraw(i);
}

void tablet_exp(long i) {
    choice_field(i, "使用する", 2, optparam.tablet == 1, "使用しない", 7,
                 optparam.tablet != 1, 12);
}

void tabsw_chg(long i) {
    if (option_tablet_wanted(press_column())) {
        if (!tab_flag) {
            // The tablet must answer a test report before the record says it is on, so a silent
            // one can hold the dialog for about a second and then leaves the field at 使用しない.
            if (zelk_Tab_ON()) {
                optparam.tablet = 1;
                tab_flag = 1;
            } else {
                optparam.tablet = 0;
            }
        }
    } else {
        if (tab_flag) {
            zelk_Tab_OFF();
            tab_flag = 0;
        }
        // Cleared even if the line was not open, so the record cannot keep asking for a tablet the
        // user has declined.
        optparam.tablet = 0;
    }
    redraw(i);
}

void trtime_exp(long i) {
    // The delay is in milliseconds and is shown as seconds with three decimals: 2350 gives the
    // digits 2, 3, 5 and 0, drawn as 2．350秒.
    int v = optparam.delay;
    put(i, 0, sjis("［　"));
    put_hex(i, 2, static_cast<unsigned>(v / 1000 % 10), 1);
    put(i, 3, sjis("．"));
    put_hex(i, 4, static_cast<unsigned>(v / 100 % 10), 1);
    put_hex(i, 5, static_cast<unsigned>(v / 10 % 10), 1);
    put_hex(i, 6, static_cast<unsigned>(v % 10), 1);
    put(i, 7, sjis("秒"));
    put(i, 8, sjis("　］"));
}

void trmtime_chg(long i) {
    // When get_ud yields 0 every step is multiplied by zero, so the delay stays as it was.
    optparam.delay = option_delay_step(press_column(), get_ud(Event.xbutton), optparam.delay);
    sendevent(op_win[i]);
}

void objtrm_exp(long i) {
    choice_field(i, "固定", 2, optparam.obj_transmit == 0, "可変", 5,
                 optparam.obj_transmit == 1, 7);
}

void objtmod_chg(long i) {
    if (option_objtransmit_choice(press_column()) == 0) {
        optparam.obj_transmit = 0;
        // A fixed transfer sends the whole 16 KB of OBJ characters from the bank's start.
        zefdat.b[67] = 0x00;
        // With its zero neighbours this byte makes 0x004000, which is 16384.
        zefdat.b[68] = 0x40;
        zefdat.b[69] = 0x00;
        adofset[4] = 0;
    } else {
        // The size bytes and adofset[4] are left alone, so going from fixed to variable does not
        // bring back the values they had before.
        optparam.obj_transmit = 1;
    }
    redraw(i);
}
