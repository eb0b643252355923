// END, ERR and WARNING: three modal dialogs 630 pixels wide at (315, 246) in the main window,
// their texts in the 24-dot JIS font. END and ERR write the four state backups before the
// program ends (END only when saving is chosen).
#include "editor/shell/end_dialog.hpp"

#include "editor/files/state_backup.hpp"
#include "editor/shell/dialog_common.hpp"
#include "editor/shell/shell_state.hpp"
#include "editor/shell/xlayer/window_lookup.hpp"
#include "editor/shell/xlayer/xlayer.hpp"

Window EndStage;
// The index is shared by end_text, the event tables and the places in end_disp, so all must change
// together: 0 to 4 are the texts, 5 the box for saving, 6 the box for not saving, 7 YES and 8 NO.
Window end_win[9];
XButton end_buttons[9];
// The index of the chosen box in end_win: 5 saves, 6 does not.
int revsw = 5;

namespace {

XButton end_stage_button;
// Keeps end_main's loop running; kiv_end and kiv_cont clear it from inside the dispatcher.
bool end_open = false;
// What end_main returns: -1 to end the program, 0 to go on.
int end_result = 0;

// Entries 5 and 6 are empty because selct_exp paints those boxes without text. Any index outside 0
// to 8 also gives an empty string.
const char* end_text(int i) {
    static const char* const kTexts[9] = {sjis("ＫＩＶを終了します。"),
                                          sjis("現在のデータをどうしますか？"),
                                          sjis("保存する　"),
                                          sjis("保存しない"),
                                          sjis("よろしいですか？"),
                                          "",
                                          "",
                                          sjis("ＹＥＳ"),
                                          sjis("ＮＯ")};
    return i >= 0 && i < 9 ? kTexts[i] : "";
}

// Layout units: a one text row, w one character of the layout font, b a push button's height.
int unit_a() { return font_height(font1) + 8; }
int unit_w() { return font0->max_bounds.width; }
// With a font height of 24 a text row is 32 pixels and a button 52.
int unit_b() { return 2 * font_height(font1) + 4; }

void window_size(Window w, int* width, int* height) {
    XWindowAttributes a;
    Get_window_atr(w, &a);
    *width = a.width;
    *height = a.height;
}

// A Shift-JIS text centred in a window, normal or reversed (`back` on a `fore` window).
void centred(Window w, const char* text, bool reversed) {
    int width, height;
    window_size(w, &width, &height);
    // Reversing swaps the two colours, and the whole window is filled or cleared first, so a
    // button can change from one look to the other with nothing of the old one left.
    unsigned long fg = reversed ? back : fore, bg = reversed ? fore : back;
    if (reversed)
        Fillboxw(w, gc1, 0, 0, width, height, fore);
    else
        Clearwindow(w);
    // Half of the space left over goes to each side: a text 60 wide in a window 100 wide starts at
    // 20.
    int x = (width - text_width16(font1, text)) / 2;
    int y = (height - font_height(font1)) / 2;
    text_write16_color(w, gc1, x, y, text, font1, fg, bg);
}

// The one place that both END and ERR save through, so a backup added here is written by both.
void write_backups() {
    file_bkrs(1);
    zefdat_bkrs(1);
    paintpt_bkrs(1);
    zef2dat_bkrs(1);
}

// An empty entry closes each of these tables, so it must stay last.
const EventEntry kStageEvents[] = {{ButtonPressMask, ButtonPress, nullptr, nullptr, 0}, {}};
const EventEntry kTextEvents[5][2] = {
    {{ExposureMask, Expose, nullptr, dsp0_exp, 0}, {}},
    {{ExposureMask, Expose, nullptr, dsp0_exp, 1}, {}},
    {{ExposureMask, Expose, nullptr, dsp0_exp, 2}, {}},
    {{ExposureMask, Expose, nullptr, dsp0_exp, 3}, {}},
    {{ExposureMask, Expose, nullptr, dsp0_exp, 4}, {}},
};
// The closing number is the box's index in end_win. It is also the value select_rev stores in
// revsw, which is why the boxes must stay at 5 and 6.
const EventEntry kBoxEvents[2][3] = {
    {{ExposureMask, Expose, nullptr, selct_exp, 5},
     {ButtonPressMask, ButtonPress, nullptr, select_rev, 5},
     {}},
    {{ExposureMask, Expose, nullptr, selct_exp, 6},
     {ButtonPressMask, ButtonPress, nullptr, select_rev, 6},
     {}},
};
const EventEntry kYesEvents[] = {{ExposureMask, Expose, nullptr, dsp0_exp, 7},
                                 {ButtonPressMask, ButtonPress, nullptr, kiv_end, 7},
                                 {}};
const EventEntry kNoEvents[] = {{ExposureMask, Expose, nullptr, dsp0_exp, 8},
                                {ButtonPressMask, ButtonPress, nullptr, kiv_cont, 8},
                                {}};

}  // namespace

// ---------------------------------------------------------------------------------------------
// END
// ---------------------------------------------------------------------------------------------

void end_disp() {
    // The windows are built once and kept: later calls only map them again. Clearing
    // end_winopen_flag while they exist would build a second set over the stored window numbers.
    if (!end_winopen_flag) {
        const int a = unit_a(), w = unit_w(), b = unit_b(), c = 6 * w + 10;
        struct Place {
            int x, y, width, height, border;
            const EventEntry* events;
        };
        // Listed in end_win's order. The texts are centred on 315, half of the 630 pixel stage;
        // each box shares the row of its text, 5a or 7a. With w = 12, c is 82, so YES spans 123 to
        // 205 and NO 410 to 492.
        const Place places[9] = {
            {315 - (20 * w + 10) / 2, a, 20 * w + 10, a, 0, kTextEvents[0]},
            {315 - (28 * w + 10) / 2, 3 * a, 28 * w + 10, a, 0, kTextEvents[1]},
            {315 - (10 * w + 10) / 2, 5 * a, 10 * w + 10, a, 0, kTextEvents[2]},
            {315 - (10 * w + 10) / 2, 7 * a, 10 * w + 10, a, 0, kTextEvents[3]},
            {310 - 8 * w, 10 * a, 16 * w + 10, a, 0, kTextEvents[4]},
            {315 - (26 * w + 10) / 2, 5 * a, 2 * w + 10, a, 2, kBoxEvents[0]},
            {315 - (26 * w + 10) / 2, 7 * a, 2 * w + 10, a, 2, kBoxEvents[1]},
            {c / 2 + c, 12 * a, c, b, 2, kYesEvents},
            {c / 2 + c + 3 * c + c / 2, 12 * a, c, b, 2, kNoEvents},
        };
        MakeXButton3(&end_stage_button, 315, 246, 630, 492, 8, fore, back, m_window, kStageEvents,
                     endsavewind, kDialogSaveWindows, 0);
        // Needed before the loop, since each of the nine windows is made as a child of the stage.
        EndStage = end_stage_button.window;
        for (int i = 0; i < 9; ++i) {
            const Place& p = places[i];
            MakeXButton3(&end_buttons[i], p.x, p.y, p.width, p.height, p.border, fore, back,
                         EndStage, p.events, endsavewind, kDialogSaveWindows, 0);
            end_win[i] = end_buttons[i].window;
        }
        end_winopen_flag = 1;
    }
    // The children are mapped while the stage itself is still unmapped on a first opening; they
    // appear together with it once end_main maps it.
    Map_subwindow(EndStage);
}

void dsp0_exp(long i) { centred(end_win[i], end_text(static_cast<int>(i)), false); }

// The chosen box is filled except for a rim of 2 pixels on each side, which shows as a square
// inside the frame; the other box is left empty.
void selct_exp(long i) {
    Window w = end_win[i];
    if (i == revsw) {
        int width, height;
        window_size(w, &width, &height);
        Fillboxw(w, gc1, 2, 2, width - 4, height - 4, fore);
    } else {
        Clearwindow(w);
    }
}

// Paints nothing itself: a width and height of 0 clear the whole window, and the final 1 asks for
// Expose events, through which selct_exp repaints both boxes by the new choice. Pressing the
// chosen box again leaves it chosen.
void select_rev(long n) {
    revsw = static_cast<int>(n);
    Clearwindowarea(end_win[5], 0, 0, 0, 0, 1);
    Clearwindowarea(end_win[6], 0, 0, 0, 0, 1);
}

void kiv_end(long) {
    Displaycursor(m_window, curwait);
    centred(end_win[7], end_text(7), true);
    // Sends the wait cursor and the reversed button to the screen before the backups hold the
    // program up.
    flush();
    // With revsw at 6 the program still ends, but the backups stay as they were last written.
    if (revsw == 5) write_backups();
    Displaycursor(m_window, cursor);
    end_result = -1;
    end_open = false;
}

void kiv_cont(long) {
    centred(end_win[8], end_text(8), true);
    flush();
    end_result = 0;
    end_open = false;
}

// Runs its own event loop and returns only after YES or NO. redraw is called for every Expose,
// those of the dialog's own windows included, and must not be null.
int end_main(void (*redraw)()) {
    revsw = 5;  // saving is the choice each time the dialog opens
    Displaycursor(m_window, curwait);
    end_disp();
    Map_window0(EndStage);
    del_buttonpress();
    Displaycursor(m_window, cursor);
    end_open = true;
    end_result = 0;
    while (end_open) {
        event_set(&Event);
        if (Event.type == Expose) redraw();
        XButton* b = nullptr;
        // The event's window leads to its button record, whose dispatcher runs the handler from
        // the tables above. Events of windows not registered in endsavewind are passed over.
        if (FindSaveWindow2(display, Event.xany.window, &b, endsavewind, kDialogSaveWindows) == 1)
            b->dispatcher(b);
    }
    // Only unmapped, not destroyed, because end_disp reuses the same windows at the next opening.
    Unmap_window(EndStage);
    return end_result;
}

// ---------------------------------------------------------------------------------------------
// ERR
// ---------------------------------------------------------------------------------------------

namespace {

Window err_frame;
Window err_win[3];  // the two texts and the button

// There is no range test here, unlike end_text: i must be 0, 1 or 2.
const char* err_text(int i) {
    static const char* const kTexts[3] = {sjis("＊＊メモリー不足のため実行できません・・・。＊＊"),
                                          sjis("現在のデータの状態を保存して終了します。"),
                                          sjis("了解")};
    return kTexts[i];
}

}  // namespace

void err_disp() {
    const int a = unit_a(), b = unit_b();
    Open_window1(&err_frame, m_window, 315, 246, 630, 9 * a, 4, fore, back, 0);
    for (int i = 0; i < 2; ++i) {
        // Each text window is 10 pixels wider than its text and centred on 315; the two stand at
        // rows a and 3a, above the button at 6a.
        int width = text_width16(font1, err_text(i)) + 10;
        Open_window1(&err_win[i], err_frame, 315 - width / 2, (1 + 2 * i) * a, width, a, 0, fore,
                     back, ExposureMask);
    }
    // The width is measured on the three characters of ＹＥＳ, although the label drawn is the
    // two-character one from err_text, so the label has room to spare.
    int width = text_width16(font1, sjis("ＹＥＳ")) + 10;
    Open_window1(&err_win[2], err_frame, 315 - width / 2, 6 * a, width, b, 2, fore, back,
                 ExposureMask);
    Map_subwindow(err_frame);
    Map_window0(err_frame);
}

void err_main() {
    Displaycursor(m_window, curwait);
    err_disp();
    Displaycursor(m_window, cursor);
    for (;;) {
        event_set(&Event);
        int i = get_window(err_win, 3, Event.xany.window);
        // Events of other windows are dropped here, which also keeps the index given to err_text
        // between 0 and 2.
        if (i < 0) continue;
        if (Event.type == ButtonPress && i == 2) break;
        if (Event.type == Expose) centred(err_win[i], err_text(i), false);
    }
    // The function returns nothing; modeno0 is where its outcome is left.
    modeno0 = -1;
    centred(err_win[2], err_text(2), true);
    Displaycursor(m_window, curwait);
    flush();
    // Unlike kiv_end this does not look at revsw: ERR offers no choice and saves regardless.
    write_backups();
    Displaycursor(m_window, cursor);
}

// ---------------------------------------------------------------------------------------------
// WARNING
// ---------------------------------------------------------------------------------------------

namespace {

Window caution_frame;
Window caution_button;

// The three lines are drawn straight onto the frame, so only the button has a window of its own.
// Any other window is ignored.
void caution_expose(Window w) {
    if (w == caution_frame) {
        static const char* const kLines[3] = {sjis("ＲＯＭエミュレータが接続されているか？"),
                                              sjis("ヴァンタの電源がＯＮか？"),
                                              sjis("確認してください！！")};
        const int h = font_height(font1);
        // The lines are 2h + 4 apart: with h = 24 they start at 26, 78 and 130, and the last ends
        // at 154, clear of the button at 6a = 192.
        const int tops[3] = {h + 2, 3 * h + 6, 5 * h + 10};
        for (int i = 0; i < 3; ++i)
            text_write16(caution_frame, gc1, 315 - text_width16(font1, kLines[i]) / 2, tops[i],
                         kLines[i], font1);
    } else if (w == caution_button) {
        centred(caution_button, sjis("ＯＫ！"), false);
    }
}

}  // namespace

void caution_disp() {
    const int a = unit_a(), w = unit_w(), b = unit_b();
    Open_window1(&caution_frame, m_window, 315, 246, 630, 8 * a, 4, fore, back,
                 ExposureMask | ButtonPressMask);
    Open_window1(&caution_button, caution_frame, 315 - (6 * w + 10) / 2, 6 * a, 6 * w + 10, b, 2,
                 fore, back, ExposureMask | ButtonPressMask);
    Map_subwindow(caution_frame);
    Map_window0(caution_frame);
}

void warning_main() {
    caution_disp();
    for (;;) {
        event_set(&Event);
        if (Event.type == ButtonPress && Event.xany.window == caution_button) break;
        // Exposures come in series, with count telling how many are still to follow; waiting for 0
        // paints the window once per series.
        if (Event.type == Expose && Event.xexpose.count == 0)
            caution_expose(Event.xany.window);
        else if (Event.type == MappingNotify)
            RefreshKeyboardMapping(&Event);
    }
    // Destroying the frame takes its child button with it. Nothing is kept, so caution_disp builds
    // both anew each time, unlike END.
    Destroy_window(caution_frame);
}
