// The ZEFLIST sub-menu "ＺＥＦプログラム転送": picking the target program, editing its program
// and transfer-list paths with the software keyboard, sending the program or the marked list,
// and clearing the board's RAM and ROM.
#include <cstring>
#include <string>
#include <vector>

#include "editor/shell/dialog_common.hpp"
#include "editor/shell/key_table.hpp"
#include "editor/shell/message_texts.hpp"
#include "editor/shell/message_window.hpp"
#include "editor/shell/mode_entries.hpp"
#include "editor/shell/shell_state.hpp"
#include "editor/shell/xlayer/helpers.hpp"
#include "editor/shell/xlayer/window_lookup.hpp"
#include "editor/shell/xlayer/xlayer.hpp"
#include "editor/target/board_frame.hpp"
#include "editor/target/target_dialogs.hpp"
#include "editor/target/target_state.hpp"
#include "editor/target/trans_command.hpp"
#include "editor/target/transfer_by_kind.hpp"

namespace {

using Redraw = void (*)();

// Slots 0-32 take presses; then the containers.
constexpr int kSlots = 33, kMain = 33, kPanel = 34, kKbdFrame = 35, kMsgFrame = 36, kWindows = 37;
// open_zefv3_win creates kSend, kClr1 and kClr2 in one loop from kSend, so these three must stay
// consecutive and in this order.
constexpr int kTitle = 0, kExit = 1, kSend = 2, kClr1 = 3, kClr2 = 4, kProgram0 = 5, kLabels = 15,
              kPrgField = 17, kLstField = 18, kKeyboard0 = 20, kMessage0 = 30;

// Window id per slot, 0 while the slot has no window; repaint() skips such slots.
Window win[kWindows];
// Slot drawn in reversed colours: a program name or one of the two path fields, -1 for none. It
// also decides what the send button transfers.
int selected = -1;
TargetKeyboard kbd;
MessageWindow msg;
Redraw mode_redraw = nullptr;

constexpr long kEvents = ExposureMask | ButtonPressMask | ButtonReleaseMask;

void zefv3_exp(XEvent ev);

int xw() { return text_width(afontm, "X"); }

// Copies the keyboard's and the message window's ids into win[], where events are looked up. It
// has to follow each open or close of either one, or presses and exposes would be matched against
// outdated ids.
void sync_windows()
{
    for (int i = 0; i < kKeybordParts; ++i) win[kKeyboard0 + i] = kbd.ids[i];
    win[kKbdFrame] = kbd.frame;
    for (int i = 0; i < kMassageParts; ++i) win[kMessage0 + i] = msg.ids[i];
    win[kMsgFrame] = msg.frame;
}

// Every slot other than kPrgField gives the list record, so callers that write through it must
// first check that a field is selected.
ProgramRecord& field_record(int slot) { return slot == kPrgField ? prg_dat : lst_dat; }
// Bit 0 of ext picks the letter case: for the list field 1 gives ".lst" and 0 gives ".LST".
const char* field_ext(int slot)
{
    const ProgramRecord& r = field_record(slot);
    return slot == kPrgField ? extp[r.ext & 1] : (r.ext & 1) ? ".lst" : ".LST";
}
const char* selected_ext() { return selected == kLstField ? field_ext(kLstField) : field_ext(kPrgField); }

// strnlen bounds the read, so a name that fills its array without a terminating zero is still read
// correctly.
std::string record_path(const ProgramRecord& r) { return std::string(r.name, strnlen(r.name, sizeof r.name)); }
void set_record_path(ProgramRecord& r, const char* text) { snprintf(r.name, sizeof r.name, "%s", text); }

// The whole window, so that a selection's reversed fill goes with its repaint.
void repaint(int slot) { if (win[slot]) Clearwindowarea(win[slot], 0, 0, 0, 0, 1); }

void kbd_close()
{
    tkb_close(kbd);
    sync_windows();
}

// The selection is dropped before the repaint, because drawing compares the slot with `selected`
// to choose its colours.
void clear_selection()
{
    const int old = selected;
    selected = -1;
    if (old != -1) repaint(old);
}

void select_slot(int slot)
{
    const int old = selected;
    selected = slot;
    if (old != -1 && old != slot) repaint(old);
    repaint(slot);
}

void msg_open(int kind)
{
    msgwin_open(msg, kind);
    sync_windows();
}
void msg_close()
{
    msgwin_close(msg);
    sync_windows();
}

// Shows a message with one confirm button and waits for it.
void confirm(const std::string& text, const char* sjis_line)
{
    // Whatever message is still open goes first, so a progress text or a question can turn
    // directly into this notice.
    msg_close();
    msg_open(1);
    // The capture holds its own copy of `text` but just the pointer `sjis_line`, so that line must
    // outlive the message.
    msgwin_write(msg, [=](Window w) { print_msg0(w, text.c_str(), sjis_line); });
    msgwin_wait(msg, zefv3_exp, mode_redraw);
    msg_close();
}

// The KIVPROG directory with its "/" (empty when unset). A value longer than the 254 characters
// its buffer holds is refused in a notice, not taken as the working directory.
bool kivprog_dir(char (&dir)[256])
{
    if (get_env("KIVPROG", dir, sizeof dir)) return true;
    confirm("KIVPROG", sjis("は２５４文字までです。"));
    return false;
}

// Serves as target_message_hook while the dialog runs. The redraw argument is ignored, since
// confirm() already waits with mode_redraw.
void list_message(const char* path, const char* message, Redraw)
{
    confirm(path, message);
}

// Returns the user's answer and leaves the message window open, so the caller can write its
// progress text into it or close it. Unlike confirm(), it converts the two lines with sjis()
// itself, so they are passed unconverted.
bool ask(const std::string& text, const char* line1, const char* line2)
{
    msg_close();
    msg_open(0);
    msgwin_write(msg, [=](Window w) { print_msg4(w, text.c_str(), sjis(line1), sjis(line2)); });
    return msgwin_wait(msg, zefv3_exp, mode_redraw);
}

void program_transfer()
{
    // The extension is joined on for display; tensou_prg gets the bare name.
    const std::string path = record_path(prg_dat) + extp[prg_dat.ext & 1];
    if (!ask(path, "を、転送します。", "よろしいですか？")) return;
    msgwin_write(msg, [=](Window w) { print_msg0(w, path.c_str(), sjis("プログラム転送中・・・・・")); });
    // Sends the progress text to the display before the transfer call starts.
    flush();
    const int rc = tensou_prg(prg_dat.name, 0, 0);
    if (rc < 0) confirm(path, target_code_text(rc));
}

void list_transfer()
{
    const std::string path = record_path(lst_dat) + field_ext(kLstField);
    if (!ask(path, "を、転送します。", "よろしいですか？")) return;
    // For the target program "tl_main2" another sender table applies and just the first five kinds
    // are gone through, instead of eight.
    const bool tl2 = std::strcmp(target_program_name(), "tl_main2") == 0;
    const TransferSender* senders = tl2 ? kTlMain2Senders : kListSenders;
    const int kinds = tl2 ? 5 : 8;
    for (int k = 0; k < kinds; ++k) {
        if (!top_marks[k]) continue;
        int p = 0;
        // `p` advances for skipped entries too, because it is the entry's row in its list and goes
        // into the number given to the sender.
        for (TransferListEntry* e = fdat_top[k]; e && p < kTransferLines; e = e->next, ++p) {
            const std::string name(e->name, strnlen(e->name, sizeof e->name));
            // Leaves out unmarked rows, empty names and paths that end in "/", which name a
            // directory and no file.
            if (!e->mark || name.empty() || name.back() == '/') continue;
            const int lower = e->attribute & 1;
            // extx holds eight extensions for one letter case, then eight for the other: kind 2
            // with attribute bit 0 set reads extx[10]. Objects with attribute bit 0x80 use .obx
            // instead.
            const char* ext = k == KIND_OBJ && (e->attribute & 0x80) ? (lower ? ".obx" : ".OBX") : extx[lower * 8 + k];
            const std::string shown = name + ext;
            msgwin_write(msg, [=](Window w) { print_msg0(w, shown.c_str(), sjis("データ転送中・・・・・")); });
            flush();
            // Each kind has a block of 64 numbers counted from 1: the third row (p = 2) of kind 2
            // gets 2 * 64 + 1 + 2 = 131.
            const int rc = senders[k](name.c_str(), k * 64 + 1 + p, e->attribute, 0);
            if (rc < 0) {
                // The progress window is replaced by one that can take an answer. No abandons all
                // remaining entries and kinds; yes goes on with the next entry, whose progress
                // text reuses this window.
                msg_close();
                msg_open(0);
                msgwin_write(msg, [=](Window w) {
                    print_msg4(w, shown.c_str(), target_code_text(rc), sjis("処理を続行しますか？"));
                });
                if (!msgwin_wait(msg, zefv3_exp, mode_redraw)) return;
            }
        }
    }
}

void ram_clear()
{
    kbd_close();
    clear_selection();
    char dir[256];
    // The directory is checked before the question, so a refused KIVPROG value ends here with its
    // notice and nothing is run.
    if (!kivprog_dir(dir)) return;
    msg_close();
    msg_open(0);
    msgwin_write(msg, [](Window w) { print_msg1(w, sjis("ＲＡＭの内容を初期化します。"), sjis("よろしいですか？")); });
    if (msgwin_wait(msg, zefv3_exp, mode_redraw)) {
        msgwin_write(msg, [](Window w) { print_msg6(w, sjis("ＲＡＭ初期化中・・・・・")); });
        flush();
        run_trans({"-h", std::string(dir) + "zef_clear.hex"});
    }
    msg_close();
}

void rom_clear()
{
    msg_close();
    msg_open(0);
    msgwin_write(msg, [](Window w) { print_msg1(w, sjis("ＲＯＭの内容を初期化します。"), sjis("よろしいですか？")); });
    if (msgwin_wait(msg, zefv3_exp, mode_redraw)) {
        msgwin_write(msg, [](Window w) { print_msg6(w, sjis("ＲＯＭ初期化中・・・・・")); });
        flush();
        std::vector<uint8_t> ff(0x8000, 0xFF);
        // Writes 32 KB of 0xFF at the upper half of each 64 KB step: 0x008000, 0x018000 and so on
        // up to 0x3F8000, which makes 64 blocks or 2 MB.
        for (uint32_t a = 0x008000; a <= 0x3F8000; a += 0x10000) data_transmit(ff.data(), ff.size(), 0x8000, 0, a);
    }
    msg_close();
}

void reread_lists()
{
    read_addtbl(mode_redraw);
    read_lstfile(mode_redraw);
}

// The keyboard closes because the selection moves from a path field to a program name. The new
// paths are set before the lists are reread, and both fields are repainted last to show them.
void press_program(int slot)
{
    kbd_close();
    clear_selection();
    select_slot(slot);
    set_program_paths(pglist[slot - kProgram0]);
    reread_lists();
    repaint(kPrgField);
    repaint(kLstField);
}

void press_field(int slot, int x)
{
    ProgramRecord& r = field_record(slot);
    // The right end of the field is a switch for the extension's letter case, and the rest selects
    // the path for editing. With a 12-pixel character, x = 241 switches and x = 240 still selects.
    if (x > 20 * xw()) {
        r.ext ^= 1;
        repaint(slot);
        // An open keyboard lists files by extension, so its directory is read again, but just when
        // it is editing this very field.
        if (selected == slot && kbd.open) tkb_read_dir(kbd, field_ext(slot));
        return;
    }
    std::string path = record_path(r);
    // An empty program path starts out as the KIVPROG directory; an empty list path stays empty.
    if (slot == kPrgField && path.empty()) {
        char dir[256];
        if (!kivprog_dir(dir)) return;
        path = dir;
    }
    if (!tkb_open(kbd, -1, -1)) tkb_set_text(kbd, "");
    kbd.expose = zefv3_exp;
    // The keyboard's windows may be new, so their ids must be in win[] before presses on them can
    // be recognised.
    sync_windows();
    select_slot(slot);
    tkb_set_text(kbd, path.c_str());
    tkb_read_dir(kbd, field_ext(slot));
}

// The edited line into the selected field's path.
void store_text()
{
    // Without this test a selected program name, or no selection at all, would overwrite the list
    // path, since field_record() falls back to it.
    if (selected != kPrgField && selected != kLstField) return;
    set_record_path(field_record(selected), kbd.text);
    repaint(selected);
}

void press_key(int x, int y)
{
    if (!kbd.open) return;
    if (strlen(kbd.text) >= static_cast<size_t>(kDirPathMax)) return;
    const char c = get_char(x, y);
    // These four keys replace the whole line instead of adding a character: "<" turns any text
    // into "KIV-2".
    const char* bank = c == ',' ? "KIV-1" : c == '<' ? "KIV-2" : c == '>' ? "KIV-3" : c == '^' ? "KIV-0" : nullptr;
    if (bank) {
        tkb_set_text(kbd, bank);
    } else if (!tkb_append(kbd, c)) {
        return;
    }
    store_text();
}

// Handles a press on a slot. EXIT alone gives -1, which ends the dialog's loop; everything else
// gives 0.
int press(int slot, const XButtonEvent& b)
{
    switch (slot) {
    case kTitle: swin_move(win[kMain], zefv3_exp); return 0;
    case kKeyboard0 + kKeyTitle: swin_move(kbd.frame, zefv3_exp); return 0;
    case kExit: return -1;
    case kSend: {
        if (selected == -1) return 0;
        const bool list = selected == kLstField;
        kbd_close();
        if (list) list_transfer(); else program_transfer();
        // Needed after either transfer, since both can return with their question or progress text
        // still open.
        msg_close();
        clear_selection();
        return 0;
    }
    case kClr1: ram_clear(); return 0;
    case kClr2: rom_clear(); return 0;
    case kPrgField: case kLstField: press_field(slot, b.x); return 0;
    default: break;
    }
    if (slot >= kProgram0 && slot < kProgram0 + kProgramNames) {
        press_program(slot);
        return 0;
    }
    if (slot >= kKeyboard0 && slot < kKeyboard0 + kKeybordParts && kbd.open) {
        const bool field = selected == kPrgField || selected == kLstField;
        switch (slot - kKeyboard0) {
        case kKeyLine: if (field) tkb_read_dir(kbd, selected_ext()); break;
        case kKeyListUp: case kKeyListDown: tkb_step_list(kbd, slot - kKeyboard0 == kKeyListUp, selected_ext()); break;
        case kKeyScrollBar: tkb_scroll(kbd, b.y, selected_ext()); break;
        case kKeyListArea:
            if (!field) break;
            tkb_pick(kbd, b.x, b.y, selected_ext());
            // The picked path is stored first, so that the lists are reread after the record has
            // changed.
            store_text();
            reread_lists();
            break;
        case kKeyArea: press_key(b.x, b.y); break;
        case kKeyBS:
            tkb_backspace(kbd);
            break;
        // CLR resets a program path to the KIVPROG directory and any other line to empty. A
        // refused KIVPROG value leaves the line as it was.
        case kKeyCLR: {
            char dir[256] = "";
            if (selected == kPrgField && !kivprog_dir(dir)) break;
            tkb_set_text(kbd, dir);
            tkb_read_dir(kbd, selected_ext());
            break;
        }
        case kKeyClose:
            clear_selection();
            kbd_close();
            break;
        default: break;
        }
    }
    return 0;
}

// Shows the part after the last "/": "/work/game" appears as "game", and a path ending in "/"
// shows just the extension. The extension starts at column 21, inside the area where press_field()
// switches its case.
void draw_field(XWindowAttributes a, Window w, int slot)
{
    const bool sel = selected == slot;
    const unsigned long fg = sel ? back : fore, bg = sel ? fore : back;
    Fillboxw(w, agcm, 0, 0, a.width, a.height, bg);
    const std::string path = record_path(field_record(slot));
    const size_t cut = path.rfind('/');
    const std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
    const int y = (a.height - font_height(afontm)) / 2;
    if (!name.empty()) text_write_color(w, agcm, 5, y, name.c_str(), afontm, fg, bg);
    text_write_color(w, agcm, 21 * xw() + 5, y, field_ext(slot), afontm, fg, bg);
}

void draw(int slot, XWindowAttributes a, Window w)
{
    switch (slot) {
    case kTitle: jmtext_write_s(a, w, sjis("ＺＥＦプログラム転送")); return;
    case kExit: amtext_write_sr(a, w, "EXIT"); return;
    case kSend: jmtext_write_sr(a, w, sjis("転送")); return;
    case kClr1: amtext_write_sr(a, w, "CLR1"); return;
    case kClr2: amtext_write_sr(a, w, "CLR2"); return;
    case kLabels: case kLabels + 1:
        text_write16(w, jgcs, 5, (a.height - font_height(jfonts)) / 2,
                     sjis(slot == kLabels ? "◆　プログラム" : "◆　転送リスト"), jfonts);
        return;
    case kPrgField: case kLstField: draw_field(a, w, slot); return;
    default: break;
    }
    if (slot >= kProgram0 && slot < kProgram0 + kProgramNames) {
        const bool sel = selected == slot;
        Fillboxw(w, agcm, 0, 0, a.width, a.height, sel ? fore : back);
        text_write_color(w, agcm, 5, (a.height - font_height(afontm)) / 2, pglist[slot - kProgram0], afontm,
                         sel ? back : fore, sel ? fore : back);
    } else if (slot >= kKeyboard0 && slot < kKeyboard0 + kKeybordParts) {
        tkb_draw(kbd, slot - kKeyboard0, a, w, selected_ext(), selected != -1);
    } else if (slot >= kMessage0 && slot < kMessage0 + kMassageParts) {
        msgwin_draw(msg, slot - kMessage0, a, w);
    }
}

void zefv3_exp(XEvent ev)
{
    // Of a run of exposes just the last, with count 0, is acted on, because draw() paints the
    // whole window anyway.
    if (ev.type != Expose || ev.xexpose.count != 0 || !ev.xexpose.window) return;
    const int slot = get_window(win, kSlots, ev.xexpose.window);
    if (slot < 0) return;
    XWindowAttributes a{};
    if (!Get_window_atr(ev.xexpose.window, &a)) return;
    draw(slot, a, ev.xexpose.window);
}

void frame_place(int* x, int* y)
{
    static const int places[5][2] = {{57, 186}, {128, 93}, {126, 75}, {189, 86}, {126, 75}};
    // A mode number outside 0 to 4 takes the first place, which keeps the index inside the table.
    const int m = modeno0 >= 0 && modeno0 < 5 ? modeno0 : 0;
    *x = places[m][0];
    *y = places[m][1];
}

// Positions and sizes follow the font: at 12 by 24 pixels the main window is 684 by 480. Parents
// must be created before their children, so kMain comes first and kPanel precedes the names and
// fields.
void open_zefv3_win(Window* w)
{
    const int X = xw(), XX = text_width(afontm, "XX"), lh = font_height(afontm);
    int fx, fy;
    frame_place(&fx, &fy);
    Open_window0(&w[kMain], fx, fy, 57 * X, 15 * lh + 120, 4, fore, back, kEvents);
    Open_window1(&w[kTitle], w[kMain], 0, 0, 57 * X - 4, lh + 4, 2, fore, back, kEvents | ButtonMotionMask);
    const int by = lh + (lh + 8) / 2 + 8;
    Open_window1(&w[kExit], w[kMain], 50 * X - 8, by, 6 * X, 2 * lh, 2, fore, fore, kEvents);
    // With 12-pixel characters the three buttons start at x = 14, 102 and 190, each 72 wide.
    for (int i = 0; i < 3; ++i)
        Open_window1(&w[kSend + i], w[kMain], X + 2 + i * (7 * X + 4), by, 6 * X, 2 * lh, 2, fore, fore, kEvents);
    Open_window1(&w[kPanel], w[kMain], X + 2, 3 * lh + (lh + 8) / 2 + 24, 54 * X, 11 * lh + 88, 2, fore, back, kEvents);
    for (int i = 0; i < kProgramNames; ++i)
        Open_window1(&w[kProgram0 + i], w[kPanel], 0, lh + 8 + i * (lh + 8), 13 * XX, lh + 4, 2, fore, back, kEvents);
    Open_window1(&w[kLabels], w[kPanel], 14 * XX - 4, 0, 8 * XX, lh + 4, 0, fore, back, kEvents);
    Open_window1(&w[kLabels + 1], w[kPanel], 14 * XX - 4, 3 * lh + 24, 8 * XX, lh + 4, 0, fore, back, kEvents);
    Open_window1(&w[kPrgField], w[kPanel], 14 * XX - 4, lh + 8, 13 * XX, lh + 4, 2, fore, back, kEvents);
    Open_window1(&w[kLstField], w[kPanel], 14 * XX - 4, 4 * lh + 32, 13 * XX, lh + 4, 2, fore, back, kEvents);
}

// One event of the dialog's loop; false when it ends.
bool zefv3_event()
{
    event_set(&Event);
    switch (Event.type) {
    case ButtonPress: {
        const Window w = Event.xbutton.window;
        const int slot = w ? get_window(win, kSlots, w) : -1;
        if (slot >= 0) return press(slot, Event.xbutton) >= 0;
        // A press that hits no slot is looked up among the four containers, from kMain to
        // kMsgFrame; a result other than 0 ends the dialog.
        return get_basewindow(win + kMain, kWindows - kMain, w) == 0;
    }
    case Expose:
        zefv3_exp(Event);
        // The mode's own windows may have been uncovered as well, so its redraw runs after each
        // expose.
        if (mode_redraw) mode_redraw();
        return true;
    case MappingNotify:
        RefreshKeyboardMapping(&Event);
        return true;
    default:
        return true;
    }
}

}  // namespace

// Runs the dialog until zefv3_event() returns false, and always returns 0. The state lives in
// file-level variables that are reset on entry, so one dialog can run at a time.
int zefv3_main(void (*redraw)())
{
    mode_redraw = redraw;
    target_wait_cursor();
    selected = -1;
    for (Window& w : win) w = 0;
    kbd = TargetKeyboard{};
    msg = MessageWindow{};
    // The names must be read before the windows are mapped, since rows with an empty name are
    // hidden again below.
    read_pglist();
    open_zefv3_win(win);
    Map_subwindow(win[kMain]);
    Map_subwindow(win[kPanel]);
    for (int i = 0; i < kProgramNames; ++i)
        if (pglist[i][0] == 0) Unmap_window(win[kProgram0 + i]);
    // The main window is mapped last, so it appears with its contents already in place and the
    // empty rows hidden.
    Map_window1(win[kMain]);
    // The previous hook is kept and put back after the loop, so messages go through this dialog's
    // window just while it exists.
    void (*old_hook)(const char*, const char*, Redraw) = target_message_hook;
    target_message_hook = list_message;
    del_buttonpress();
    target_normal_cursor();
    while (zefv3_event()) {
    }
    target_message_hook = old_hook;
    dirmem_free(&kbd.list);
    kbd_close();
    msg_close();
    Destroy_window(win[kMain]);
    // Zeroing the ids keeps a later repaint or lookup from using destroyed windows.
    for (Window& w : win) w = 0;
    selected = -1;
    mode_redraw = nullptr;
    return 0;
}
