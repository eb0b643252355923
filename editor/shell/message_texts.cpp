// The YES/NO wait of the sub-menu dialogs and the centred texts of their message windows.
#include "editor/shell/message_texts.hpp"

#include <cstdio>
#include <cstring>

#include "editor/files/files_state.hpp"
#include "editor/shell/shell_state.hpp"
#include "editor/shell/dialog_common.hpp"
#include "editor/shell/xlayer/xlayer.hpp"

namespace {

// Each message writer starts with begin(), which measures and clears the text area, and then
// places its lines from the Area it returns: line8 for 8-bit text, line16 for Shift-JIS. Slot
// numbers are first turned into file names by slot_file_name. The writers keep nothing, so an
// exposed area has to be written again in full. yes_no runs separately as the event loop of an
// open dialog.
struct Area {
    Window w;
    int width, height;
    int hA, hJ;
};

// Reads the area's size and clears it without an Expose.
Area begin(Window w) {
    XWindowAttributes a{};
    Get_window_atr(w, &a);
    Clearwindow(w);
    return Area{w, a.width, a.height, font_height(afontm), font_height(jfontm)};
}

// In a 400-pixel area a 120-pixel text starts at 140; a text wider than the area starts left of it
// and loses both ends equally.
void line8(const Area& a, int top, const char* text) {
    text_write(a.w, agcm, a.width / 2 - text_width(afontm, text) / 2, top, text, afontm);
}

void line16(const Area& a, int top, const char* sjis) {
    text_write16(a.w, jgcm, a.width / 2 - text_width16(jfontm, sjis) / 2, top, sjis, jfontm);
}

// The three-line layout shared by the slot, 8-bit and Shift-JIS variants.
void three_lines(const Area& a, const char* first, bool first_sjis, const char* s1, const char* s2) {
    // Only the first line can be in either encoding. Both cases use the Shift-JIS height, so the
    // spacing stays the same: with hJ = 16 the tops are 8, 32 and 56.
    if (first_sjis)
        line16(a, a.hJ / 2, first);
    else
        line8(a, a.hJ / 2, first);
    line16(a, a.hJ / 2 + a.hJ + 8, s1);
    line16(a, a.hJ / 2 + 2 * (a.hJ + 8), s2);
    flush();
}

// Appends `more` to the text in `buf` of `cap` bytes, cutting what does not fit.
void append(char* buf, size_t cap, const char* more) {
    size_t n = strlen(buf);
    // A full buffer is left as it is; otherwise snprintf cuts to the room left and still writes
    // the closing zero.
    if (n + 1 >= cap) return;
    snprintf(buf + n, cap - n, "%s", more);
}

}  // namespace

// An unknown slot gives an empty name; `out` is left untouched only when `cap` is not positive.
void slot_file_name(int slot, char* out, int cap) {
    if (cap <= 0) return;
    out[0] = 0;
    if (slot < 0 || slot >= kFileSlots) return;
    uint16_t flags = file_para[slot];
    const char* ext;
    // Bit 15 selects extex by bit 0 and ignores the slot. Otherwise each four slots share an
    // extension: slot 5 takes extn[1] when its flags are 0 and extn[8] when they are not.
    if (flags & 0x8000)
        ext = extex[flags & 1];
    else
        ext = extn[slot / 4 + (flags == 0 ? 0 : 7)];
    snprintf(out, static_cast<size_t>(cap), "%.*s%s", kSlotPath - 1, fname_tbl[slot], ext);
}

// With height 100, hA = 12 and hJ = 16 the tops are 19 and 58: the first line is centred on the
// upper quarter, the second starts half a line below the middle.
void print_msg0(Window w, const char* text, const char* sjis) {
    Area a = begin(w);
    line8(a, a.height / 4 - a.hA / 2, text);
    line16(a, a.height / 2 + a.hJ / 2, sjis);
    flush();
}

void print_msg1(Window w, const char* sjis1, const char* sjis2) {
    Area a = begin(w);
    line16(a, a.height / 4 - a.hJ / 2, sjis1);
    line16(a, a.height / 2 + a.hJ / 2, sjis2);
    flush();
}

void print_msg2(Window w, int slot, const char* sjis) {
    Area a = begin(w);
    char name[160];
    slot_file_name(slot, name, sizeof name);
    line8(a, a.height / 4 - a.hJ / 2, name);
    line16(a, a.height / 2 + a.hJ / 2, sjis);
    flush();
}

void print_msg3(Window w, int slot, const char* sjis1, const char* sjis2) {
    Area a = begin(w);
    char name[160];
    slot_file_name(slot, name, sizeof name);
    three_lines(a, name, false, sjis1, sjis2);
}

// Four lines have to fit, so they are set closer than in three_lines: with hJ = 16 the tops are 4,
// 22, 40 and 58.
void print_msg3x(Window w, int slot, const char* name, const char* label, const char* last,
                 int new_bitmode, int saved_bitmode) {
    Area a = begin(w);
    char file[160];
    slot_file_name(slot, file, sizeof file);
    line8(a, 4, file);

    char buf[320] = {};
    append(buf, sizeof buf, name);
    append(buf, sizeof buf, sjis("が．．．"));
    line16(a, a.hJ + 6, buf);

    char saved[4] = {}, now[4] = {};
    // Modes 0 to 3 become 2, 4, 8 and 16; the mask keeps the shift within that range. The saved
    // value goes left of the arrow, the new one right.
    htojs(2 << (saved_bitmode & 3), saved, 1);
    htojs(2 << (new_bitmode & 3), now, 1);
    // append() adds to what is there, so the buffer is emptied before the next line is put
    // together.
    buf[0] = 0;
    append(buf, sizeof buf, label);
    append(buf, sizeof buf, sjis("（"));
    append(buf, sizeof buf, saved);
    append(buf, sizeof buf, sjis("→"));
    append(buf, sizeof buf, now);
    append(buf, sizeof buf, sjis("）"));
    line16(a, 2 * a.hJ + 8, buf);

    line16(a, 3 * a.hJ + 10, last);
    flush();
}

void print_msg4(Window w, const char* text, const char* sjis1, const char* sjis2) {
    three_lines(begin(w), text, false, sjis1, sjis2);
}

void print_msg5(Window w, const char* sjis1, const char* sjis2, const char* sjis3) {
    three_lines(begin(w), sjis1, true, sjis2, sjis3);
}

void print_msg6(Window w, const char* sjis) {
    Area a = begin(w);
    line16(a, a.height / 2 - a.hJ / 2, sjis);
    flush();
}

// Only a press on one of the two windows ends the loop; other presses are taken and dropped, which
// keeps the editor behind the dialog idle. Either callback may be null.
int yes_no(Window, Window yes, Window no, void (*dialog_expose)(XEvent), void (*mode_redraw)()) {
    for (;;) {
        event_set(&Event);
        switch (Event.type) {
        case ButtonPress:
            if (Event.xbutton.window == yes) return 1;
            if (Event.xbutton.window == no) return 0;
            break;
        case Expose: {
            if (dialog_expose) dialog_expose(Event);
            if (mode_redraw) mode_redraw();
            // In these two modes an exposed window registered in topsavewind is also repainted
            // through its own dispatcher, after the mode's redraw.
            if (modeno0 == 0 || modeno0 == 4) {
                XButton* b = nullptr;
                if (FindSaveWindow(display, Event.xexpose.window, &b, topsavewind) == 1 && b &&
                    b->dispatcher)
                    b->dispatcher(b);
            }
            break;
        }
        case MappingNotify:
            RefreshKeyboardMapping(&Event);
            break;
        default:
            break;
        }
    }
}
