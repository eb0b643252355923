// Widgets still being built: each maker makes its window and record so that callers link.
#include <cstdlib>
#include <cstring>

#include "imagetool/zelk/zelk_widgets.hpp"

namespace {
// Makes bare windows whose records have a data block but no handler and no event bits. The makers
// fill part of a zeroed block and hang it on the record, while the remaining functions do nothing
// or return 0.
template <class T>
T* zalloc() {
    return static_cast<T*>(std::calloc(1, sizeof(T)));
}
// The window is left unmapped, and its colours are the toolkit's own, whatever the maker was
// given.
zelk_window_record* plain(int x, int y, unsigned w, unsigned h, Window parent, void* data) {
    const Window win = XCreateSimpleWindow(theDisplay, parent, x, y, w, h, 1, theFGpix, theBGpix);
    return zelk_new_record(win, parent, 0, nullptr, data);
}
}  // namespace

zelk_window_record* Zelk_MkFileRead(int x, int y, unsigned, unsigned long, unsigned long, Window parent,
                                    const char*, zelk_file_callback callback, void*) {
    auto* s = zalloc<zelk_file_selector>();
    s->file_callback = callback;
    // The zero fill leaves 0 here, so -1 has to be written.
    s->selected = -1;
    // Record and block point at each other: the record's data is the block, and the block's frame
    // is the record.
    s->frame = plain(x, y, 500, 300, parent, s);
    return s->frame;
}
void dir_path_set(zelk_file_selector*, const char*) {}
void file_list_read(zelk_file_selector*, const char*) {}

zelk_window_record* Zelk_MkTXTKey(int x, int y, unsigned width, unsigned height, unsigned, unsigned long fg,
                                  unsigned long bg, Window parent, const char*, void (*callback)(char*),
                                  char* text) {
    auto* t = zalloc<zelk_text_box>();
    // The text pointer is kept as given, so the caller's buffer must outlive the block.
    t->foreground = fg, t->background = bg, t->callback = callback, t->text = text;
    zelk_window_record* r = plain(x, y, width, height, parent, t);
    XMapWindow(theDisplay, r->window);
    return r;
}
int zelk_text_key(char*, KeySym, char) { return 0; }

void tab_event() {}
