// Widgets still being built: each maker makes its window and record so that callers link.
#include <cstdlib>
#include <cstring>

#include "imagetool/zelk/zelk_widgets.hpp"

namespace {
template <class T>
T* zalloc() {
    return static_cast<T*>(std::calloc(1, sizeof(T)));
}
zelk_window_record* plain(int x, int y, unsigned w, unsigned h, Window parent, void* data) {
    const Window win = XCreateSimpleWindow(theDisplay, parent, x, y, w, h, 1, theFGpix, theBGpix);
    return zelk_new_record(win, parent, 0, nullptr, data);
}
}  // namespace

const unsigned char zelk_up_bits[32] = {}, zelk_down_bits[32] = {}, zelk_left_bits[32] = {},
                    zelk_right_bits[32] = {};

zelk_window_record* Zelk_MkScrollBar(int x, int y, unsigned width, unsigned height, unsigned, unsigned long,
                                     unsigned long, Window parent, zelk_window_record* content,
                                     zelk_window_record* view, int vertical, int, void*) {
    auto* d = zalloc<zelk_scroll_bar>();
    d->content = content, d->view = view, d->vertical = vertical;
    return plain(x, y, width, height, parent, d);
}
void scroll_thumb_place(zelk_scroll_bar*) {}

static zelk_window_record* menu(int x, int y, Window parent, int portrait) {
    auto* m = zalloc<zelk_menu>();
    m->orientation = portrait;
    return plain(x, y, 3, 5, parent, m);
}
zelk_window_record* Zelk_MkMenuLandscape(int x, int y, unsigned, unsigned long, unsigned long, Window parent, int,
                                         std::initializer_list<zelk_menu_entry>) {
    return menu(x, y, parent, 0);
}
zelk_window_record* Zelk_MkMenuLandscape(int x, int y, unsigned, unsigned long, unsigned long, Window parent, int,
                                         const std::vector<zelk_menu_entry>&) {
    return menu(x, y, parent, 0);
}
zelk_window_record* Zelk_MkMenuPortrait(int x, int y, unsigned, unsigned long, unsigned long, Window parent, int,
                                        std::initializer_list<zelk_menu_entry>) {
    return menu(x, y, parent, 1);
}
zelk_window_record* Zelk_MkMenuPortrait(int x, int y, unsigned, unsigned long, unsigned long, Window parent, int,
                                        const std::vector<zelk_menu_entry>&) {
    return menu(x, y, parent, 1);
}

zelk_window_record* Zelk_MkPixMap(int x, int y, unsigned width, unsigned height, Window parent, unsigned pw,
                                  unsigned ph, const char*, void (*callback)(void*), void* arg) {
    auto* pv = zalloc<zelk_pixmap_view>();
    zelk_window_record* frame = plain(x, y, width + 34, height + 51, parent, pv);
    auto* vd = zalloc<zelk_view_data>();
    vd->callback = callback, vd->callback_arg = arg;
    pv->view = plain(16, 33, width, height, frame->window, vd);
    auto* pd = zalloc<zelk_pixmap_data>();
    pd->width = static_cast<int>(pw), pd->height = static_cast<int>(ph);
    const Pixmap p = XCreatePixmap(theDisplay, frame->window, pw, ph, static_cast<unsigned>(Zelk_GetDepth()));
    pv->pixmap = zelk_new_record(p, frame->window, 0, nullptr, pd);
    vd->pixmap = pv->pixmap;
    XMapSubwindows(theDisplay, frame->window);
    XMapWindow(theDisplay, frame->window);
    return pv->pixmap;
}
void Zelk_PIXprint(zelk_window_record*) {}

zelk_window_record* Zelk_MkFileRead(int x, int y, unsigned, unsigned long, unsigned long, Window parent,
                                    const char*, zelk_file_callback callback, void*) {
    auto* s = zalloc<zelk_file_selector>();
    s->file_callback = callback;
    s->selected = -1;
    s->frame = plain(x, y, 500, 300, parent, s);
    return s->frame;
}
void dir_path_set(zelk_file_selector*, const char*) {}
void file_list_read(zelk_file_selector*, const char*) {}

zelk_window_record* Zelk_MkTXTKey(int x, int y, unsigned width, unsigned height, unsigned, unsigned long fg,
                                  unsigned long bg, Window parent, const char*, void (*callback)(char*),
                                  char* text) {
    auto* t = zalloc<zelk_text_box>();
    t->foreground = fg, t->background = bg, t->callback = callback, t->text = text;
    zelk_window_record* r = plain(x, y, width, height, parent, t);
    XMapWindow(theDisplay, r->window);
    return r;
}
int zelk_text_key(char*, KeySym, char) { return 0; }

void tab_event() {}
