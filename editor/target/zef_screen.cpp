// The ZEF parameter screens: zef_main's "ＺＥＦ設定" and tl_main2's "ＺＥＦ設定　（ＯＢＪ２用）".
// One frame of index-numbered windows with a press table and a redraw table, the modal loop,
// the .DAT files with the software keyboard, LOAD and SAVE, and the two transfer buttons; what
// each field changes is in zef_fields.
#include <cstring>
#include <string>

#include "editor/files/files_state.hpp"
#include "editor/shell/dialog_common.hpp"
#include "editor/shell/key_table.hpp"
#include "editor/shell/message_texts.hpp"
#include "editor/shell/message_window.hpp"
#include "editor/shell/mode_entries.hpp"
#include "editor/shell/shell_state.hpp"
#include "editor/shell/xlayer/helpers.hpp"
#include "editor/shell/xlayer/window_lookup.hpp"
#include "editor/shell/xlayer/xlayer.hpp"
#include "editor/target/target_dialogs.hpp"
#include "editor/target/target_state.hpp"
#include "editor/target/transfer_by_kind.hpp"
#include "editor/target/zef_fields.hpp"
#include "editor/target/zef_layout.hpp"

// The OBJ mode's current bank, when that mode is linked into the program.
extern int obj_bank __attribute__((weak));

int zefst_tl_main1(void (*redraw)());

namespace {

using Redraw = void (*)();

// Where each group of windows starts in the two screens' tables.
struct Layout {
    // Each member but count is the index of a group's first window. video0, bank0 and range0 are
    // followed by one window per layer, in layer order, so base + layer finds a layer's window.
    // count is one past the last table entry and bounds the event lookup.
    int video0, text, caption, bank0, range0, chr, scr, kbd0, msg0, count;
};
// The groups must follow each other without overlap. In the first row the nine layers take 60-68
// for video, 71-79 for banks and 80-88 for ranges; in the second row the eight layers take 60-67,
// 70-77 and 78-85. Windows 0-59 have the same numbers in both screens.
constexpr Layout kLayout[2] = {
    {60, 69, 70, 71, 80, 89, 90, 91, 101, 104},
    {60, 68, 69, 70, 78, 86, 87, 93, 103, 106},
};
// These fill the gap the second row of kLayout leaves between scr (87) and kbd0 (93): the captions
// at 88 and the four BG names at 89-92. In zef_main the same numbers belong to a range field and
// the group captions, so test the variant before using them.
constexpr int kBgCaptions = 88, kBgName0 = 89;  // tl_main2 only

// Containers after the table's windows.
constexpr int kFrame = 106, kToggle = 107, kVideo = 108, kKbdFrame = 109, kMsgFrame = 110, kAll = 111;

// The whole state of the open screen. There is a single instance, so one ZEF screen runs at a
// time, and run_screen resets it on entry. The edited parameters are not kept here but in the
// target's globals.
struct Screen {
    ZefVariant v = kZefMain;
    Window win[kAll] = {};
    TargetKeyboard kbd;
    MessageWindow msg;
    char dat_name[kDirPathMax + 1] = {};  // the .DAT name typed (without ".DAT")
    int target = -1;                      // tl_main2: the BG name window the keyboard edits
    int prev_colour = 0;                  // tl_main2: BG colour bank before the last change
    Redraw mode_redraw = nullptr;
};
// Entries of win stay 0 while their window is not open; show, repaint and the event lookups rely
// on that.
Screen S;

// Motion is left out on purpose of the general mask: the title bar, the toggle panel and the video
// and range columns add ButtonMotionMask when they are opened.
constexpr long kEvents = ExposureMask | ButtonPressMask | ButtonReleaseMask;

// Follows S.v, so S.v has to be set before any window index is worked out.
const Layout& L() { return kLayout[S.v]; }
int mode() { return zef_mode(S.v); }

struct Measures {
    int Mx, Mxx, Sx, Sxx, Hs, Hm, Hj;
};
Measures measures()
{
    return {text_width(afontm, "X"), text_width(afontm, "XX"), text_width(afonts, "X"), text_width(afonts, "XX"),
            font_height(afonts), font_height(afontm), font_height(jfonts)};
}

// The toggle panel from the fonts in use, as wide as the video panel.
ZefToggleLayout panel_layout()
{
    // The width must stay equal to VW in open_zefst_win, or the toggle panel and the video panel
    // above it no longer line up. draw_heads calls this again while drawing, so captions and boxes
    // come from the same figures.
    const Measures m = measures();
    const ZefFontMetrics f{m.Sx, m.Sxx, m.Hs, m.Hj, text_width16(jfonts, sjis("０"))};
    return zef_toggle_layout(f, 30 * m.Mxx + (S.v == kTlMain2 ? 20 * m.Sx : 0));
}

void zefst_exp(XEvent ev);

// The keyboard and the message window own their windows; this copies the ids into the table so
// that presses and exposures on them are found by index. Call it after every open or close of
// either one, otherwise the table holds ids that no longer match.
void sync_windows()
{
    for (int i = 0; i < kKeybordParts; ++i) S.win[L().kbd0 + i] = S.kbd.ids[i];
    S.win[kKbdFrame] = S.kbd.frame;
    for (int i = 0; i < kMassageParts; ++i) S.win[L().msg0 + i] = S.msg.ids[i];
    S.win[kMsgFrame] = S.msg.frame;
}

// Clears a window whole with exposures: it redraws itself from the block.
void repaint(int index)
{
    // The drawing itself happens later, when the Expose event reaches zefst_exp, so a caller may
    // still change the values after asking for a repaint. X sends no exposure for an unmapped
    // window, which lets callers repaint hidden fields without a test.
    if (S.win[index]) Clearwindowarea(S.win[index], 0, 0, 0, 0, 1);
}
void repaint_range(int from, int to)
{
    for (int i = from; i <= to; ++i) repaint(i);
}
void show(int index, bool shown)
{
    if (!S.win[index]) return;
    if (shown) Map_window1(S.win[index]); else Unmap_window(S.win[index]);
}

std::string sj_digit(int value)
{
    // The mask keeps the low four bits, so callers can pass a whole byte for its low digit: 1FH is
    // written as sj_digit(0x1F >> 4), "１", and sj_digit(0x1F), "Ｆ".
    static const char* const d[16] = {"０", "１", "２", "３", "４", "５", "６", "７",
                                      "８", "９", "Ａ", "Ｂ", "Ｃ", "Ｄ", "Ｅ", "Ｆ"};
    return d[value & 15];
}

const char* kbd_ext()
{
    // A BG name record holds the path in bytes 0-127 and the number of its extension in byte 128.
    // The cast to unsigned keeps the index from going negative, and the remainder keeps it within
    // the 14 entries used here.
    if (S.v == kTlMain2 && S.target >= kBgName0) return extn[static_cast<uint8_t>(bgchr_name[S.target - kBgName0][128]) % 14];
    return ".DAT";
}

// ---- sending -----------------------------------------------------------------------------------

void send_dat()
{
    if (S.v == kZefMain) auto_transm_dat(); else auto_transm_dat2();
}
void compute()
{
    if (S.v == kZefMain) zefdat_save(); else zef2dat_save();
}

// Sends what an edit asked for, in a fixed order: addresses are recomputed first because the block
// is sent last, and the BG colours go ahead of the block. Bank digits of the layers do not come
// through here; press_bank has its own sequence.
void after_edit(ZefSend send)
{
    flush();
    if (send == kZefNoSend || !AutoTransmitSW) return;
    if (send == kZefSendCalc) compute();
    if (send == kZefSendColour) tensou_bgcol();
    send_dat();
}

// ---- fields by mode ------------------------------------------------------------------------------

void show_fields()
{
    // Maps and unmaps the windows that depend on the mode, then repaints everything below the
    // keyboard's indices. It has to run after each change of the mode, since neither the press
    // handlers nor draw hide the fields of an absent BG.
    const int m = mode();
    const Layout& l = L();
    const int n = zef_layer_count(S.v);
    for (int layer = 0; layer < n; ++layer) {
        // run_screen may have hidden the OBJ bank and range windows, and mapping them here would
        // bring them back.
        if (S.v == kZefMain && layer == 0) continue;  // OBJ's windows stay as they are
        const bool present = zef_layer_present(S.v, m, layer);
        show(l.video0 + layer, present);
        show(l.range0 + layer, present);
        // tl_main2 has no bank digits for its character layers: run_screen hides those four
        // windows and this test leaves them hidden.
        if (S.v == kZefMain || zef_layer_is_screen(S.v, layer)) show(l.bank0 + layer, present);
    }
    for (int bg = 1; bg <= 4; ++bg) {
        const bool present = zef_bg_present(m, bg);
        // The boxes run from BG4 to BG1, so each number here is BG1's window and the others lie
        // below it: from 22, BG1 is 22, BG2 21, BG3 20 and BG4 19.
        for (int first : {22, 26, 38, 43, 48}) show(first - (bg - 1), present);
        show(52 - (bg - 1), present && m != 7);
        if (S.v == kTlMain2) show(kBgName0 + bg - 1, present);
    }
    // Must come after the layer loop, which has just mapped these two range fields because BG1 is
    // present in mode 7. The set-up then changes BG1's values before the repaint at the end shows
    // them.
    if (m == 7) {
        const int bg1_chars = S.v == kZefMain ? 1 : 0, bg1_screen = S.v == kZefMain ? 5 : 4;
        show(l.range0 + bg1_chars, false);
        show(l.range0 + bg1_screen, false);
        zef_mode7_setup(S.v);
    }
    const bool op_line = S.v == kZefMain && m == 7;
    show(12, op_line);
    show(13, op_line);
    for (int i = 0; i < l.kbd0; ++i) repaint(i);
}

// ---- messages, keyboard, files -----------------------------------------------------------------

void msg_open(int kind)
{
    msgwin_open(S.msg, kind);
    sync_windows();
}
void msg_close()
{
    msgwin_close(S.msg);
    sync_windows();
}
void kbd_close()
{
    tkb_close(S.kbd);
    sync_windows();
}

// Shows a one-button style notice in a window of kind 1 and waits for it. The question window that
// may still be open is closed first, because both use S.msg; the answer is ignored.
void confirm(const std::string& text, const char* sjis_line)
{
    msg_close();
    msg_open(1);
    msgwin_write(S.msg, [=](Window w) { print_msg0(w, text.c_str(), sjis(sjis_line)); });
    msgwin_wait(S.msg, zefst_exp, S.mode_redraw);
}

void load_save(bool load)
{
    const size_t len = strlen(S.dat_name);
    // Without this an empty name would become the file ".DAT", and a name ending in a directory,
    // such as "work/", would become "work/.DAT".
    if (len == 0 || S.dat_name[len - 1] == '/') return;
    if (S.kbd.open) {
        // The BG name being edited is drawn in swapped colours. Its repaint may be requested
        // before target is reset, because the drawing reads target only when the exposure arrives.
        if (S.v == kTlMain2 && S.target >= 0) repaint(S.target);
        S.target = -1;
        kbd_close();
    }
    const std::string path = std::string(S.dat_name) + ".DAT";
    msg_close();
    msg_open(0);
    msgwin_write(S.msg, [=](Window w) {
        print_msg4(w, path.c_str(), sjis(load ? "を、読み込みます。" : "に、データを書き込みます。"),
                   sjis("よろしいですか？"));
    });
    const bool yes = msgwin_wait(S.msg, zefst_exp, S.mode_redraw);
    bool loaded = false;
    if (yes && load) {
        if (zef_dat_load(S.v, path.c_str()) != 0) confirm(path, "ファイルがありません！");
        else loaded = true;
    } else if (yes) {
        // The addresses are recomputed before writing, so the file holds a block that agrees with
        // the fields on the screen.
        compute();
        if (zef_dat_save(S.v, path.c_str()) != 0) confirm(path, "書き込みに失敗しました。");
    }
    msg_close();
    if (loaded) {
        if (S.v == kZefMain) {
            for (int i = 0; i < L().kbd0; ++i) repaint(i);
        } else {
            repaint_range(7, 10);
            repaint_range(15, 50);
        }
    }
    // A loaded block can carry another mode, so the mapped windows have to be chosen again. This
    // also runs after a load that was declined or failed, where it shows the unchanged mode once
    // more.
    if (load && S.v == kZefMain) show_fields();
}

void keyboard_button()
{
    if (S.kbd.open) return;
    // tl_main2 starts each .DAT name from an empty line, while zef_main offers the last one again.
    // target is -1 from here on, which makes store_text write to dat_name and kbd_ext list .DAT
    // files.
    if (S.v == kTlMain2) S.dat_name[0] = 0;
    S.target = -1;
    tkb_open(S.kbd, S.v == kTlMain2 ? 200 : -1, S.v == kTlMain2 ? 550 : -1);
    S.kbd.expose = zefst_exp;
    sync_windows();
    tkb_set_text(S.kbd, S.dat_name);
    tkb_read_dir(S.kbd, kbd_ext());
}

// The edited line into what the keyboard edits.
void store_text()
{
    if (S.target >= 0) {
        char* rec = bgchr_name[S.target - kBgName0];
        // The limit of 128 includes the closing zero, so at most 127 characters are stored and the
        // extension number in byte 128 is left untouched.
        snprintf(rec, 128, "%s", S.kbd.text);
        repaint(S.target);
    } else {
        snprintf(S.dat_name, sizeof S.dat_name, "%s", S.kbd.text);
    }
}

// Handles a press on one part of the on-screen keyboard. Whatever changes the extension or the
// directory in the line is followed by a new file listing; picked files and typed characters go
// through store_text to the name being edited.
void press_keyboard(int part, const XButtonEvent& b)
{
    if (!S.kbd.open) return;
    switch (part) {
    case kKeyTitle: swin_move(S.kbd.frame, zefst_exp); break;
    case kKeyLine: tkb_read_dir(S.kbd, kbd_ext()); break;
    case kKeyListUp: case kKeyListDown: tkb_step_list(S.kbd, part == kKeyListUp, kbd_ext()); break;
    case kKeyScrollBar: tkb_scroll(S.kbd, b.y, kbd_ext()); break;
    case kKeyListArea:
        tkb_pick(S.kbd, b.x, b.y, kbd_ext());
        store_text();
        break;
    case kKeyArea: {
        const char c = get_char(b.x, b.y);
        if (c == ',' || c == '<' || c == '>' || c == '^') break;  // bank names are no file names
        if (tkb_append(S.kbd, c)) store_text();
        break;
    }
    case kKeyBS:
        tkb_backspace(S.kbd);
        // For a BG name, erasing changes only the line on the keyboard; the record keeps its old
        // name until a character is typed or a file is picked. The .DAT name follows the line at
        // once.
        if (S.target < 0) store_text();
        break;
    case kKeyCLR:
        tkb_set_text(S.kbd, "");
        if (S.target < 0) store_text();
        tkb_read_dir(S.kbd, kbd_ext());
        break;
    case kKeyClose: {
        // target is kept aside because the name's window must be repainted after target is -1, so
        // that it is drawn as no longer edited.
        const int old = S.target;
        S.target = -1;
        kbd_close();
        if (old >= 0) repaint(old);
        break;
    }
    default: break;
    }
}

// A press on the right part of the line switches the file extension; a press on the name itself
// makes the keyboard edit it, opening the keyboard if needed or taking it over from another name.
void press_bg_name(int index, const XButtonEvent& b)
{
    const Measures m = measures();
    char* rec = bgchr_name[index - kBgName0];
    // The same 21 character widths at which draw_bg_name writes the extension; change both
    // together.
    if (b.x > 21 * m.Sx) {
        // Exclusive-or with 7 swaps pairs of extension numbers, and a second press restores the
        // first: 0 becomes 7 and then 0 again, 2 becomes 5 and then 2.
        rec[128] = static_cast<char>(static_cast<uint8_t>(rec[128]) ^ 7);
        repaint(index);
        if (S.target == index) tkb_read_dir(S.kbd, kbd_ext());
        return;
    }
    if (tkb_open(S.kbd, 200, 550)) {
        S.kbd.expose = zefst_exp;
        sync_windows();
    }
    const int old = S.target;
    // Set before the calls below: kbd_ext reads it to choose the extension to list, and both
    // repaints draw their name according to it.
    S.target = index;
    if (old >= 0 && old != index) repaint(old);
    repaint(index);
    tkb_set_text(S.kbd, rec);
    tkb_read_dir(S.kbd, kbd_ext());
}

// ---- transfer buttons --------------------------------------------------------------------------

void label(int index, bool reversed)
{
    const char* text = index == 4 ? "　転　送　" : "データ転送";
    target_label(S.win[index], text, kSmallJ, reversed);
    flush();
}

// With the OBJ transmit option at 0, zef_main takes the OBJ settings from the OBJ mode just before
// a transfer. obj_bank is a weak symbol: when no such variable is linked its address is null, and
// objq_bank is used instead. Reading obj_bank without that test would then fail.
void obj_takeover()
{
    if (S.v == kZefMain && modeno0 == 2 && optparam.obj_transmit == 0)
        zef_obj_fixed_transfer(&obj_bank ? obj_bank : objq_bank);
}

// The OBJ settings are taken over before compute, so that the addresses are worked out from them,
// and only then is everything sent. The label is redrawn before and after to show that the
// transfer is running.
void transfer_all()
{
    target_wait_cursor();
    label(4, false);
    obj_takeover();
    compute();
    transm_main2();
    label(4, true);
    del_buttonpress();
    target_normal_cursor();
}

// Sends the block whether or not AutoTransmitSW is on. For tl_main2 the BG characters follow in
// mode 7.
void transfer_block()
{
    label(5, false);
    obj_takeover();
    compute();
    send_dat();
    if (S.v == kTlMain2) {
        if (mode() == 7) tensou_bgchr();
        // prev_colour starts equal to the bank when the screen opens and takes the bank before
        // each change, so a bank stepped from 2 to 3 gives 2 against 3 and the colours are sent
        // too.
        if (S.prev_colour != colz_bank) tensou_bgcol();
    }
    label(5, true);
}

// ---- video columns and range fields ------------------------------------------------------------

void repaint_layers()
{
    repaint(59);
    repaint(L().text);
    for (int i = 0; i < zef_layer_count(S.v); ++i) {
        repaint(L().video0 + i);
        repaint(L().range0 + i);
    }
    repaint_range(18, 22);
    repaint_range(39, 43);
}

// Fills rows of a range field, in either order of its two ends. Rows are 9 pixels apart with a bar
// of 8; those outside 0-7 are skipped, so a pointer dragged past the window does no harm here.
void draw_rows(Window w, int from, int to)
{
    XWindowAttributes a{};
    Get_window_atr(w, &a);
    if (from > to) std::swap(from, to);
    for (int r = from; r <= to && r < 8; ++r)
        if (r >= 0) Fillboxw(w, agcs, 1, r * 9 + 1, a.width - 2, 8, fore);
    flush();
}

// Runs its own event loop from the press to the release, with no return to zefst_event in between.
// Nothing is transmitted afterwards; the new range reaches the target with the next transfer.
void press_range(int layer, const XButtonEvent& b)
{
    const Window w = S.win[L().range0 + layer];
    if (b.button != 1 && b.button != 2) {
        zef_range_clear(S.v, layer, true);
        repaint_layers();
        return;
    }
    zef_range_clear(S.v, layer, false);
    Clearwindow(w);
    const int start = b.y / 9;
    // The first row is drawn at once, but the layer is switched on only when the pointer moves to
    // another row; a plain click stores a one-row range without doing so.
    int last = start, end = start;
    draw_rows(w, start, start);
    for (;;) {
        XEvent ev;
        XNextEvent(display, &ev);
        if (ev.type == MotionNotify && ev.xmotion.window == w) {
            const int row = ev.xmotion.y / 9;
            if (row != last && row < 8) {
                // Bars are only added while dragging; going back over rows does not erase them.
                // The repaint after the release shows the range that was really stored.
                draw_rows(w, last, row);
                zef_range_switch_on(S.v, layer);
                last = row;
            }
        } else if (ev.type == ButtonRelease) {
            // When the release is reported for another window, its y is rebuilt from the movement
            // on the root window: pressed at y 20 with y_root 300 and released at y_root 340 gives
            // 60, which is row 6. The row is not limited to 0-7 before zef_range_set receives it.
            end = (ev.xbutton.window == w ? ev.xbutton.y : ev.xbutton.y_root - b.y_root + b.y) / 9;
            break;
        } else if (ev.type == Expose) {
            // Exposures must be served here, or the screen and the mode beneath it would stay
            // blank where they are uncovered during a long drag. Other events are dropped.
            zefst_exp(ev);
            if (S.mode_redraw) S.mode_redraw();
        }
    }
    zef_range_set(S.v, layer, start, end);
    repaint_layers();
}

void press_video(int layer, const XButtonEvent& b)
{
    if (zef_video_press(S.v, layer, static_cast<int>(b.button), b.y)) repaint_layers();
}

void press_bank(int layer, const XButtonEvent& b)
{
    // The step comes from the mouse button. When it changes nothing, neither the digit nor the
    // text column, which also prints the bank, is repainted.
    if (zef_bank_step(S.v, layer, get_ud(b)) == kZefNoSend) return;
    repaint(L().bank0 + layer);
    repaint(L().text);
    flush();
    if (!AutoTransmitSW) return;
    compute();
    if (S.v == kZefMain) {
        // In mode 7 a change of BG1's character or screen bank also needs that bank's own data on
        // the target. It is sent after the addresses are recomputed and before the block. Layers 1
        // and 5 are BG1's characters and screen.
        if (mode() == 7 && layer == 1) auto_transm_cgx(bankdat[1]);
        if (mode() == 7 && layer == 5) auto_transm_scr(bankdat[5]);
    } else if (mode() == 7) {
        tensou_bgchr();
    }
    send_dat();
}

// ---- the press table -----------------------------------------------------------------------------

int press(int index, const XButtonEvent& b)
{
    const Layout& l = L();
    switch (index) {
    case 0: swin_move(S.win[kFrame], zefst_exp); return 0;
    case 1: return -1;
    case 2: load_save(true); return 0;
    case 3: load_save(false); return 0;
    case 4: transfer_all(); return 0;
    case 5: transfer_block(); return 0;
    case 6: keyboard_button(); return 0;
    case 8: {
        const int step = get_ud(b);
        // Leaves before show_fields, which would otherwise repaint the whole screen for a button
        // that does not step.
        if (step == 0) return 0;
        zef_mode_step(S.v, step);
        show_fields();
        return 0;
    }
    case 10: case 11: case 13: {
        // Read before the press, since zef_frame_press may change it; transfer_block compares this
        // earlier bank with the current one.
        const int old = colz_bank;
        const ZefSend send = zef_frame_press(S.v, index, get_ud(b));
        if (S.v == kTlMain2 && index == 10 && send != kZefNoSend) S.prev_colour = old;
        repaint(index);
        // The first bank window is the OBJ layer's, so it is repainted together with the OBJ-data
        // bank.
        if (S.v == kZefMain && index == 11) repaint(l.bank0);
        after_edit(send);
        return 0;
    }
    default: break;
    }
    if (index >= 18 && index <= 57) {
        // The digit under the pointer, for the colour fields: with "XX" 12 pixels wide, x 5 gives
        // column 0 and x 14 column 1.
        const int column = b.x / measures().Sxx;
        const ZefSend send = zef_panel_press(S.v, index, get_ud(b), column);
        repaint(index);
        // A main-screen or sub-screen box can affect the transfer flag of the same layer, so that
        // box is repainted too: 39 and 44 lead to 18, 43 and 48 lead to 22.
        if (index >= 39 && index <= 43) repaint(index - 21);
        if (index >= 44 && index <= 48) repaint(index - 26);
        after_edit(send);
        return 0;
    }
    const int n = zef_layer_count(S.v);
    if (index >= l.video0 && index < l.video0 + n) { press_video(index - l.video0, b); return 0; }
    if (index >= l.bank0 && index < l.bank0 + n) { press_bank(index - l.bank0, b); return 0; }
    if (index >= l.range0 && index < l.range0 + n) { press_range(index - l.range0, b); return 0; }
    if (S.v == kTlMain2 && index >= kBgName0 && index < kBgName0 + 4) { press_bg_name(index, b); return 0; }
    // The keyboard is tested last and its part number is the offset from kbd0, which matches the
    // order in which sync_windows copied the ids.
    if (index >= l.kbd0 && index < l.kbd0 + kKeybordParts) press_keyboard(index - l.kbd0, b);
    return 0;
}

// ---- drawing ---------------------------------------------------------------------------------------

void sj_text(Window w, int x, int y, const std::string& utf8)
{
    text_write16(w, jgcs, x, y, sjis(utf8.c_str()), jfonts);
}

void sj_centred(XWindowAttributes a, Window w, const std::string& utf8)
{
    const char* s = sjis(utf8.c_str());
    text_write16(w, jgcs, (a.width - text_width16(jfonts, s)) / 2, (a.height - font_height(jfonts)) / 2, s, jfonts);
}

// The three characters of a column head, one per line.
void head(Window w, int x, int y, const char* utf8)
{
    const Measures m = measures();
    const std::string s = utf8;
    // The lead byte of each UTF-8 character gives its length: E0 and above means three bytes, so
    // "ＢＧ４", nine bytes long, is cut into three pieces. Text beyond the third character is not
    // drawn.
    for (size_t i = 0, line = 0; i < s.size() && line < 3; ++line) {
        size_t n = 1;
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 0xF0) n = 4; else if (c >= 0xE0) n = 3; else if (c >= 0xC0) n = 2;
        sj_text(w, x, y + static_cast<int>(line) * m.Hj, s.substr(i, n));
        i += n;
    }
}

void draw_heads(Window w, int row)
{
    const ZefToggleLayout l = panel_layout();
    const int m0 = mode();
    static const char* const bgs[4] = {"ＢＧ４", "ＢＧ３", "ＢＧ２", "ＢＧ１"};
    // Both caption windows start at x 0 of the toggle panel without a border, so a box's x in the
    // panel is also the x of its head in the caption window.
    auto at = [&](int index, const char* text) { head(w, l.window[index].x, l.head_y, text); };
    auto bg_head = [&](int index, int k) {  // k 0..3 for BG4..BG1
        // Counts the same way as the boxes, from BG4 at k 0 to BG1 at k 3, and leaves out the BGs
        // whose boxes show_fields has hidden.
        if (zef_bg_present(m0, 4 - k)) at(index, bgs[k]);
    };
    for (const ZefCaption& c : l.captions[row - 1]) sj_text(w, c.x, c.y, c.text);
    if (row == 1) {
        if (S.v == kZefMain) at(18, "ＯＢＪ");
        for (int k = 0; k < 4; ++k) bg_head(19 + k, k);
        for (int k = 0; k < 4; ++k) bg_head(23 + k, k);
        static const char* const flags[6] = {"Ｄ　Ｃ", "加減算", "固／Ｓ", "加／減", "２分１", "Ｂ３優"};
        for (int k = 0; k < 6; ++k) at(27 + k, flags[k]);
        at(33, "ＢＡＫ");
        at(34, "ＯＢＪ");
        for (int k = 0; k < 4; ++k) bg_head(35 + k, k);
    } else {
        if (S.v == kZefMain) at(39, "ＯＢＪ");
        at(44, "ＯＢＪ");
        for (int k = 0; k < 4; ++k) bg_head(40 + k, k);
        for (int k = 0; k < 4; ++k) bg_head(45 + k, k);
    }
}

void draw_video_column(XWindowAttributes a, Window w, int layer)
{
    XSegment seg[32];
    // 31 dividing lines, at y 10 to 310, separate the 32 units and fit the array.
    int n = 0;
    for (int y = 10; y < 320 && n < 32; y += 10)
        seg[n++] = XSegment{0, static_cast<short>(y), static_cast<short>(a.width), static_cast<short>(y)};
    Drawsegmentsw(w, gc, seg, n, fore);
    auto boxes = [&](int l) {
        if (!zef_layer_present(S.v, mode(), l)) return;
        int start = 0;
        uint32_t size = 0;
        zef_layer_units(S.v, l, &start, &size);
        // Rounded up to whole units of 2048 bytes: 2048 bytes fill one box and 2049 fill two. The
        // column wraps at its end, so 8192 bytes from unit 30 fill boxes 30, 31, 0 and 1.
        const int units = static_cast<int>((size + 2047) / 2048);
        for (int u = 0; u < units && u < 32; ++u)
            Fillboxw(w, agcs, 1, ((start + u) % 32) * 10 + 2, a.width - 2, 6, fore);
    };
    // A negative layer stands for the overview column, which draws the boxes of all present layers
    // over each other.
    if (layer < 0) {
        for (int l = 0; l < zef_layer_count(S.v); ++l) boxes(l);
    } else {
        boxes(layer);
    }
}

std::string layer_name(int layer)
{
    const int bg = zef_layer_bg(S.v, layer);
    return bg == 0 ? "OBJ" : "BG" + std::to_string(bg);
}

void draw_text_column(Window w)
{
    for (int l = 0; l < zef_layer_count(S.v); ++l) {
        if (!zef_layer_present(S.v, mode(), l)) continue;
        int start = 0;
        uint32_t size = 0;
        zef_layer_units(S.v, l, &start, &size);
        if (size == 0) continue;
        const int bg = zef_layer_bg(S.v, l);
        const bool screen = zef_layer_is_screen(S.v, l);
        // Bytes per item, so that the number in brackets counts screen entries or characters: 2048
        // bytes of screen give 1024, 8192 bytes of OBJ characters give 256. The fallback of 16
        // keeps the division below from dividing by zero.
        int per = screen ? 2 : bg == 0 ? 32 : zef_bg_char_bytes(mode(), bg);
        if (per <= 0) per = 16;
        char line[64];
        snprintf(line, sizeof line, "%s %s %d [%u]", layer_name(l).c_str(), screen ? "SCR" : "CHR",
                 zef_layer_bank(S.v, l), static_cast<unsigned>(size / static_cast<uint32_t>(per)));
        // Ten pixels a unit, as in the video columns, so the text stands beside the first box of
        // its layer.
        text_write(w, agcx, 0, start * 10, line, afontx);
    }
}

void draw_range(XWindowAttributes a, Window w, int layer)
{
    XSegment seg[8];
    for (int r = 1; r < 8; ++r)
        seg[r - 1] = XSegment{0, static_cast<short>(r * 9), static_cast<short>(a.width), static_cast<short>(r * 9)};
    Drawsegmentsw(w, agcs, seg, 7, fore);
    int start = 0, count = 0;
    zef_range_rows(S.v, layer, &start, &count);
    // A range that is empty or would run past the eighth row is not drawn at all.
    if (count > 0 && start + count <= 8) draw_rows(w, start, start + count - 1);
}

void draw_toggle(XWindowAttributes a, Window w, int value)
{
    // The bar stands in the upper half for 0 and in the lower half for 1, in line with the OFF and
    // ON texts of windows 14 and 15. In a box 24 pixels high it starts at y 2 or y 14.
    Fillboxw(w, agcs, 2, value ? a.height / 2 + 2 : 2, a.width - 4, a.height / 2 - 4, fore);
}

void draw_screen_size(Window w, int size)
{
    // The first square is always drawn; size 1 adds one to the right, size 2 one below, and size 3
    // fills all four places.
    Fillboxw(w, agcs, 1, 1, 13, 13, fore);
    if (size == 1 || size == 3) Fillboxw(w, agcs, 18, 1, 13, 13, fore);
    if (size == 2 || size == 3) Fillboxw(w, agcs, 1, 18, 13, 13, fore);
    if (size == 3) Fillboxw(w, agcs, 18, 18, 13, 13, fore);
}

void draw_bg_name(XWindowAttributes a, Window w, int index)
{
    const Measures m = measures();
    const bool edited = S.target == index;
    SetBackground(w, edited ? fore : back);
    if (edited) Fillboxw(w, agcs, 0, 0, a.width, a.height, fore);
    const char* rec = bgchr_name[index - kBgName0];
    // Only the part after the last slash is shown, at most 22 characters of it; the record itself
    // keeps the full path.
    const char* slash = strrchr(rec, '/');
    std::string name = slash ? slash + 1 : rec;
    if (name.size() > 22) name.resize(22);
    const unsigned long fg = edited ? back : fore, bg = edited ? fore : back;
    if (!name.empty()) text_write_color(w, agcs, 0, 0, name.c_str(), afonts, fg, bg);
    text_write_color(w, agcs, 21 * m.Sx, 0, extn[static_cast<uint8_t>(rec[128]) % 14], afonts, fg, bg);
}

void draw(int index, XWindowAttributes a, Window w)
{
    const Layout& l = L();
    const Measures m = measures();
    switch (index) {
    case 0: jmtext_write_s(a, w, sjis(S.v == kZefMain ? "ＺＥＦ設定" : "ＺＥＦ設定　（ＯＢＪ２用）")); return;
    case 1: astext_write_sr(a, w, "EXIT"); return;
    case 2: astext_write_sr(a, w, "LOAD"); return;
    case 3: astext_write_sr(a, w, "SAVE"); return;
    case 4: jstext_write_sr(a, w, sjis("　転　送　")); return;
    case 5: jstext_write_sr(a, w, sjis("データ転送")); return;
    case 6: astext_write_sr(a, w, "Key-BD"); return;
    case 7: sj_text(w, 0, 0, "モード："); return;
    case 8: sj_text(w, 0, 0, sj_digit(mode())); return;
    case 9:
        if (S.v == kTlMain2) {
            text_write(w, agcs, 0, 0, "BG Color BANK:", afonts);
        } else {
            text_write(w, agcs, 0, 0, "COLOR    BANK:", afonts);
            // On the line of the OBJ-data bank digit beside it.
            if (optparam.obj_transmit) text_write(w, agcs, 0, m.Hj + 2, "OBJ-DATA BANK:", afonts);
        }
        return;
    case 10: sj_text(w, 0, 0, sj_digit(S.v == kZefMain ? col_bank : colz_bank)); return;
    case 11: sj_text(w, 0, 0, sj_digit(S.v == kZefMain ? objq_bank : objz_bank)); return;
    case 12: sj_text(w, 0, 0, "操作モード："); return;
    // The operation mode is a byte of the block itself: byte 116 of zef_main's 120, and the last
    // of tl_main2's 73.
    case 13: sj_centred(a, w, zef_block(S.v)[S.v == kZefMain ? 116 : 72] == 1 ? "パース" : "拡縮、回転"); return;
    case 14: case 15:
        text_write(w, agcs, 0, 0, "OFF", afonts);
        text_write(w, agcs, 0, a.height / 2, " ON", afonts);
        return;
    case 16: draw_heads(w, 1); return;
    case 17: draw_heads(w, 2); return;
    case 53: sj_text(w, 0, 0, sj_digit(zef_panel_value(S.v, 53)) + "Ｈ"); return;
    case 54: sj_text(w, 0, 0, "　" + sj_digit(zef_panel_value(S.v, 54)) + "Ｈ"); return;
    case 55: case 56: case 57: {
        const int c = zef_panel_value(S.v, index);
        sj_text(w, 0, 0, sj_digit(c >> 4) + sj_digit(c) + "Ｈ");
        return;
    }
    case 58:
        // Labels are 40 pixels, four units, apart. Four units of 2048 bytes are 8192 bytes or
        // 1000H two-byte words, so the column is marked in word addresses from 0000H to 7000H.
        for (int k = 0; k < 8; ++k) {
            char t[8];
            snprintf(t, sizeof t, "%X000H", k);
            text_write(w, agcx, 0, k * 40, t, afontx);
        }
        return;
    case 59: draw_video_column(a, w, -1); return;
    default: break;
    }
    if (index >= 18 && index <= 48) { draw_toggle(a, w, zef_panel_value(S.v, index)); return; }
    if (index >= 49 && index <= 52) { draw_screen_size(w, zef_panel_value(S.v, index)); return; }
    const int n = zef_layer_count(S.v);
    if (index == l.text) { draw_text_column(w); return; }
    if (index == l.caption) {
        sj_text(w, 0, 0, "全体");
        for (int layer = 0; layer < n; ++layer) {
            if (!zef_layer_present(S.v, mode(), layer)) continue;
            int x = 0, y = 0;
            // The label's place is read from the column's own window. Both positions count from
            // the video panel, and the caption window starts at x 32 there, hence the subtraction.
            Get_Geometry(S.win[l.video0 + layer], &x, &y);
            text_write(w, agcx, x - 32, 2, layer_name(layer).c_str(), afontx);
        }
        return;
    }
    if (index == l.chr || index == l.scr) { amtext_write_s(a, w, index == l.chr ? "CHR" : "SCR"); return; }
    if (index >= l.video0 && index < l.video0 + n) { draw_video_column(a, w, index - l.video0); return; }
    if (index >= l.bank0 && index < l.bank0 + n) { sj_text(w, 0, 0, sj_digit(zef_layer_bank(S.v, index - l.bank0))); return; }
    if (index >= l.range0 && index < l.range0 + n) { draw_range(a, w, index - l.range0); return; }
    if (S.v == kTlMain2 && index == kBgCaptions) {
        for (int bg = 1; bg <= 4; ++bg) {
            if (!zef_bg_present(mode(), bg)) continue;
            const std::string t = "BG" + std::to_string(bg) + " CHR FileName";
            // The spacing of 2 * Hs + 8 must match the name windows opened in open_zefst_win,
            // which stand one line below these captions.
            text_write(w, agcs, 0, 2 + (bg - 1) * (2 * m.Hs + 8), t.c_str(), afonts);
        }
        return;
    }
    if (S.v == kTlMain2 && index >= kBgName0 && index < kBgName0 + 4) { draw_bg_name(a, w, index); return; }
    if (index >= l.kbd0 && index < l.kbd0 + kKeybordParts) {
        tkb_draw(S.kbd, index - l.kbd0, a, w, kbd_ext(), true);
        return;
    }
    if (index >= l.msg0 && index < l.msg0 + kMassageParts) msgwin_draw(S.msg, index - l.msg0, a, w);
}

void zefst_exp(XEvent ev)
{
    // Each drawing covers the whole window, so only the last exposure of a series (count 0) is
    // answered. The test for window 0 matters because unopened table entries are 0 and would match
    // it.
    if (ev.type != Expose || ev.xexpose.count != 0 || !ev.xexpose.window) return;
    const int index = get_window(S.win, L().count, ev.xexpose.window);
    if (index < 0) return;
    XWindowAttributes a{};
    if (!Get_window_atr(ev.xexpose.window, &a)) return;
    draw(index, a, ev.xexpose.window);
}

// ---- layout ------------------------------------------------------------------------------------------

void open_zefst_win(Window* w)
{
    const Measures m = measures();
    const int Mx = m.Mx, Mxx = m.Mxx, Sx = m.Sx, Sxx = m.Sxx, Hs = m.Hs, Hm = m.Hm, Hj = m.Hj;
    const Layout& l = L();
    const int extra = S.v == kTlMain2 ? 20 * Sx : 0;
    const int W = 30 * Mxx + 2 * Mx + 4 + extra, H = 3 * Hs + 16 * Hj + Hm + 441;
    static const int places[5][2] = {{250, 100}, {128, 93}, {126, 75}, {189, 86}, {128, 75}};
    // Each of the first five modes has its own place for the frame; any other mode number uses the
    // first.
    const int pm = modeno0 >= 0 && modeno0 < 5 ? modeno0 : 0;
    Open_window0(&w[kFrame], places[pm][0], places[pm][1], W, H, 4, fore, back, kEvents);
    Open_window1(&w[0], w[kFrame], 0, 0, W - 4, Hm + 4, 2, fore, back, kEvents | ButtonMotionMask);
    const int by = Hm + Hs / 2 + 8;
    Open_window1(&w[1], w[kFrame], W - 6 * Sx - 12, by, 6 * Sx, 2 * Hs, 2, fore, fore, kEvents);
    Open_window1(&w[2], w[kFrame], 35 * Mx, by, 6 * Sx, 2 * Hs, 2, fore, fore, kEvents);
    Open_window1(&w[3], w[kFrame], 35 * Mx + 6 * Sx + 6, by, 6 * Sx, 2 * Hs, 2, fore, fore, kEvents);
    Open_window1(&w[4], w[kFrame], 11 * Mx, by, 5 * Sxx, 2 * Hj, 2, fore, fore, kEvents);
    Open_window1(&w[5], w[kFrame], 11 * Mx + 6 * Sxx, by, 5 * Sxx, 2 * Hj, 2, fore, fore, kEvents);
    Open_window1(&w[6], w[kFrame], 46 * Mx, by, 6 * Mx, 2 * Hs, 2, fore, fore, kEvents);
    const int my = Hm + Hs + Hs / 2 + 8;
    Open_window1(&w[7], w[kFrame], Mx, my, 4 * Sxx, Hj, 0, fore, back, kEvents);
    Open_window1(&w[8], w[kFrame], Mx + 4 * Sxx, my, Sxx, Hj, 0, fore, back, kEvents);

    // Video panel.
    const int VW = 30 * Mxx + extra;
    Open_window1(&w[kVideo], w[kFrame], Mx, 3 * Hs + Hm + 12, VW, 2 * Hj + 405, 2, fore, back, kEvents);
    Window vp = w[kVideo];
    Open_window1(&w[58], vp, 0, 0, 30, 318, 0, fore, back, kEvents);
    Open_window1(&w[59], vp, 32, 0, 2 * Mxx, 318, 1, fore, back, kEvents);
    Open_window1(&w[l.text], vp, 2 * Mxx + 36, 0, 102, 318, 0, fore, back, kEvents);
    const int n = zef_layer_count(S.v);
    const int split = S.v == kZefMain ? 5 : 4;  // the screen group after a wider gap
    const long dragged = kEvents | ButtonMotionMask;
    for (int layer = 0; layer < n; ++layer) {
        // Columns are five "X" apart, and the screen layers begin two "X" further on. With Sx 6
        // and Sxx 12 in zef_main, layer 0 stands at 186 and layer 5 at 186 + 150 + 12 = 348.
        const int x = 4 * Sx + 2 * Mxx + 138 + layer * 5 * Sx + (layer >= split ? 2 * Sx : 0);
        Open_window1(&w[l.video0 + layer], vp, x, 0, Sxx, 318, 1, fore, back, dragged);
        Open_window1(&w[l.bank0 + layer], vp, x, Sxx + 324, Sxx, Hj, 0, fore, back, kEvents);
        // The inner height of 71 holds eight rows of 9 pixels less the last dividing line;
        // press_range and draw_range count on that spacing.
        Open_window1(&w[l.range0 + layer], vp, x, 2 * Sxx + 330, Sxx, 71, 1, fore, back, dragged);
    }
    const int group_x = 4 * Sx + 2 * Mxx + 138 - 8 * Sx;
    Open_window1(&w[l.caption], vp, 32, 322, VW - 36, Sxx, 0, fore, back, kEvents);
    Open_window1(&w[l.chr], vp, group_x, Sxx + 324, 6 * Sx, Hj, 0, fore, back, kEvents);
    Open_window1(&w[l.scr], vp, group_x, 2 * Sxx + 330 + 20, 6 * Sx, Hj, 0, fore, back, kEvents);
    if (S.v == kTlMain2) {
        Open_window1(&w[kBgCaptions], vp, 27 * Mxx, 0, 25 * Sx, 8 * Hs + 14, 0, fore, back, kEvents);
        for (int k = 0; k < 4; ++k)
            Open_window1(&w[kBgName0 + k], vp, 27 * Mxx, 2 + k * (2 * Hs + 8) + Hs + 2, 25 * Sx, Hs, 0, fore, back,
                         kEvents);  // under its caption
    }

    // Bank and operation-mode lines over the video panel's lower left corner.
    const int bx = Mx + 2, byk = 23 * Hs + 3 * Hm + 14;
    // These five are children of the frame, not of the video panel, and stay visible because the
    // panel was opened before them.
    Open_window1(&w[9], w[kFrame], bx, byk, 14 * Sx, 2 * Hs + 2, 0, fore, back, kEvents);
    Open_window1(&w[10], w[kFrame], bx + 14 * Sx + 4, byk, Sxx, Hj, 0, fore, back, kEvents);
    Open_window1(&w[11], w[kFrame], bx + 14 * Sx + 4, byk + Hj + 2, Sxx, Hj, 0, fore, back, kEvents);
    const int oy = 26 * Hs + 3 * Hm + 14;
    Open_window1(&w[12], w[kFrame], bx, oy, 6 * Sxx, Hj, 0, fore, back, kEvents);
    Open_window1(&w[13], w[kFrame], bx + 6 * Sxx, oy, 5 * Sxx, Hj, 1, fore, back, kEvents);

    // Toggle panel: the caption windows first, so that the boxes stand over them.
    const ZefToggleLayout t = panel_layout();
    Open_window1(&w[kToggle], w[kFrame], Mx, 3 * Hs + Hm + 2 * Hj + 417, t.width, t.height, 2, fore, back, dragged);
    for (int i : {16, 17, 14, 15})
        Open_window1(&w[i], w[kToggle], t.window[i].x, t.window[i].y, t.window[i].w, t.window[i].h,
                     t.window[i].border, fore, back, kEvents);
    for (int i = 18; i <= 57; ++i)
        Open_window1(&w[i], w[kToggle], t.window[i].x, t.window[i].y, t.window[i].w, t.window[i].h,
                     t.window[i].border, fore, back, kEvents);
}

bool zefst_event()
{
    event_set(&Event);
    switch (Event.type) {
    case ButtonPress: {
        const Window w = Event.xbutton.window;
        // Window 0 is kept out of the search, since closed keyboard and message windows leave
        // entries of 0 in the table.
        const int index = w ? get_window(S.win, L().count, w) : -1;
        if (index >= 0) return press(index, Event.xbutton) >= 0;
        // The containers are outside the searched part of the table, so a press between the fields
        // arrives here with index -1. The screen stays open only if get_basewindow returns 0 for
        // the pressed window.
        const Window bases[5] = {S.win[kFrame], S.win[kToggle], S.win[kVideo], S.win[kKbdFrame], S.win[kMsgFrame]};
        return get_basewindow(bases, 5, w) == 0;
    }
    case Expose:
        zefst_exp(Event);
        if (S.mode_redraw) S.mode_redraw();
        return true;
    case MappingNotify:
        RefreshKeyboardMapping(&Event);
        return true;
    default:
        return true;
    }
}

int run_screen(ZefVariant v, Redraw redraw)
{
    target_wait_cursor();
    // Comes before the reset below, which would overwrite the list's pointer and lose its memory.
    dirmem_free(&S.kbd.list);
    S = Screen{};
    // Has to precede open_zefst_win: the layout, the layer count and the panel width all depend on
    // it.
    S.v = v;
    S.mode_redraw = redraw;
    S.prev_colour = colz_bank;
    open_zefst_win(S.win);
    // The contents are mapped before the frame, so nothing is seen until the frame itself is
    // mapped. This maps every field, and the calls after it hide those the variant or the mode
    // does not use.
    for (int c : {kFrame, kToggle, kVideo}) Map_subwindow(S.win[c]);
    Map_window1(S.win[kFrame]);
    if (v == kTlMain2) {
        // Windows a variant never uses: the OBJ boxes of transfer and main screen, the OBJ-data
        // bank, the operation mode, and the bank digits of the four character layers. show_fields
        // does not map them again.
        for (int i : {18, 39, 11, 12, 13, 70, 71, 72, 73}) show(i, false);
    } else if (optparam.obj_transmit == 0) {
        zef_obj_fixed_open();
        // Without OBJ transmission the OBJ-data bank and the OBJ layer's bank and range fields (71
        // and 80) have no use here; zef_obj_fixed_open sets the OBJ size instead.
        for (int i : {11, 71, 80}) show(i, false);
    }
    show_fields();
    del_buttonpress();
    target_normal_cursor();
    while (zefst_event()) {
    }
    // Leaves the block with addresses that match the last edits, even if nothing was transmitted.
    compute();
    dirmem_free(&S.kbd.list);
    kbd_close();
    msg_close();
    Destroy_window(S.win[kFrame]);
    // Clears the ids of the destroyed windows, so that a later show or repaint finds 0 and does
    // nothing.
    for (Window& w : S.win) w = 0;
    S.mode_redraw = nullptr;
    return 0;
}

}  // namespace

int zefst_tl_main1(void (*redraw)()) { return run_screen(kTlMain2, redraw); }

// Chooses the screen by the name of the target program. With any other program no screen opens and
// the result is 0, the same as after a normal exit.
int zefst_main(void (*redraw)())
{
    const char* name = target_program_name();
    if (std::strcmp(name, "tl_main2") == 0) return zefst_tl_main1(redraw);
    if (std::strcmp(name, "zef_main") == 0) return run_screen(kZefMain, redraw);
    return 0;
}
