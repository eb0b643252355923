// Zelk menus: a row (landscape) or a column (portrait) of text buttons built from (label,
// callback, argument) triples; mode 1 is shown at once and answers presses, any other mode is a
// pull-down that stays hidden until mapped and answers the release over an item.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "imagetool/zelk/zelk_widgets.hpp"

namespace {

void does_nothing(zelk_window_record*) {}

zelk_window_record* make_menu(int x, int y, unsigned border, unsigned long fg, unsigned long bg, Window parent,
                              int mode, const zelk_menu_entry* entries, size_t n, int portrait) {
    auto* m = zelk_alloc<zelk_menu>("No memory for menu's data");
    m->orientation = portrait;
    zelk_menu_item** tail = &m->first;
    int sum_w = 0, sum_h = 0;
    for (size_t i = 0; i < n && entries[i].label; ++i) {
        if (m->count == ZELK_MENU_MAX_ITEMS) {
            std::fprintf(stderr, "A menu takes at most %d items: \"%s\" and those after it are left out\n",
                         ZELK_MENU_MAX_ITEMS, entries[i].label);
            break;
        }
        auto* it = zelk_alloc<zelk_menu_item>("No memory for menu items");
        it->label = zelk_strdup(entries[i].label, "No memory for menu items");
        it->index = m->count++;
        Zelk_TXTWidthHeight(it->label, &it->width, &it->height);
        it->callback = entries[i].callback;
        it->callback_arg = entries[i].callback_arg;
        if (it->width > m->widest) m->widest = it->width;
        if (it->height > m->tallest) m->tallest = it->height;
        sum_w += it->width + 2;
        sum_h += it->height + 2;
        *tail = it;
        tail = &it->next;
    }
    const unsigned mw = static_cast<unsigned>(portrait ? m->widest + 5 : 3 + sum_w);
    const unsigned mh = static_cast<unsigned>(portrait ? 3 + sum_h : m->tallest + 5);
    const Window win = XCreateSimpleWindow(theDisplay, parent, x, y, mw, mh, border, fg, bg);
    zelk_window_record* rec = zelk_new_record(win, parent, 0, does_nothing, m);
    XSelectInput(theDisplay, win, ZELK_XEVENTS);

    const unsigned bits = mode == 1 ? zelk_bit(ZELK_ENTER) | zelk_bit(ZELK_LEAVE) | zelk_bit(ZELK_PRESS)
                                    : zelk_bit(ZELK_ENTER) | zelk_bit(ZELK_LEAVE) | zelk_bit(ZELK_RELEASE);
    int at = 2;
    for (zelk_menu_item* it = m->first; it; it = it->next) {
        const int ix = portrait ? 2 : at, iy = portrait ? at : 2;
        const int iw = (portrait ? m->widest : it->width) - 1, ih = it->height - 1;
        it->button = Zelk_MkTXTButton(ix, iy, static_cast<unsigned>(iw < 1 ? 1 : iw),
                                      static_cast<unsigned>(ih < 1 ? 1 : ih), 1, fg, bg, win, it->label, 0,
                                      it->callback, it->callback_arg);
        // A release over another item of this client goes to that item, not to the pressed one.
        Zelk_EventON(it->button->window, OwnerGrabButtonMask);
        Zelk_EXPEventON(it->button->window, bits);
        at += portrait ? it->height + 2 : it->width + 2;
    }
    if (mode == 1) XMapWindow(theDisplay, win);
    return rec;
}

}  // namespace

zelk_window_record* Zelk_MkMenuLandscape(int x, int y, unsigned border, unsigned long fg, unsigned long bg,
                                         Window parent, int mode, std::initializer_list<zelk_menu_entry> items) {
    return make_menu(x, y, border, fg, bg, parent, mode, items.begin(), items.size(), 0);
}
zelk_window_record* Zelk_MkMenuLandscape(int x, int y, unsigned border, unsigned long fg, unsigned long bg,
                                         Window parent, int mode, const std::vector<zelk_menu_entry>& items) {
    return make_menu(x, y, border, fg, bg, parent, mode, items.data(), items.size(), 0);
}
zelk_window_record* Zelk_MkMenuPortrait(int x, int y, unsigned border, unsigned long fg, unsigned long bg,
                                        Window parent, int mode, std::initializer_list<zelk_menu_entry> items) {
    return make_menu(x, y, border, fg, bg, parent, mode, items.begin(), items.size(), 1);
}
zelk_window_record* Zelk_MkMenuPortrait(int x, int y, unsigned border, unsigned long fg, unsigned long bg,
                                        Window parent, int mode, const std::vector<zelk_menu_entry>& items) {
    return make_menu(x, y, border, fg, bg, parent, mode, items.data(), items.size(), 1);
}
