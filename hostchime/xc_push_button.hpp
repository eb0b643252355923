// A Motif push button wrapped in a small class: made under a parent with its name as label,
// and given its activate procedure.
#pragma once

#include <X11/Intrinsic.h>

#include <ostream>

class XCPushButton {
public:
    XCPushButton() = default;
    XCPushButton(const XCPushButton&) {}  // the widget is not copied
    ~XCPushButton() = default;
    XCPushButton& operator=(const XCPushButton&) { return *this; }

    // Creates the push button named (and labelled) `name` under `parent` and manages it.
    void set(_WidgetRec*& parent, char* name);
    // Adds `proc` with `client_data` to the button's callback list `callback_name`.
    void callback(char* callback_name, void (*proc)(_WidgetRec*, void*, void*), void* client_data);
    void print(std::ostream* out);

    Widget widget() const { return button_; }

private:
    Widget button_ = nullptr;
};

std::ostream& operator<<(std::ostream& out, XCPushButton& button);
