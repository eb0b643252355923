// The push-button class of the host chime.
#include "hostchime/xc_push_button.hpp"

#include <Xm/PushB.h>

// Keeps one Motif button handle: set creates the widget and stores it in button_, and callback
// then passes that handle to XtAddCallback, so set must run before callback.
void XCPushButton::set(_WidgetRec*& parent, char* name) {
    button_ = XmCreatePushButton(parent, name, nullptr, 0);
    XtManageChild(button_);
}

void XCPushButton::callback(char* callback_name, void (*proc)(_WidgetRec*, void*, void*),
                            void* client_data) {
    XtAddCallback(button_, callback_name, proc, client_data);
}

void XCPushButton::print(std::ostream* out) { *out << "作成中\n"; }

std::ostream& operator<<(std::ostream& out, XCPushButton& button) {
    button.print(&out);
    return out;
}
