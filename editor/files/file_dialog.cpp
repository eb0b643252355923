// The FILE sub-menu: the modal loop over the dialog's windows, the selection, the editing of
// slot names with the software keyboard and its directory list, and the six commands.

#include <cstring>
#include <functional>
#include <string>
#include <utility>

#include "editor/files/data_files.hpp"
#include "editor/files/file_dialog.hpp"
#include "editor/files/file_io.hpp"
#include "editor/files/files_state.hpp"
#include "editor/shell/dialog_common.hpp"
#include "editor/shell/dir_list_view.hpp"
#include "editor/shell/key_table.hpp"
#include "editor/shell/message_texts.hpp"
#include "editor/shell/message_window.hpp"
#include "editor/shell/mode_entries.hpp"
#include "editor/shell/shell_state.hpp"
#include "editor/shell/soft_keyboard.hpp"
#include "editor/shell/xlayer/tablet_events.hpp"
#include "editor/shell/xlayer/window_lookup.hpp"
#include "editor/shell/xlayer/xlayer.hpp"

// The modes' redraws after a load; a mode not linked into the program is redrawn through the
// redraw function the sub menu hands over.
void PictureWrite() __attribute__((weak));
void PictureWriteScreen() __attribute__((weak));
void PictureWriteOBJ() __attribute__((weak));
void map_redraw() __attribute__((weak));
void OBJ2DisplayChange() __attribute__((weak));

Window file_win[kFileWindows];
char file_path[kFilePathMax + 1];
int file_sel = -1;
int file_kbd_open = 0;
int file_msg_kind = 0;
DirList file_dir;

namespace {

using Redraw = void (*)();

// Texts by operation (LOAD, SAVE, DELETE).
const char* const kGroupAsk[3] = {"選択されたファイルを読み込みます", "選択されたファイルを書き込みます",
                                  "選択されたファイルを削除します"};
// Has no entry for DELETE, since progress lines are shown by the LOAD and SAVE paths alone; op
// must be 0 or 1 here.
const char* const kProgress[2] = {"を、読み込み中・・・・・", "を、書き込み中・・・・・"};
// Ordered by the negated return codes of file_io.hpp, so a new code needs its text at the matching
// place.
const char* const kFailText[6] = {"", "ファイルがありません！", "ＲＥＡＤエラーが発生しました",
                                  "ＷＲＩＴＥエラーが発生しました", "ＭＥＭＯＲＹエラーが発生しました",
                                  "ファイルが書き込めません"};
const char* const kResumeFail[3] = {"", "ＲＥＳＵＭＥに失敗しました！", "ＲＥＳＵＭＥできません！"};
const char kSure[] = "よろしいですか？";

// A code of -3 picks kFailText[3], the write error; anything outside -5 to -1 falls back to entry
// 0, the empty text, so the index stays within the table.
const char* fail_text(int rc) { return sjis(kFailText[rc <= -1 && rc >= -5 ? -rc : 0]); }

// Slot s has its name window at 24 + s and its mark window at 52 + s. Window 30, for instance, is
// slot 6, with its mark in window 58.
bool is_slot(int index) { return index >= 24 && index <= 51; }

void clear_all(int index) { Clearwindowarea(file_win[index], 0, 0, 0, 0, 1); }
// A 1x1 clear with exposures: the window redraws itself whole.
void repaint(int index) { Clearwindowarea(file_win[index], 0, 0, 1, 1, 1); }

void wait_cursor() { Displaycursor(m_window, curwait); }
void normal_cursor() { Displaycursor(m_window, cursor); }

// X shows a changed background at the next clear, so each SetBackground has to come before its
// clear_all. The window's text comes back later through the exposure, by which time file_sel
// already names the new selection.
void select(int index) {
    if (file_sel != -1) {
        SetBackground(file_win[file_sel], back);
        clear_all(file_sel);
    }
    SetBackground(file_win[index], fore);
    clear_all(index);
    file_sel = index;
}

// Does nothing without a selection, so file_win is not indexed with -1.
void clear_selection() {
    if (file_sel == -1) return;
    SetBackground(file_win[file_sel], back);
    clear_all(file_sel);
    file_sel = -1;
}

void kbd_open() {
    // An open keyboard is kept and just its path line is redrawn. The callers set file_path after
    // this call, which works because the exposure is handled later, in the event loop.
    if (file_kbd_open) {
        clear_all(81);
        return;
    }
    Window ids[kKeybordParts] = {};
    keybord_disp(ids, &file_win[103], 213, 94);
    // The keyboard's parts go into the common window table from 80 on, where file_press and
    // file_expose find them by index.
    for (int i = 0; i < kKeybordParts; ++i) file_win[80 + i] = ids[i];
    Map_subwindow(file_win[103]);
    Map_window1(file_win[103]);
    file_kbd_open = 1;
}

// Zeroing the table entries marks the windows as gone: the redraw functions return on 0 and
// lookups no longer meet a stale id. It also empties file_path, so path_selection() fails
// afterwards; the names themselves stay in flist and fname_tbl.
void kbd_close() {
    if (file_kbd_open) Destroy_window(file_win[103]);
    for (int i = 80; i <= 89; ++i) file_win[i] = 0;
    file_win[103] = 0;
    file_path[0] = 0;
    file_kbd_open = 0;
}

void read_dir(const char* ext) {
    // Lists the directory of the current file_path, so the path has to be set before this runs.
    // With the keyboard closed both redraws return at once.
    get_dir(ext, file_path, &file_dir);
    file_list_redraw(ext);
    file_bar_redraw();
}

void set_path(char* dst, const char* src) {
    // Cuts src to kSlotPath - 1 characters and always terminates it; dst needs room for kSlotPath
    // bytes and must not overlap src.
    snprintf(dst, kSlotPath, "%.*s", kSlotPath - 1, src);
}

// The edited path into the file list's path or the selected slot's (with `mark`, marks it).
void store(bool mark) {
    // A group selection (16-23) or none stores nothing, because there is no single path to write
    // to.
    if (file_sel == 15) {
        set_path(flist, file_path);
    } else if (is_slot(file_sel)) {
        const int s = file_sel - 24;
        set_path(fname_tbl[s], file_path);
        repaint(file_sel);
        // Typing or picking a name marks the slot for the group commands; deleting a character or
        // running a directory command leaves the mark as it was.
        if (mark) {
            mark_flags[s] = 1;
            clear_all(52 + s);
        }
    }
}

void take_path(const char* src) { snprintf(file_path, sizeof file_path, "%.*s", kFilePathMax, src); }

// ---- the message window -----------------------------------------------------------------

MessageWindow msg;

// Entries 90-92 and 104 of the window table follow the message window.
void msg_windows() {
    // Runs after closing as well as after opening, so that the table follows whatever ids the
    // message window holds at that moment.
    for (int i = 0; i < kMassageParts; ++i) file_win[90 + i] = msg.ids[i];
    file_win[104] = msg.frame;
}

void msg_open(int kind) {
    // The expose handler passes this kind on to file_exp, so it is set before the window exists
    // and can ask to be drawn.
    file_msg_kind = kind;
    msgwin_open(msg, kind);
    msg_windows();
}

void msg_close() {
    msgwin_close(msg);
    msg_windows();
}

// Draws the message's lines with `draw` (one of the print_msg writers), again on each exposure.
void show_text(std::function<void(Window)> draw) { msgwin_write(msg, std::move(draw)); }

// The dialog's own loop stands still during the wait, so file_expose and the mode's redraw are
// handed over for exposures that arrive meanwhile. True means go ahead.
bool ask(Redraw redraw) { return msgwin_wait(msg, file_expose, redraw); }

// The buttons are hidden while a file operation runs, as there is nothing to answer, and must be
// mapped again before a question is put in the same window.
void buttons_shown(bool shown) {
    for (int i : {91, 92}) {
        if (shown)
            Map_window1(file_win[i]);
        else
            Unmap_window(file_win[i]);
    }
}

// Replaces the window by one with a confirm button, draws the failure and waits for it.
void failure(Redraw redraw, std::function<void(Window)> draw) {
    // The old window goes first: its kind is fixed when it is opened, and its buttons may be
    // unmapped at this point. The caller's closing msg_close() then closes the replacement.
    msg_close();
    flush();
    msg_open(1);
    show_text(std::move(draw));
    msgwin_wait(msg, file_expose, redraw);
}

// A command button's label in the reverse of its normal look while the command runs.
void draw_label(int index, bool running) {
    if (!running) {
        // Clearing with exposures lets file_exp draw the normal label again.
        clear_all(index);
        return;
    }
    XWindowAttributes a{};
    Get_window_atr(file_win[index], &a);
    // Indexed by window number, 1 to 7; entry 0 is a placeholder and must not be drawn.
    static const char* const labels[8] = {nullptr, "EXIT", "ＬＯＡＤ", "ＳＡＶＥ", "DELETE",
                                          "RESUME", "makeDIR", "del DIR"};
    const char* text = labels[index];
    if (index == 2 || index == 3) {
        const char* s = sjis(text);
        // Half of the space left over goes before the text: a label 64 pixels wide in a button of
        // 100 starts at x = 18.
        text_write16_color(file_win[index], jgcs, (a.width - text_width16(jfonts, s)) / 2,
                           (a.height - font_height(jfonts)) / 2, s, jfonts, fore, back);
    } else {
        text_write_color(file_win[index], agcm, (a.width - text_width(afontm, text)) / 2,
                         (a.height - font_height(afontm)) / 2, text, afontm, fore, back);
    }
    // The command works before control returns to the event loop, so the label is pushed out now.
    flush();
}

void mode_redraw_after_load(Redraw redraw) {
    Redraw own = nullptr;
    // Modes other than 0-4 get no redraw at all, not even the one handed over.
    switch (modeno0) {
    case 0: own = PictureWrite; break;
    case 1: own = PictureWriteScreen; break;
    case 2: own = PictureWriteOBJ; break;
    case 3: own = map_redraw; break;
    case 4: own = OBJ2DisplayChange; break;
    default: return;
    }
    // A weak function that is not linked in has a null address, which is what selects the
    // fallback.
    if (own)
        own();
    else if (redraw)
        redraw();
}

// ---- LOAD, SAVE, DELETE -------------------------------------------------------------------

std::string list_file() {
    // The name is cut to the length of a slot path before the extension is added, so the extension
    // is never cut off.
    char buf[kSlotPath];
    set_path(buf, flist);
    return std::string(buf) + extfl;
}

void file_rw_list(const std::string& path, int op, Redraw redraw) {
    wait_cursor();
    buttons_shown(false);
    // The lambda copies path and op, because the message window keeps it and may call it again on
    // an exposure after this function has returned.
    show_text([=](Window w) { print_msg0(w, path.c_str(), sjis(kProgress[op])); });
    const int rc = flist_rdwr(op);
    if (rc < 0) {
        // The failure window waits for the user, so the wait cursor is taken away first.
        normal_cursor();
        failure(redraw, [=](Window w) { print_msg0(w, path.c_str(), fail_text(rc)); });
    } else {
        Bell_on(0);
    }
    // After a load the slot windows 24-51 and the mark windows 52-79 are each sent an event,
    // whether or not the list could be read.
    if (op == 0)
        for (int i = 24; i <= 79; ++i) sendevent(file_win[i]);
    normal_cursor();
}

void file_list_command(int op, Redraw redraw) {
    const std::string path = list_file();
    // SAVE asks in different words depending on whether it creates the list file or overwrites
    // one; LOAD and DELETE have one wording each.
    const char* line = op == 0   ? "を、読み込みます"
                       : op == 2 ? "を、削除します"
                       : file_list_missing(flist) ? "を、新規に作成します"
                                                  : "を、書き直します";
    show_text([=](Window w) { print_msg4(w, path.c_str(), sjis(line), sjis(kSure)); });
    if (!ask(redraw)) return;
    if (op == 2) {
        wait_cursor();
        file_remove(path);
        Bell_on(0);
        normal_cursor();
    } else {
        file_rw_list(path, op, redraw);
    }
    del_buttonpress();
}

void file_rw_slots(int first, int last, int op, Redraw redraw) {
    wait_cursor();
    buttons_shown(false);
    // A single slot is handled whether or not it is marked; a range takes its marked slots alone.
    if (first == last) {
        show_text([=](Window w) { print_msg2(w, first, sjis(kProgress[op])); });
        const int rc = file_rdwr(first, op);
        if (rc < 0) {
            normal_cursor();
            failure(redraw, [=](Window w) { print_msg2(w, first, fail_text(rc)); });
        } else {
            Bell_on(0);
        }
    } else {
        for (int s = first; s <= last; ++s) {
            if (!mark_flags[s]) continue;
            show_text([=](Window w) { print_msg2(w, s, sjis(kProgress[op])); });
            const int rc = file_rdwr(s, op);
            if (rc >= 0) continue;
            normal_cursor();
            // The progress display hid the buttons, and the question about going on needs them
            // back.
            buttons_shown(true);
            show_text([=](Window w) { print_msg3(w, s, fail_text(rc), sjis("処理を続行しますか？")); });
            // Declining leaves the loop but not the function: the bell, the redraw after a load
            // and the cursor reset still follow.
            if (!ask(redraw)) break;
            wait_cursor();
            buttons_shown(false);
        }
        Bell_on(0);
    }
    // Runs after a failed or interrupted load too, since earlier slots of the range may already
    // have been loaded.
    if (op == 0) mode_redraw_after_load(redraw);
    normal_cursor();
}

// Removes slot s's file and clears its mark; kNoName, with nothing removed, for a slot
// without a file name.
int delete_slot_file(int s) {
    const int rc = file_delete_slot(s);
    // On failure the mark and both windows stay untouched, and the code goes back to the caller.
    if (rc != 0) return rc;
    mark_flags[s] = 0;
    clear_all(52 + s);
    clear_all(24 + s);
    return 0;
}

void file_delete_slots(int first, int last, Redraw redraw) {
    wait_cursor();
    if (first == last) {
        if (delete_slot_file(first) == kNoName) {
            normal_cursor();
            failure(redraw, [=](Window w) { print_msg2(w, first, fail_text(kNoName)); });
        }
    } else {
        for (int s = first; s <= last; ++s) {
            // Each marked slot of a range is confirmed separately, after the question for the
            // whole group. For slots 4 to 7 with 4 and 6 marked, two further questions appear.
            if (!mark_flags[s]) continue;
            // A marked slot without a name is a failure of the group, as in LOAD and SAVE.
            if (slot_without_name(s)) {
                show_text([=](Window w) {
                    print_msg3(w, s, fail_text(kNoName), sjis("処理を続行しますか？"));
                });
                // Declining here ends the whole range, unlike a no to the deletion question below,
                // which just passes over that slot.
                if (!ask(redraw)) break;
                continue;
            }
            show_text([=](Window w) { print_msg3(w, s, sjis("を、削除します"), sjis(kSure)); });
            if (ask(redraw)) delete_slot_file(s);
        }
    }
    Bell_on(0);
    normal_cursor();
}

void file_slot_command(int op, Redraw redraw) {
    int first = 0, last = 0;
    // A selection that yields no slot range leaves the command without a question.
    if (!file_sel_range(file_sel, &first, &last)) return;
    if (first != last) {
        show_text([=](Window w) { print_msg1(w, sjis(kGroupAsk[op]), sjis(kSure)); });
    } else if (op != 1) {
        const char* line = op == 0 ? "を、読み込みます" : "を、削除します";
        show_text([=](Window w) { print_msg3(w, first, sjis(line), sjis(kSure)); });
    } else if (file_slot_missing(first)) {
        show_text([=](Window w) { print_msg3(w, first, sjis("を、新規に作成します"), sjis(kSure)); });
    } else {
        // The question mentions the bit mode when the two values differ, now is not 255 and saved
        // is 0-2. With now 1 and saved 2 both are shown; with now 255, or both at 2, the plain
        // question appears.
        const int now = file_bank_bitmode(first), saved = svbitmode[first];
        if (now == 255 || saved > 2 || now == saved)
            show_text([=](Window w) { print_msg3(w, first, sjis("を、書き直します"), sjis(kSure)); });
        else
            show_text([=](Window w) {
                print_msg3x(w, first, sjis("を、書き直します"), sjis("ビットモードが、変更されています。"),
                            sjis(kSure), now, saved);
            });
    }
    if (!ask(redraw)) return;
    if (op == 2)
        file_delete_slots(first, last, redraw);
    else
        file_rw_slots(first, last, op, redraw);
    del_buttonpress();
}

int press_command(int index, Redraw redraw) {
    if (file_sel == -1) return 0;
    // Nothing typed is lost by this: store() has copied every edit into flist or the slot's name,
    // and file_sel is left alone for the command below.
    if (file_kbd_open) kbd_close();
    draw_label(index, true);
    msg_open(0);
    // Windows 2, 3 and 4 become operations 0, 1 and 2, the order of the text tables.
    const int op = index - 2;
    if (file_sel == 15)
        file_list_command(op, redraw);
    else
        file_slot_command(op, redraw);
    msg_close();
    // Has to wait until the command is done, as the slot command reads file_sel to find its range.
    clear_selection();
    draw_label(index, false);
    return 0;
}

// ---- RESUME, makeDIR, del DIR ---------------------------------------------------------------

bool path_selection() { return file_path[0] != 0 && (file_sel == 15 || is_slot(file_sel)); }

int press_resume(Redraw redraw) {
    // Tested before the keyboard is closed, because closing it empties file_path and the test
    // would then fail.
    if (!path_selection()) return 0;
    const std::string path = file_sel == 15 ? list_file() : slot_file_name(file_sel - 24);
    if (file_kbd_open) kbd_close();
    draw_label(5, true);
    msg_open(0);
    show_text([=](Window w) {
        print_msg4(w, path.c_str(), sjis("を、セーブ前の状態に戻します"), sjis(kSure));
    });
    if (ask(redraw)) {
        const int rc = file_resume(path.c_str());
        // The negated code is the index into kResumeFail, which has texts for -1 and -2.
        if (rc < 0)
            failure(redraw, [=](Window w) { print_msg0(w, path.c_str(), sjis(kResumeFail[-rc])); });
        else
            Bell_on(0);
    }
    msg_close();
    clear_selection();
    draw_label(5, false);
    return 0;
}

// makeDIR (make) and del DIR: the selection and the keyboard stay.
int press_dir(bool make, Redraw redraw) {
    if (!path_selection()) return 0;
    const int index = make ? 6 : 7;
    std::string shown = file_path;
    // For the message alone: "data/" is shown as "data" when deleting, while file_path goes to the
    // file operation unchanged.
    if (!make && !shown.empty() && shown.back() == '/') shown.pop_back();
    draw_label(index, true);
    msg_open(0);
    show_text([=](Window w) {
        print_msg4(w, shown.c_str(), sjis(make ? "ディレクトリを作成します" : "ディレクトリを削除します"),
                   sjis(kSure));
    });
    if (ask(redraw)) {
        // Works on file_path itself, which is why the keyboard must stay open up to here.
        const int rc = make ? file_make_dir(file_path) : file_remove_dir(file_path);
        if (rc < 0) {
            failure(redraw, [=](Window w) {
                print_msg0(w, shown.c_str(),
                           sjis(make ? "ディレクトリ作成に失敗しました！" : "ディレクトリ削除できません！"));
            });
        } else {
            store(false);
            get_dir(file_sel_ext(), file_path, &file_dir);
            Bell_on(0);
        }
    }
    msg_close();
    draw_label(index, false);
    // Windows 85 and 81 and the selected one are redrawn through exposures once the message window
    // is gone. file_sel cannot be -1 here, since path_selection() let through only 15 or a slot.
    clear_all(85);
    clear_all(81);
    clear_all(file_sel);
    return 0;
}

// ---- the selection and the slots --------------------------------------------------------------

int press_file_list() {
    kbd_open();
    // A second press on the selected file list keeps the path and the directory list as they are.
    if (file_sel == 15) return 0;
    select(15);
    // Must come before read_dir, which lists the directory of file_path.
    take_path(flist);
    repaint(15);
    read_dir(extfl);
    return 0;
}

int press_group(int index) {
    // A group has no single path to edit, so the keyboard closes. Pressing the selected group
    // again keeps it selected.
    if (file_kbd_open) kbd_close();
    if (file_sel != index) select(index);
    return 0;
}

int press_slot(int index) {
    const int s = index - 24;
    // The name takes the first 32 character widths and the extension lies to the right of them.
    // With an X of 8 pixels, x = 256 still belongs to the name and 257 to the extension.
    if (Event.xbutton.x > 32 * text_width(afonts, "X")) {
        if (!file_ext_press(s, static_cast<int>(Event.xbutton.button))) return 0;
        repaint(index);
        // The directory list depends on the extension, so it is read again if this slot is being
        // edited. A press on the extension does not select the slot.
        if (file_sel == index) read_dir(slot_ext(s));
        return 0;
    }
    kbd_open();
    if (file_sel != index) select(index);
    take_path(fname_tbl[s]);
    repaint(index);
    read_dir(slot_ext(s));
    return 0;
}

int press_keyboard(int index) {
    const char* ext = file_sel_ext();
    switch (index) {
    case 81:
        // Typed characters do not refresh the list by themselves; pressing the path line lists the
        // directory typed so far.
        if (file_sel != -1) read_dir(ext);
        break;
    case 82: case 83: dir_step(&file_dir, index == 82, ext, file_list_redraw, file_bar_redraw); break;
    case 84:
        dir_scroll(Event.xbutton.y, file_win[84], &file_dir, ext, file_expose, file_list_redraw);
        break;
    case 85: {
        XWindowAttributes a{};
        Get_window_atr(file_win[85], &a);
        // The list has ten rows in two columns; the lower limit of 1 keeps a tiny window from
        // causing a division by zero.
        const int lh = a.height / 10 > 0 ? a.height / 10 : 1, cw = a.width / 2 > 0 ? a.width / 2 : 1;
        // Counts row by row: in a window 300 wide and 200 high, a press at x = 160, y = 45 is row
        // 2, column 1, so position 5.
        const int pos = (Event.xbutton.y / lh) * 2 + Event.xbutton.x / cw;
        put_dname(pos, &file_dir, file_path, ext, file_list_redraw, file_bar_redraw);
        // The new path can be shorter than the old one, so the line is cleared before it is
        // printed.
        Clearwindow(file_win[81]);
        print_str(file_win[81], file_path);
        store(true);
        break;
    }
    case 86: {
        // A full path takes no more keys, which leaves the last byte of file_path for the
        // terminator.
        if (strlen(file_path) >= static_cast<size_t>(kFilePathMax)) break;
        if (!file_path_key(file_path, get_char(Event.xbutton.x, Event.xbutton.y))) break;
        print_str(file_win[81], file_path);
        store(true);
        break;
    }
    case 87: {
        const size_t len = strlen(file_path);
        if (len == 0) break;
        file_path[len - 1] = 0;
        const int V = text_width(afonts, "W");
        // Only the last character's cell is erased, counting every character as wide as a W. With
        // V = 8 and four characters, the cell starts at 5 + 8 * 3 = 29.
        Clearwindowarea(file_win[81], 5 + V * static_cast<int>(len - 1), 0, V,
                        afontm->max_bounds.ascent + afontm->max_bounds.descent + 4, 0);
        print_str(file_win[81], file_path);
        store(false);
        break;
    }
    case 88:
        // Clears the stored name along with the edited one, and for a slot its mark too, so group
        // commands pass over it.
        file_path[0] = 0;
        Clearwindow(file_win[81]);
        if (file_sel == 15) {
            flist[0] = 0;
        } else if (is_slot(file_sel)) {
            const int s = file_sel - 24;
            fname_tbl[s][0] = 0;
            mark_flags[s] = 0;
            repaint(file_sel);
            clear_all(52 + s);
        }
        read_dir(ext);
        break;
    case 89:
        if (file_sel != -1) {
            SetBackground(file_win[file_sel], back);
            clear_all(file_sel);
        }
        // The selection goes together with the keyboard, but the edited names remain, having been
        // stored with each change.
        file_sel = -1;
        kbd_close();
        break;
    default: break;
    }
    return 0;
}

// A negative result ends the dialog, and window 1 is what gives one; every other press returns 0
// and keeps the loop running.
int file_press(int index, Redraw redraw) {
    switch (index) {
    case 0: swin_move(file_win[94], file_expose); return 0;
    case 80: swin_move(file_win[103], file_expose); return 0;
    case 1: return -1;
    case 2: case 3: case 4: return press_command(index, redraw);
    case 5: return press_resume(redraw);
    case 6: case 7: return press_dir(index == 6, redraw);
    case 15: return press_file_list();
    default: break;
    }
    if (index >= 16 && index <= 23) return press_group(index);
    if (is_slot(index)) return press_slot(index);
    if (index >= 52 && index <= 79) {
        // Toggles the mark whatever is selected and without looking at the slot's name; the group
        // commands deal with marked slots that have none.
        mark_flags[index - 52] ^= 1;
        clear_all(index);
        return 0;
    }
    if (index >= 81 && index <= 89) return press_keyboard(index);
    return 0;
}

// One event of the dialog's loop; false when the dialog ends.
bool file_event(Redraw redraw) {
    // Fills the shared Event, from which the press handlers read the pointer position and button.
    event_set(&Event);
    switch (Event.type) {
    case ButtonPress: {
        const Window w = Event.xbutton.window;
        // Window 0 is not looked up, because unused entries of the table are 0 and would match it.
        const int index = w ? get_window(file_win, kFilePressable, w) : -1;
        if (index >= 0) return file_press(index, redraw) >= 0;
        // A press on none of the pressable windows is checked against the containers from 94 on; a
        // nonzero answer from get_basewindow ends the dialog.
        return get_basewindow(file_win + 94, kFileWindows - 94, w) == 0;
    }
    case Expose:
        file_expose(Event);
        if (redraw) redraw();
        return true;
    case MappingNotify:
        // Xlib keeps a copy of the keyboard mapping that has to be refreshed when the server
        // reports a change.
        RefreshKeyboardMapping(&Event);
        return true;
    default:
        return true;
    }
}

}  // namespace

// Every selection other than 15 is taken as a slot, so callers need file_sel to be 15 or 24-51.
const char* file_sel_ext() { return file_sel == 15 ? extfl : slot_ext(file_sel - 24); }

void file_list_redraw(const char* ext) {
    Window w = file_win[85];
    // The entry is 0 while the keyboard is closed, and there is nothing to draw then.
    if (!w) return;
    Clearwindow(w);
    XWindowAttributes a{};
    Get_window_atr(w, &a);
    dirwin_drw(a, w, file_dir, ext);
    del_buttonpress();
}

void file_bar_redraw() {
    Window w = file_win[84];
    if (!w) return;
    Clearwindow(w);
    XWindowAttributes a{};
    Get_window_atr(w, &a);
    scrolb_drw(a, w, file_dir.count, file_dir.top);
}

void file_expose(XEvent ev) {
    // X sends one event per uncovered area and counts down to 0; drawing on the last one redraws
    // the window once instead of for each area.
    if (ev.type != Expose || ev.xexpose.count != 0) return;
    const Window w = ev.xexpose.window;
    if (!w) return;
    const int index = get_window(file_win, kFilePressable, w);
    if (index < 0) return;
    XWindowAttributes a{};
    if (!Get_window_atr(w, &a)) return;
    // The text area shows the lines the message window keeps.
    if (index == 90) msgwin_draw(msg, kMsgText, a, w);
    file_exp(ev, a, index, w, file_path, file_sel, file_msg_kind, file_dir);
}

int file_main(void (*redraw)()) {
    wait_cursor();
    // The state outlives the dialog, so the previous directory, selection and keyboard flag are
    // reset before any window is created.
    dirmem_free(&file_dir);
    file_dir.count = file_dir.top = 0;
    file_sel = -1;
    file_kbd_open = 0;
    // 0 stands for "no window" throughout, so the table is emptied before open_file_win fills its
    // part of it.
    for (Window& w : file_win) w = 0;
    file_obx_check();
    open_file_win(file_win);
    Map_subwindow(file_win[94]);
    Map_subwindow(file_win[95]);
    for (int k = 96; k <= 102; ++k) Map_subwindow(file_win[k]);
    // The base window is mapped after its contents, so the dialog appears complete instead of
    // piece by piece.
    Map_window1(file_win[94]);
    del_buttonpress();
    normal_cursor();
    while (file_event(redraw)) {
    }
    dirmem_free(&file_dir);
    // The keyboard has a frame of its own, which is destroyed separately from the dialog's base
    // window.
    if (file_kbd_open) Destroy_window(file_win[103]);
    msg_close();
    Destroy_window(file_win[94]);
    for (Window& w : file_win) w = 0;
    file_kbd_open = 0;
    return 0;
}
