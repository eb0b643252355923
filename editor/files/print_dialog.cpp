// The PRINT sub-menu: the modal loop, the print type, bank, switch and range fields, ENTER's
// print job, the printer choice and the user's jobs in the printer's queue.
#include <poll.h>

#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "editor/cge/cge_state.hpp"
#include "editor/files/print_dialog.hpp"
#include "editor/files/print_job.hpp"
#include "editor/files/print_settings.hpp"
#include "editor/files/print_spooler.hpp"
#include "editor/map/map_state.hpp"
#include "editor/obj/obj_state.hpp"
#include "editor/obj2/obj2_state.hpp"
#include "editor/scr/scr_state.hpp"
#include "editor/shell/dialog_common.hpp"
#include "editor/shell/message_texts.hpp"
#include "editor/shell/message_window.hpp"
#include "editor/shell/mode_entries.hpp"
#include "editor/shell/soft_keyboard.hpp"
#include "editor/shell/xlayer/tablet_events.hpp"
#include "editor/shell/xlayer/window_lookup.hpp"
#include "editor/shell/xlayer/xlayer.hpp"

// Runs the PRINT dialog as a modal loop: copy_main opens the windows, copy_event passes each press
// to copy_press, and a handler chosen by window index changes pr_para or works on the queue.
// Handlers mostly clear a window and leave its drawing to copy_expose. copy_cmd holds the command
// that is running, or DELETE while it waits for a job to be picked; copy_sel is the window of the
// chosen print type, or -1. The queue list and its bar are both drawn from copy_jobs,
// copy_job_count and copy_job_top, which must therefore stay in step.
Window copy_win[kCopyWindows];
Window copy_frame[kCopyFrames];
int copy_sel = -1;
int copy_cmd = -1;
int copy_msg_kind = 0;
int copy_pnl_w = 1, copy_pnl_h = 1, copy_pnl_row = 32, copy_pnl_max = 16383;
// Stays 1 after the first opening, so later openings keep the panel range the user has set.
int copy_pnl_init = 0;

namespace {

using Redraw = void (*)();

const char kEmptyQueue[] = "プリントキューは空です";
const char kPickJob[] = "削除するファイルを指定してください";

const char* const kCommandLabels[6] = {"", "EXIT", "CLEAR", "SHOW", "ENTER", "DELETE"};

MessageWindow msg;  // CLEAR's question and notice; windows 59-61 and its frame follow it

void clear_all(int index) { Clearwindowarea(copy_win[index], 0, 0, 0, 0, 1); }
// Used after a setting has changed: the handler draws no value itself, copy_expose does.
void repaint(int index) { Clearwindowarea(copy_win[index], 0, 0, 1, 1, 1); }
void wait_cursor() { Displaycursor(m_window, curwait); }
void normal_cursor() { Displaycursor(m_window, cursor); }

void set_panel_geometry() {
    const PanelGeometry g = copy_panel_geometry(pr_para.bank_pnl);
    copy_pnl_w = g.w;
    copy_pnl_h = g.h;
    copy_pnl_row = g.row;
    copy_pnl_max = g.max;
}

// A command button's label, reversed while its command runs or is armed.
void draw_label(int index, bool reversed) {
    if (index < 1 || index > 5) return;
    if (!reversed) {
        clear_all(index);
        return;
    }
    XWindowAttributes a{};
    Get_window_atr(copy_win[index], &a);
    amtext_write_sr(a, copy_win[index], kCommandLabels[index]);
    flush();
}

// Releases the label of a command still armed, so DELETE is disarmed when another command starts.
void begin_command(int index) {
    if (copy_cmd != -1) draw_label(copy_cmd, false);
    copy_cmd = index;
    draw_label(index, true);
}

void end_command() {
    draw_label(copy_cmd, false);
    copy_cmd = -1;
}

// The mask keeps the index within the sixteen printer entries.
std::string chosen_queue() { return prnm[pr_para.printer & 15].queue; }

// Presets the banks from the editor's current mode. Character and colour bank come from the record
// of the bank being edited, as each bank names its own pair; mode 4 sets only the colour bank, and
// an unlisted mode leaves both alone.
void copy_take_banks() {
    PrintParam& p = pr_para;
    auto u8 = [](int v) { return static_cast<uint8_t>(v & 3); };
    switch (modeno0) {
    case 0:
        p.bank_chr = u8(char_bank);
        p.bank_col = u8(cgbank[char_bank & 3].colbank);
        break;
    case 1:
        p.bank_chr = u8(scbank[scr_bank & 3].charbank);
        p.bank_col = u8(scbank[scr_bank & 3].colbank);
        break;
    case 2:
        p.bank_chr = u8(objbk[obj_bank & 3].charbank);
        p.bank_col = u8(objbk[obj_bank & 3].colbank);
        break;
    case 3: {
        // A map has no colours of its own here: the map bank leads to its panel bank, and that
        // bank's record gives the two numbers.
        const BankRecord& r = plbank[map_pbank[map_bank & 3] & 3];
        p.bank_chr = u8(r.charbank);
        p.bank_col = u8(r.colbank);
        break;
    }
    case 4: p.bank_col = u8(obj2param[OBJ2Bank & 3].colbank); break;
    default: break;
    }
    p.bank_scr = u8(scr_bank);
    p.bank_obj = u8(obj_bank);
    p.bank_map = u8(map_bank);
    p.bank_pnl = u8(map_pbank[map_bank & 3]);
    p.bank_obj2 = u8(OBJ2Bank);
    // Must follow the assignment of bank_pnl, from which the geometry is computed; the range below
    // uses the resulting maximum.
    set_panel_geometry();
    if (!copy_pnl_init) {
        p.pnl_from = 0;
        p.pnl_to = static_cast<int16_t>(copy_pnl_max);
        copy_pnl_init = 1;
    }
}

// ---- the queue -------------------------------------------------------------------------------

void clear_queue_windows() {
    Clearwindow(copy_win[57]);
    Clearwindow(copy_win[58]);
}

// Any non-zero result of the read is shown as an empty queue. The -1 tells press_delete that there
// is nothing to pick from.
int copy_queue_show() {
    if (copy_queue_read(chosen_queue()) != 0) {
        clear_queue_windows();
        copy_message(sjis(kEmptyQueue));
        return -1;
    }
    copy_message("");
    copy_list_redraw();
    copy_bar_redraw();
    return 0;
}

int copy_remove_all() {
    flush();
    // Reads the queue again, so that jobs added since the last SHOW are removed as well.
    if (copy_queue_read(chosen_queue()) != 0) {
        clear_queue_windows();
        return -1;
    }
    wait_cursor();
    std::vector<std::string> numbers;
    for (const PrintJob& j : copy_jobs) numbers.emplace_back(j.number);
    print_lprm(chosen_queue(), numbers);
    clear_queue_windows();
    del_buttonpress();
    normal_cursor();
    return 0;
}

void copy_remove_job(const PrintJob& job) {
    wait_cursor();
    flush();
    print_lprm(chosen_queue(), {job.number});
    copy_queue_show();
}

int press_show() {
    begin_command(3);
    copy_queue_show();
    end_command();
    return 0;
}

// With jobs listed, the command stays armed: copy_cmd remains 5, and press_list acts on rows until
// another command starts or no job is left.
int press_delete() {
    begin_command(5);
    if (copy_queue_show() != 0)
        end_command();
    else
        copy_message(sjis(kPickJob));
    return 0;
}

int press_list() {
    if (copy_cmd != 5) return 0;
    XWindowAttributes a{};
    Get_window_atr(copy_win[58], &a);
    // The list has ten rows. In a window 200 high, a press at y 45 hits row 2, and with
    // copy_job_top at 5 that is job 7. The lower limit of 1 prevents a division by zero.
    const int row_h = a.height / 10 > 0 ? a.height / 10 : 1;
    const int n = copy_job_top + Event.xbutton.y / row_h;
    if (n < 0 || n >= copy_job_count) return 0;
    // Taken as a copy, because copy_remove_job reads the queue anew and the list element may not
    // outlast that.
    const PrintJob job = copy_jobs[static_cast<size_t>(n)];
    copy_remove_job(job);
    if (copy_job_count > 0)
        copy_message(sjis(kPickJob));
    else
        end_command();
    del_buttonpress();
    normal_cursor();
    return 0;
}

// Asks first, then empties the queue and shows a second box with the notice about the printer. The
// answer to the notice is ignored, as there is nothing left to decide.
int press_clear(Redraw redraw) {
    begin_command(2);
    // Copies the box's window ids into the dialog's tables, so that copy_expose can find them. It
    // has to run after each opening and closing, or the tables would hold old ids.
    auto windows = [] {
        for (int i = 0; i < kMassageParts; ++i) copy_win[59 + i] = msg.ids[i];
        copy_frame[kCopyMessage] = msg.frame;
    };
    auto open_box = [&](int kind) {
        msgwin_open(msg, kind);
        copy_msg_kind = kind;
        windows();
    };
    auto close_box = [&] {
        msgwin_close(msg);
        windows();
    };
    open_box(0);
    msgwin_write(msg, [](Window w) {
        print_msg1(w, sjis("プリントキューの内容をすべて削除します"), sjis("よろしいですか？"));
    });
    // -2 means the question was declined; copy_remove_all replaces it with 0 for removed or -1 for
    // an empty queue.
    int result = -2;
    if (msgwin_wait(msg, copy_expose, redraw)) {
        result = copy_remove_all();
        close_box();
        flush();
        open_box(1);
        msgwin_write(msg, [](Window w) { print_msg6(w, sjis("プリンターをリセットしてください。")); });
        msgwin_wait(msg, copy_expose, redraw);
    }
    close_box();
    const char* const done[3] = {"プリントキューの内容をすべて削除しました", kEmptyQueue, ""};
    // The sign is dropped to index the texts: 0 reports the removal, -1 the empty queue, and -2
    // shows nothing.
    copy_message(sjis(done[result < 0 ? -result : result]));
    end_command();
    return 0;
}

// Steps the list while an arrow is held.
int press_arrow(bool up) {
    if (copy_job_count < 10) return 0;
    if (up && copy_job_top == 0) return 0;
    // The last page is already shown. With exactly ten jobs the top is 0, so both arrows return
    // before the loop.
    if (!up && copy_job_top + 10 == copy_job_count) return 0;
    // Phase 1 waits and phase 0 steps. With the tablet setting at 1 the loop waits first,
    // otherwise the first step comes at once.
    int phase = optparam.tablet == 1 ? 1 : 0;
    for (;;) {
        // Waiting events are taken before each step or pause, so a release already queued ends the
        // loop without another step.
        if (Event_queued(display, QueuedAfterReading)) {
            XEvent ev;
            XNextEvent(display, &ev);
            if (ev.type == ButtonRelease) return 0;
            if (ev.type == MappingNotify) RefreshKeyboardMapping(&ev);
            continue;
        }
        flush();
        if (phase == 1) {
            // With no descriptors, poll is just a pause of 85 ms between two steps.
            poll(nullptr, 0, 85);
        } else {
            bool end = false;
            copy_job_top += up ? -1 : 1;
            if (copy_job_top < 0) {
                copy_job_top = 0;
                end = true;
            } else if (copy_job_top > copy_job_count - 10) {
                copy_job_top = copy_job_count - 10;
                end = true;
            }
            copy_list_redraw();
            copy_bar_redraw();
            if (end) return 0;
        }
        get_tabdat2();
        phase ^= 1;
    }
}

int press_bar() {
    if (copy_job_count < 10) return 0;
    XWindowAttributes a{};
    Get_window_atr(copy_win[57], &a);
    // u is the height in pixels of one job on the bar. A height of 201 with 40 jobs gives 5, a
    // thumb of 50 pixels and a v_max of 150, which is job 30, the last possible top.
    const double u = static_cast<double>(a.height - 1) / copy_job_count;
    // Keeps the grabbed point under the pointer. With the top at 10 and a press at y 60 the offset
    // is 50 - 60 = -10; moving to y 70 gives v = 60 and a top of 12.
    const int offset = static_cast<int>(copy_job_top * u - Event.xbutton.y);
    const int top0 = copy_job_top;
    const int v_max = a.height - static_cast<int>(10 * u) - 1;
    for (;;) {
        event_set(&Event);
        if (Event.type == ButtonRelease) break;
        if (Event.type == Expose) {
            copy_expose(Event);
            continue;
        }
        if (Event.type != MotionNotify) continue;
        int v = Event.xmotion.y + offset;
        if (v < 0) v = 0;
        if (v > v_max) v = v_max;
        const int top = u > 0 ? static_cast<int>(v / u) : 0;
        if (top == copy_job_top) continue;
        // Limits the top so that ten rows stay filled, should rounding carry v / u too far.
        copy_job_top = top > copy_job_count - 10 ? copy_job_count - 10 : top;
        Clearwindow(copy_win[57]);
        const int y = (v == 0 || copy_job_top == 0) ? 1 : v;
        Fillboxw(copy_win[57], agcm, 1, y, a.width - 2, static_cast<int>(10 * u), fore);
    }
    // The list is drawn once after the release; during the drag only the bar follows.
    if (copy_job_top != top0) copy_list_redraw();
    return 0;
}

// ---- the settings -----------------------------------------------------------------------------

int press_printer(int k) {
    // An entry without a queue name cannot be chosen, and a press on the current printer changes
    // nothing.
    if (k == pr_para.printer || !prnm[k].queue[0]) return 0;
    const int old = pr_para.printer & 15;
    SetBackground(copy_win[8 + old], back);
    clear_all(8 + old);
    SetBackground(copy_win[8 + k], fore);
    clear_all(8 + k);
    pr_para.printer = k;
    return 0;
}

// Windows 24 to 37 are print types 0 to 13. A new type swaps the highlight, shows the one bank
// field and the options that belong to it, and clears the message and queue windows. Pressing the
// current type again skips all that and only maps the common fields.
int press_type(int index) {
    if (index != copy_sel) {
        if (copy_sel >= 0) {
            SetBackground(copy_win[copy_sel], back);
            clear_all(copy_sel);
        }
        SetBackground(copy_win[index], fore);
        clear_all(index);
        // Gives the bank field for each type: type 9 shows window 42, the panel bank. press_bank's
        // pointer table follows the same window order.
        static const int kBankField[14] = {38, 38, 38, 39, 39, 40, 40, 41, 41, 42, 43, 43, 44, 44};
        const int type = index - 24;
        for (int i = 38; i <= 44; ++i) {
            if (i == kBankField[type])
                Map_window1(copy_win[i]);
            else
                Unmap_window(copy_win[i]);
        }
        // All option fields are hidden before the wanted ones are mapped, so none stays from the
        // previous type.
        for (int i = 47; i <= 53; ++i) Unmap_window(copy_win[i]);
        const unsigned char* shown = copy_options_of(type);
        for (int i = 47; i <= 53; ++i)
            if (shown[i - 47]) Map_window1(copy_win[i]);
        copy_sel = index;
        pr_para.type = type;
        Clearwindow(copy_win[6]);
        clear_queue_windows();
    }
    for (int i : {45, 46, 54}) Map_window1(copy_win[i]);
    clear_all(54);
    return 0;
}

int press_bank(int index) {
    const int step = get_ud(Event.xbutton);
    if (step == 0) return 0;
    uint8_t* banks[7] = {&pr_para.bank_chr, &pr_para.bank_col, &pr_para.bank_scr, &pr_para.bank_obj,
                         &pr_para.bank_pnl, &pr_para.bank_map, &pr_para.bank_obj2};
    // The order must match windows 38 to 44. The mask below makes the step wrap both ways: 0 - 1
    // becomes 3, and 3 + 1 becomes 0.
    uint8_t* b = banks[index - 38];
    *b = static_cast<uint8_t>((*b + step) & 3);
    if (index == 42) {
        const int w = copy_pnl_w, h = copy_pnl_h;
        set_panel_geometry();
        // The old panel range counts in the old geometry, so a change of size resets it to the
        // whole bank; with an equal size the user's range is kept.
        if (w != copy_pnl_w || h != copy_pnl_h) {
            pr_para.pnl_from = 0;
            pr_para.pnl_to = static_cast<int16_t>(copy_pnl_max);
            clear_all(47);
        }
    }
    repaint(index);
    clear_all(54);
    return 0;
}

int press_switch(int index) {
    const unsigned button = Event.xbutton.button;
    if (button < 1 || button > 4) return 0;
    // Window 53 takes the last branch. copy_press sends only 45, 46 and 50 to 53 here; any other
    // index would flip pos_data.
    uint8_t* field = index == 45   ? &pr_para.title_out
                     : index == 46 ? &pr_para.paper_cut
                     : index == 50 ? &pr_para.borderline
                     : index == 51 ? &pr_para.back_frame
                     : index == 52 ? &pr_para.real_obj
                                   : &pr_para.pos_data;
    *field ^= 1;
    repaint(index);
    return 0;
}

// The ranges are kept in fields of different integer types, while copy_digit_edit works on int, so
// both ends are copied out and cast back.
template <typename T>
void edit_range(DigitRange range, int col, int step, T* from, T* to, int row = 1, int max = 0) {
    int f = *from, t = *to;
    copy_digit_edit(range, col, step, &f, &t, row, max);
    *from = static_cast<T>(f);
    *to = static_cast<T>(t);
}

// Windows 47 to 49 are shared by the print types, so p.type decides which setting a press changes.
// Window 49 is a plain toggle and is handled before get_ud; the other two need a direction.
int press_option(int index) {
    PrintParam& p = pr_para;
    const int t = p.type;
    if (index == 49) {
        const unsigned button = Event.xbutton.button;
        if (button < 1 || button > 4) return 0;
        if (t == 5 || t == 7 || t == 9 || t == 12)
            p.chr_no ^= 1;
        else if (t == 10)
            p.pnl_no ^= 1;
        else
            return 0;
        repaint(index);
        return 0;
    }
    const int step = get_ud(Event.xbutton);
    if (step == 0) return 0;
    // The character column under the pointer tells copy_digit_edit which digit was pressed.
    const int col = Event.xbutton.x / text_width(afontm, "X");
    if (index == 47) {
        // The bit mode runs through 0 to 2. Adding 3 keeps the sum from going negative: 0 with
        // step -1 becomes 2.
        if (t <= 2) edit_range(kRangeChr, col, step, &p.chr_from, &p.chr_to);
        else if (t <= 4) p.bitmode = static_cast<uint8_t>((p.bitmode + step + 3) % 3);
        else if (t == 7 || t == 12) edit_range(kRangeLine, col, step, &p.obj_from, &p.obj_to);
        else if (t == 8 || t == 13) edit_range(kRangeSeq, col, step, &p.seq_from, &p.seq_to);
        else if (t == 9)
            edit_range(kRangePnl, col, step, &p.pnl_from, &p.pnl_to, copy_pnl_row, copy_pnl_max);
    } else {
        if (t == 5) p.scr_cell = static_cast<uint8_t>((p.scr_cell + step) & 3);
        else if (t == 6) edit_range(kRangeLine, col, step, &p.scr_line_from, &p.scr_line_to);
        else if (t == 10) p.map_cell = static_cast<uint8_t>((p.map_cell + step) & 3);
        else if (t == 11) edit_range(kRangeLine, col, step, &p.map_line_from, &p.map_line_to);
        else if (t == 12) p.print_size ^= 1;
    }
    repaint(index);
    return 0;
}

// Does nothing until a print type is chosen. It then names the job, checks that queue and job name
// fit the record, and passes pr_para to data_store2.
int press_enter() {
    if (copy_sel < 0) return 0;
    begin_command(4);
    wait_cursor();
    copy_message(sjis("データ変換中．．．．．．"));
    // The full name is kept in `job`, because snprintf may shorten the copy in the record and the
    // length test below needs the real size.
    const std::string job = copy_job_name(pr_para, time(nullptr));
    snprintf(pr_para.job_name, sizeof pr_para.job_name, "%s", job.c_str());
    const std::string queue = chosen_queue();
    int rc = -1;
    // A queue name the record cannot hold whole would send the job to another printer; an
    // entry emptied by a changed printer list names none.
    if (!queue.empty() && queue.size() < sizeof pr_para.queue &&
        job.size() < sizeof pr_para.job_name) {
        snprintf(pr_para.queue, sizeof pr_para.queue, "%s", queue.c_str());
        rc = data_store2(pr_para, 1);
    }
    // rc is still -1 when the queue or job name was refused, so that case shows the same error
    // text as a failed data_store2.
    copy_message(sjis(rc < 0 ? "登録ファイル　オープン　エラー！！" : "プリンター登録終了"));
    del_buttonpress();
    normal_cursor();
    end_command();
    return 0;
}

// Only EXIT returns -1, which copy_event turns into the end of the loop; the other handlers return
// 0.
int copy_press(int index, Redraw redraw) {
    switch (index) {
    case 0: swin_move(copy_frame[kCopyDialog], copy_expose); return 0;
    case 1: draw_label(1, true); return -1;
    case 2: return press_clear(redraw);
    case 3: return press_show();
    case 4: return press_enter();
    case 5: return press_delete();
    case 55: case 56: return press_arrow(index == 55);
    case 57: return press_bar();
    case 58: return press_list();
    default: break;
    }
    if (index >= 8 && index <= 23) return press_printer(index - 8);
    if (index >= 24 && index <= 37) return press_type(index);
    if (index >= 38 && index <= 44) return press_bank(index);
    if (index == 45 || index == 46 || (index >= 50 && index <= 53)) return press_switch(index);
    if (index >= 47 && index <= 49) return press_option(index);
    return 0;
}

int copy_event(Redraw redraw) {
    event_set(&Event);
    switch (Event.type) {
    case ButtonPress: {
        const Window w = Event.xbutton.window;
        const int index = w ? get_window(copy_win, kCopyWindows, w) : -1;
        if (index >= 0) return copy_press(index, redraw) < 0 ? 0 : 1;
        // The press hit none of the dialog's listed windows, so the frames decide: a result of 0
        // from get_basewindow keeps the dialog open, any other closes it.
        return get_basewindow(copy_frame, kCopyFrames, w) == 0 ? 1 : 0;
    }
    case Expose:
        copy_expose(Event);
        // This loop receives the editor's events too, so the mode behind the dialog gets its
        // chance to redraw here.
        if (redraw) redraw();
        return 1;
    case MappingNotify:
        RefreshKeyboardMapping(&Event);
        return 1;
    default:
        return 1;
    }
}

void copy_open() {
    copy_sel = -1;
    copy_cmd = -1;
    copy_jobs.clear();
    copy_job_count = copy_job_top = 0;
    wait_cursor();
    // A hook that is already set is kept.
    if (!print_flush_hook) print_flush_hook = flush;
    if (!print_bell_hook) print_bell_hook = [] { Bell_on(0); };
    copy_read_printers();
    copy_take_banks();
    // Zeroed before cop_disp fills them, so an index without a window reads as 0.
    for (Window& w : copy_win) w = 0;
    for (Window& w : copy_frame) w = 0;
    cop_disp(copy_win, copy_frame);
    for (int f : {kCopyDialog, kCopyPrinters, kCopySettings, kCopyQueue}) Map_subwindow(copy_frame[f]);
    Map_window1(copy_frame[kCopyDialog]);
    // The fields stay hidden until press_type maps those of the chosen type, matching copy_sel =
    // -1.
    for (int i = 38; i <= 54; ++i) Unmap_window(copy_win[i]);
    const int k = pr_para.printer & 15;
    SetBackground(copy_win[8 + k], fore);
    clear_all(8 + k);
    del_buttonpress();
    normal_cursor();
}

}  // namespace

// An empty or null text just clears the line.
void copy_message(const char* sjis_text) {
    Window w = copy_win[6];
    Clearwindow(w);
    XWindowAttributes a{};
    Get_window_atr(w, &a);
    if (sjis_text && sjis_text[0])
        text_write16(w, jgcm, 5, (a.height - font_height(jfontm)) / 2, sjis_text, jfontm);
    flush();
}

void copy_list_redraw() {
    Window w = copy_win[58];
    wait_cursor();
    Clearwindow(w);
    // press_list finds a row by a tenth of the window height, so the two agree only while the list
    // window is ten of these rows high.
    const int c = text_width(afontm, "X"), rh = font_height(afontm) + 4;
    for (int r = 0; r < 10; ++r) {
        const int n = copy_job_top + r;
        if (n >= copy_job_count) break;
        const PrintJob& j = copy_jobs[static_cast<size_t>(n)];
        const JobRow row = copy_job_row(j.file);
        const int y = r * rh;
        text_write(w, agcm, 5, y, j.position, afontm);
        if (!row.name.empty()) text_write(w, agcm, 5 + 10 * c, y, row.name.c_str(), afontm);
        if (!row.size.empty()) text_write(w, agcm, 5 + 40 * c, y, row.size.c_str(), afontm);
        if (!row.bank.empty()) text_write(w, agcm, 5 + 52 * c, y, row.bank.c_str(), afontm);
    }
    del_buttonpress();
    normal_cursor();
}

void copy_bar_redraw() {
    Window w = copy_win[57];
    Clearwindow(w);
    XWindowAttributes a{};
    Get_window_atr(w, &a);
    // Up to ten jobs fit on one page, so the thumb fills the bar.
    if (copy_job_count <= 10) {
        Fillboxw(w, agcm, 1, 1, a.width - 2, a.height - 2, fore);
        return;
    }
    // The same scale as in press_bar; both must change together, or the thumb would jump when a
    // drag begins.
    const double u = static_cast<double>(a.height - 1) / copy_job_count;
    const int y = copy_job_top == 0 ? 1 : static_cast<int>(copy_job_top * u);
    Fillboxw(w, agcm, 1, y, a.width - 2, static_cast<int>(10 * u), fore);
}

void copy_expose(XEvent ev) {
    // A count above 0 announces further Expose events for the window, so only the last one draws.
    if (ev.type != Expose || ev.xexpose.count != 0 || !ev.xexpose.window) return;
    const int index = get_window(copy_win, kCopyWindows, ev.xexpose.window);
    if (index < 0) return;
    if (index == 59) {  // the text area shows the lines the message window keeps
        XWindowAttributes a{};
        if (Get_window_atr(ev.xexpose.window, &a)) msgwin_draw(msg, kMsgText, a, ev.xexpose.window);
    }
    copy_exp(index, copy_sel, copy_msg_kind, ev.xexpose.window, ev);
}

int copy_main(void (*mode_redraw)()) {
    copy_open();
    while (copy_event(mode_redraw)) {
    }
    copy_jobs.clear();
    copy_job_count = copy_job_top = 0;
    // The message frame is 0 unless a box is still open, whereas the dialog frame is always
    // destroyed.
    if (copy_frame[kCopyMessage]) Destroy_window(copy_frame[kCopyMessage]);
    Destroy_window(copy_frame[kCopyDialog]);
    for (Window& w : copy_win) w = 0;
    for (Window& w : copy_frame) w = 0;
    return 0;
}
