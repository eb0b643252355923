// Test host of the toolkit's widgets. ZELK_SCENE picks what it builds: "views" (two pixmap views
// over patterned pixmaps), "menus" (a menu bar with a pull-down), "files" (a file selector of the
// directory ZELK_DIR) or "text" (a text box). Windows the tests look for carry names; an idle
// callback prints what changed (view offsets, the selector's listing), callbacks print their runs.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "imagetool/zelk/zelk.hpp"
#include "imagetool/zelk/zelk_widgets.hpp"

namespace {

// The flush matters because stdout into a pipe is block-buffered: without it a test waiting for a
// line such as "ready" would not see it while the host keeps running.
void say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

void name(Window w, const char* n) { XStoreName(theDisplay, w, n); }

// ---- views: pixel (x, y) of a pixmap is cell 2 + (x + y) % 250.
struct Watched {
    const char* label;
    zelk_view_data* view;
    // No real offset is -1, so the first idle pass always differs and prints the starting line,
    // "big 0 0".
    int x = -1, y = -1;
};
std::vector<Watched> watched;

// Cells run from 2 to 251, so 0 and 1 never occur in the pattern. Along row 0, x = 249 gives 251
// and x = 250 wraps to 2. A view's top-left pixel therefore tells its offset modulo 250. One byte
// per pixel and a line stride of w require an 8-bit visual.
void pattern(Drawable d, int w, int h) {
    std::vector<char> buf(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) buf[static_cast<size_t>(y) * w + x] = static_cast<char>(2 + (x + y) % 250);
    XImage* img = XCreateImage(theDisplay, DefaultVisual(theDisplay, DefaultScreen(theDisplay)), 8, ZPixmap, 0,
                               buf.data(), static_cast<unsigned>(w), static_cast<unsigned>(h), 8, w);
    XPutImage(theDisplay, d, zelk_GC, img, 0, 0, 0, 0, static_cast<unsigned>(w), static_cast<unsigned>(h));
    // XDestroyImage frees the image's data, but these bytes belong to buf. Clearing the pointer
    // first prevents a double free.
    img->data = nullptr;
    XDestroyImage(img);
}

void view_pressed(void* label) { say(std::string("pressed ") + static_cast<const char*>(label)); }

// label is kept as a bare pointer, both in watched and as the press callback's argument, so it
// must outlive the view; the callers pass string literals.
void make_view(const char* label, int x, int y, unsigned w, unsigned h, unsigned pw, unsigned ph) {
    zelk_window_record* pix = Zelk_MkPixMap(x, y, w, h, theMain, pw, ph, label, view_pressed, const_cast<char*>(label));
    pattern(pix->window, static_cast<int>(pw), static_cast<int>(ph));
    auto* pv = static_cast<zelk_pixmap_view*>(Zelk_FindContext(pix->parent)->data);
    Zelk_EXPEventON(pv->view->window, zelk_bit(ZELK_PRESS));
    const std::string n = label;
    auto* hb = static_cast<zelk_scroll_bar*>(pv->horizontal_bar->data);
    auto* vb = static_cast<zelk_scroll_bar*>(pv->vertical_bar->data);
    const std::pair<Window, std::string> names[] = {
        {pix->parent, "frame"},          {pv->view->window, "view"},          {pv->maximise->window, "max"},
        {pv->corner_handle->window, "corner"}, {hb->forward_arrow->window, "right"}, {hb->back_arrow->window, "left"},
        {vb->forward_arrow->window, "down"},   {hb->thumb->window, "hthumb"},        {vb->thumb->window, "vthumb"},
        {vb->trough->window, "vtrough"},       {hb->trough->window, "htrough"}};
    for (const auto& [w, part] : names) name(w, (n + "-" + part).c_str());
    Zelk_PIXprint(pix);
    watched.push_back({label, static_cast<zelk_view_data*>(pv->view->data)});
}

// Prints only on a change, which lets a test count lines: a view moved once from its start gives
// exactly two.
void watch_views(void*) {
    for (Watched& w : watched) {
        if (w.view->x_offset == w.x && w.view->y_offset == w.y) continue;
        w.x = w.view->x_offset, w.y = w.view->y_offset;
        say(std::string(w.label) + " " + std::to_string(w.x) + " " + std::to_string(w.y));
    }
}

// ---- menus
zelk_window_record* pull_down;
int done = 0;

// Stays inside the bar item's callback for as long as a button is held. Processing events in the
// loop lets the pull-down's own items react meanwhile; once the query finds no button down, the
// menu is unmapped and control returns to the main loop.
void show_pull_down(void*) {
    Zelk_Map(pull_down->window);
    for (;;) {
        Zelk_DEVQuery(theMain);
        if (!(ZELKEvent.mask & (Button1Mask | Button2Mask | Button3Mask))) break;
        Zelk_process_event();
    }
    Zelk_UnMap(pull_down->window);
}
void item(void* label) { say(std::string("item ") + static_cast<const char*>(label)); }
void quit(void*) { done = 1; }

// The window name is prefix plus label, so "pull-" and "TWO" give "pull-TWO".
void name_items(zelk_window_record* menu, const char* prefix) {
    for (zelk_menu_item* it = static_cast<zelk_menu*>(menu->data)->first; it; it = it->next)
        name(it->button->window, (std::string(prefix) + it->label).c_str());
}

// ---- files
std::string last_listing;
zelk_window_record* selector;

void chosen(zelk_file_selector* s) {
    // The path is reported before the selector is hidden, so a test that has seen the frame vanish
    // can expect this line.
    say("chosen " + zelk_path_inside(s, zelk_entry_name(s, s->selected)));
    Zelk_WINMap(s->frame, 0);
}

// Entries carry a two-byte prefix, skipped in the output; one equal to ZELK_DIR_MARK becomes "+".
// A file a.txt and a directory adir in directory d print as "list d: a.txt +adir". The first empty
// entry ends the list.
void watch_listing(void* sel) {
    auto* s = static_cast<zelk_file_selector*>(sel);
    std::string l = std::string("list ") + s->cur_name + ":";
    for (int i = 0; i < ZELK_ENTRIES && s->entries[i][0]; ++i)
        l += std::string(std::strncmp(s->entries[i], ZELK_DIR_MARK, 2) ? " " : " +") + (s->entries[i] + 2);
    if (l != last_listing) say(last_listing = l);
}

// ---- text
char text[256];
// The length is in bytes and comes first, so a full 256-byte buffer with its terminator reports
// 255.
void entered(char* t) { say("text " + std::to_string(std::strlen(t)) + " " + t); }

}  // namespace

int main(int argc, char** argv) {
    const char* scene_env = std::getenv("ZELK_SCENE");
    // Building a std::string from a null pointer is undefined, hence the fallback. An empty or
    // unknown scene builds no widgets but still reports ready.
    const std::string scene = scene_env ? scene_env : "";
    // The directory is entered before the selector is built, since the selector is given no path
    // of its own. Failure exits with 2 before the display is opened.
    if (scene == "files" && std::getenv("ZELK_DIR") && chdir(std::getenv("ZELK_DIR")) != 0) return 2;
    Zelk_init(argc, argv, 0, 0, 1000, 800, "widgets");
    if (scene == "views") {
        make_view("big", 20, 40, 300, 200, 3000, 1500);
        // The pixmap exceeds its view by 200 columns and 160 rows, so scrolling down ends at
        // offset 160.
        make_view("small", 600, 40, 100, 100, 300, 260);
        Zelk_BACKappend(watch_views, nullptr);
    } else if (scene == "menus") {
        // Items are triples of label, callback and argument; a null label ends the list.
        zelk_window_record* bar = Zelk_MkMenuLandscape(0, 0, 1, theFGpix, theBGpix, theMain, 1, "FILE", show_pull_down,
                                                       nullptr, "QUIT", quit, nullptr, nullptr);
        name_items(bar, "bar-");
        int bw, bh;
        // The bar's real height is read back so that the pull-down can start just below it.
        Zelk_WINSize(bar->window, &bw, &bh);
        pull_down = Zelk_MkMenuPortrait(0, bh + 2, 1, theFGpix, theBGpix, theMain, 0,
                                        {{"ONE", item, const_cast<char*>("ONE")},
                                         {"TWO", item, const_cast<char*>("TWO")},
                                         {"THREE", item, const_cast<char*>("THREE")}});
        name(pull_down->window, "pull");
        name_items(pull_down, "pull-");
        // The terminator comes first, giving a menu without items.
        zelk_window_record* empty = Zelk_MkMenuLandscape(400, 300, 1, theFGpix, theBGpix, theMain, 1, nullptr);
        name(empty->window, "empty-menu");
        // Six entries over the limit: with a maximum of 64, 70 are passed and 64 become items.
        const std::vector<zelk_menu_entry> many(ZELK_MENU_MAX_ITEMS + 6, zelk_menu_entry{"x", item, nullptr});
        name(Zelk_MkMenuPortrait(600, 0, 1, theFGpix, theBGpix, theMain, 0, many)->window, "many");
    } else if (scene == "files") {
        selector = Zelk_MkFileRead(20, 20, 1, theFGpix, theBGpix, theMain, "FILES", chosen);
        auto* s = static_cast<zelk_file_selector*>(selector->data);
        const std::pair<Window, const char*> names[] = {
            {selector->window, "sel-frame"}, {s->file_column->window, "sel-files"}, {s->path_column->window, "sel-paths"},
            {s->file_down->window, "sel-fdown"}, {s->file_up->window, "sel-fup"}, {s->date_mark->window, "sel-date"},
            {s->dir_label->window, "sel-dirlabel"}};
        for (const auto& [w, n] : names) name(w, n);
        Zelk_WINMap(selector, 1);
        Zelk_BACKappend(watch_listing, s);
    } else if (scene == "text") {
        zelk_window_record* box = Zelk_MkTXTKey(100, 100, 300, 80, 1, theFGpix, theBGpix, theMain, "TEXT", entered, text);
        name(box->window, "txt-frame");
    }
    // Requests still queued in Xlib are sent before "ready" is printed, because the tests start
    // looking for the named windows on that line.
    XFlush(theDisplay);
    say("ready");
    while (!done) Zelk_process_event();
    Zelk_Close();
    return 0;
}
