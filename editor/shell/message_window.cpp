// The message window of a sub-menu dialog as one piece, kept with the lines it shows.
#include "editor/shell/message_window.hpp"

#include <utility>

#include "editor/shell/message_texts.hpp"
#include "editor/shell/xlayer/xlayer.hpp"

// Keeps a dialog's message window and its current lines together from opening to closing. Opening
// goes through msgwin_close, which drops the kept text, so lines must be written after it;
// msgwin_wait then blocks while the dialog's expose callback can repaint parts through
// msgwin_draw.
void msgwin_open(MessageWindow& m, int kind) {
    msgwin_close(m);
    m.kind = kind;
    massage_disp(m.ids, &m.frame, kind);
    Map_subwindow(m.frame);
    Map_window1(m.frame);
}

void msgwin_close(MessageWindow& m) {
    // X destroys the child windows with the frame, so their ids are only zeroed.
    if (m.frame) Destroy_window(m.frame);
    for (Window& w : m.ids) w = 0;
    m.frame = 0;
    m.text = nullptr;
}

void msgwin_write(MessageWindow& m, std::function<void(Window)> text) {
    // The callable runs again on later exposures, so whatever it refers to must outlive this call.
    m.text = std::move(text);
    if (m.text && m.ids[kMsgText]) m.text(m.ids[kMsgText]);
}

bool msgwin_wait(MessageWindow& m, void (*expose)(XEvent), void (*redraw)()) {
    flush();
    Window no = m.kind == 0 ? m.ids[kMsgNo] : m.ids[kMsgConfirm];
    return yes_no(m.frame, m.ids[kMsgYes], no, expose, redraw) == 1;
}

void msgwin_draw(const MessageWindow& m, int part, XWindowAttributes a, Window w) {
    if (part == kMsgYes || part == kMsgNo) msg_title_drw(a, w, part - kMsgYes, m.kind);
    else if (part == kMsgText && m.text) m.text(w);
}
