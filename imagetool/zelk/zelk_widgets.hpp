// Zelk widgets: buttons (image and text), the simple window, the scroll bar, menus, the pixmap
// view, the file selector and the text box, and the toolkit's drawing and window operations over
// the shared colours, GCs and font set.
#pragma once

#include <X11/keysym.h>

#include <climits>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include "imagetool/zelk/zelk.hpp"
#include "imagetool/zelk/zelk_bitmaps.hpp"

// Data of an image button.
struct zelk_img_button {
    const unsigned char* bits;  // X bitmap, least significant bit first
    int bits_width, bits_height;
    unsigned long foreground, background;
    void (*callback)(void*);
    void* callback_arg;
};

// Data of a text button; the text is the caller's buffer, shown as it is at each redraw.
struct zelk_txt_button {
    const char* text;
    int left;  // 1: text at x 1, else centred
    unsigned long foreground, background;
    void (*callback)(void*);
    void* callback_arg;
};

zelk_window_record* Zelk_MkIMGButton(int x, int y, unsigned width, unsigned height, unsigned border,
                                     unsigned long fg, unsigned long bg, Window parent, const unsigned char* bits,
                                     int bits_width, int bits_height, void (*callback)(void*), void* arg);
zelk_window_record* Zelk_MkTXTButton(int x, int y, unsigned width, unsigned height, unsigned border,
                                     unsigned long fg, unsigned long bg, Window parent, const char* text, int left,
                                     void (*callback)(void*), void* arg);
zelk_window_record* Zelk_MkSimpleWindow(int x, int y, unsigned width, unsigned height, unsigned border,
                                        unsigned long border_colour, unsigned long bg, Window parent);

int Zelk_TXTCenterPrint(zelk_window_record* rec);
int Zelk_TXTFrontPrint(zelk_window_record* rec);
int Zelk_IMGCenterPrint(zelk_window_record* rec);
int Zelk_IMGPrint(Window w, int x, int y, unsigned long fg, unsigned long bg, const unsigned char* bits, int bw,
                  int bh);
void Zelk_IMGFillPrint(Window w, unsigned long fg, unsigned long bg, const unsigned char* bits, int bw, int bh);
void Zelk_TXTPrint(Drawable d, int x, int y, unsigned long fg, unsigned long bg, const char* text);
void Zelk_DOCPrint(Drawable d, unsigned long fg, unsigned long bg, const char* text);
void Zelk_TXTSize(const char* text, XRectangle* ink, XRectangle* logical);
void Zelk_TXTWidthHeight(const char* text, int* width, int* height);
void Zelk_InvertON(zelk_window_record* rec);
void Zelk_InvertOFF(zelk_window_record* rec);
void Zelk_Invert(Window w);
void Zelk_MeshFill(zelk_window_record* rec);
void Zelk_Stippled(const unsigned char* bits, int width, int height, unsigned long fg, unsigned long bg, int fill);
void Zelk_PIXClear(Drawable d, unsigned long cell);
void Zelk_RubberBox(Window w, int x, int y, int width, int height);
void Zelk_RubberBoxMove(int width, int height, int dx, int dy);
void Zelk_RubberBoxResize(int* width, int* height, int x, int y, int max_w, int max_h, int min_w, int min_h);
void Zelk_WindowMove(zelk_window_record* rec);
void Zelk_WINMap(zelk_window_record* rec, int flag);
void Zelk_Map(Window w);
void Zelk_UnMap(Window w);
void Zelk_WINClear(Window w);
void Zelk_CopyArea(Drawable src, Drawable dst, int sx, int sy, unsigned width, unsigned height, int dx, int dy);
void Zelk_WINMove(Window w, int x, int y);
void Zelk_WINResize(Window w, unsigned width, unsigned height);
void Zelk_SetBitGravity(Window w, int gravity);
void Zelk_SetWinGravity(Window w, int gravity);
bool Zelk_WINSize(Drawable d, int* width, int* height);
bool Zelk_WINPosition(Window w, int* x, int* y);
int Zelk_GetGeo(Drawable d, Window* root, int* x, int* y, unsigned* width, unsigned* height, unsigned* border,
                unsigned* depth);
int Zelk_GetAttr(Window w, XWindowAttributes* attr);
void Zelk_CNGAttr(Window w, unsigned long mask, XSetWindowAttributes* attr);
int Zelk_GetDepth();
void Zelk_Bell();
// The date and time as the date command prints them, at most 28 bytes (buffer of 29 or more).
void date_set(char* buffer);

// The 16x16 mesh bitmap (a 25% dot pattern); the others are in zelk_bitmaps.hpp.
extern const unsigned char zelk_mesh_bits[32];

// ---- Scroll bar ----------------------------------------------------------------------------

// Data of a scroll bar: it moves the view's x (horizontal) or y (vertical) offset over the content.
struct zelk_scroll_bar {
    zelk_window_record* content;  // its window is the drawable scrolled (a pixmap view's pixmap)
    zelk_window_record* view;     // the window showing part of it; its data is a zelk_view_data
    int vertical;                 // 1 vertical, 0 horizontal
    unsigned long foreground, background;
    zelk_window_record* back_arrow;     // up or left
    zelk_window_record* forward_arrow;  // down or right
    zelk_window_record* trough;
    zelk_window_record* thumb;
};

// `unused1` and `unused2` are not read (the pixmap view passes 0 and none). Returns the bar's record.
zelk_window_record* Zelk_MkScrollBar(int x, int y, unsigned width, unsigned height, unsigned border,
                                     unsigned long fg, unsigned long bg, Window parent,
                                     zelk_window_record* content, zelk_window_record* view, int vertical,
                                     int unused1 = 0, void* unused2 = nullptr);
// Holds the view's offsets inside the content and moves the thumb to match them along the bar.
void scroll_thumb_place(zelk_scroll_bar* bar);

struct zelk_view_data;
// Holds a view's offsets inside content of cw x ch seen through a view of vw x vh: not below 0,
// and not past the content's end where the content is at least as large as the view.
void zelk_clamp_offsets(zelk_view_data* v, int cw, int ch, int vw, int vh);
// A thumb's length along a trough for a view onto content (at least one pixel).
int zelk_thumb_length(int view, int content, int trough);

// ---- Menus ---------------------------------------------------------------------------------

// One (label, callback, argument) triple given to a menu maker; a label of none ends the list.
struct zelk_menu_entry {
    const char* label;  // EUC-JP; the menu keeps its own copy
    void (*callback)(void*);
    void* callback_arg;
};

struct zelk_menu_item {
    int index;          // 0 for the first, in the order given
    int width, height;  // of the label, plus 4
    char* label;
    void (*callback)(void*);
    void* callback_arg;
    zelk_window_record* button;  // the item's text button
    zelk_menu_item* next;
};

struct zelk_menu {
    int count;
    int widest, tallest;
    int orientation;  // 0 landscape, 1 portrait
    zelk_menu_item* first;
};

// Most items one menu takes; further ones are left out with a message.
constexpr int ZELK_MENU_MAX_ITEMS = 64;

// Mode 1: mapped at once, items answer to a press; any other mode: left unmapped, items answer
// to a release (a pull-down). Returns the menu window's record (its data is a zelk_menu).
zelk_window_record* Zelk_MkMenuLandscape(int x, int y, unsigned border, unsigned long fg, unsigned long bg,
                                         Window parent, int mode, std::initializer_list<zelk_menu_entry> items);
zelk_window_record* Zelk_MkMenuLandscape(int x, int y, unsigned border, unsigned long fg, unsigned long bg,
                                         Window parent, int mode, const std::vector<zelk_menu_entry>& items);
zelk_window_record* Zelk_MkMenuPortrait(int x, int y, unsigned border, unsigned long fg, unsigned long bg,
                                        Window parent, int mode, std::initializer_list<zelk_menu_entry> items);
zelk_window_record* Zelk_MkMenuPortrait(int x, int y, unsigned border, unsigned long fg, unsigned long bg,
                                        Window parent, int mode, const std::vector<zelk_menu_entry>& items);

// The same makers with the triples as further arguments, ended by a label of none:
//   Zelk_MkMenuPortrait(x, y, 1, fg, bg, parent, 0, "GET", get, nullptr, "PUT", put, nullptr, nullptr);
inline void zelk_menu_collect(std::vector<zelk_menu_entry>&, const char* /* the label of none */) {}
template <class C, class A, class... Rest>
void zelk_menu_collect(std::vector<zelk_menu_entry>& v, const char* label, C callback, A arg, Rest... rest) {
    v.push_back({label, static_cast<void (*)(void*)>(callback), static_cast<void*>(arg)});
    zelk_menu_collect(v, rest...);
}
template <class... T>
zelk_window_record* Zelk_MkMenuLandscape(int x, int y, unsigned border, unsigned long fg, unsigned long bg,
                                         Window parent, int mode, const char* label, T... rest) {
    std::vector<zelk_menu_entry> v;
    zelk_menu_collect(v, label, rest...);
    return Zelk_MkMenuLandscape(x, y, border, fg, bg, parent, mode, v);
}
template <class... T>
zelk_window_record* Zelk_MkMenuPortrait(int x, int y, unsigned border, unsigned long fg, unsigned long bg,
                                        Window parent, int mode, const char* label, T... rest) {
    std::vector<zelk_menu_entry> v;
    zelk_menu_collect(v, label, rest...);
    return Zelk_MkMenuPortrait(x, y, border, fg, bg, parent, mode, v);
}

// ---- Pixmap view ---------------------------------------------------------------------------

// Data of a pixmap record (whose `window` is the pixmap and whose `parent` is the frame).
struct zelk_pixmap_data {
    int width, height;
};

// Data of the view window's record.
struct zelk_view_data {
    zelk_window_record* pixmap;  // the pixmap record
    int x_offset, y_offset;      // of the visible part, from 0
    void (*callback)(void*);     // run for codes 38 to 45 the view has asked for
    void* callback_arg;
};

// Data of the frame's record.
struct zelk_pixmap_view {
    int highlighted;  // 1 while the title bar and the three handles are inverted
    int x, y, width, height;  // as given to the maker
    int saved_x, saved_y, saved_width, saved_height;  // the frame before it was maximised
    zelk_window_record* pixmap;
    zelk_window_record* view;
    zelk_window_record* title;
    zelk_window_record* maximise;
    int maximised;
    zelk_window_record* decorations[2];  // diamond and bar at the right of the title row
    zelk_window_record* right_handle;    // width
    zelk_window_record* bottom_handle;   // height
    zelk_window_record* corner_handle;
    zelk_window_record* horizontal_bar;
    zelk_window_record* vertical_bar;
    zelk_window_record* side_decoration;
};

// A framed view of width x height onto a pixmap of pw x ph; returns the pixmap record. The view
// record is the frame's data's `view` (frame: Zelk_FindContext of the pixmap record's parent).
zelk_window_record* Zelk_MkPixMap(int x, int y, unsigned width, unsigned height, Window parent, unsigned pw,
                                  unsigned ph, const char* title, void (*callback)(void*), void* arg);
// Copies the visible part of the pixmap into its view.
void Zelk_PIXprint(zelk_window_record* pixmap);

// ---- File selector -------------------------------------------------------------------------

constexpr int ZELK_DIR_NAMES = 32;    // path components kept
constexpr int ZELK_NAME_BYTES = 64;   // bytes of a component or an entry, its NUL included
constexpr int ZELK_ENTRIES = 4096;    // entries of a listing

struct zelk_file_selector;
using zelk_file_callback = void (*)(zelk_file_selector*);

// Data of the selector's frame record.
struct zelk_file_selector {
    int highlighted;  // 1 while the title bar is inverted
    zelk_window_record* frame;
    zelk_window_record* title;
    zelk_window_record* dir_label, *date_label, *alpha_label;
    zelk_window_record* date_mark, *name_mark;
    zelk_window_record* current_label;  // shows cur_label
    char cur_name[ZELK_NAME_BYTES];     // last component (cut to fit), or "/" at the root
    char cur_label[2 * ZELK_NAME_BYTES];  // cur_name as it is drawn (EUC-JP, with the mark of a cut)
    zelk_window_record* exit, *home;
    zelk_window_record* path_column, *path_up, *path_down;
    char* path;  // the current directory's whole path, "/" at the root
    // Its components as the path column shows them, from the root down, each cut to fit; the
    // first empty one ends them.
    char dir_names[ZELK_DIR_NAMES][ZELK_NAME_BYTES];
    int dir_top;                                      // first row shown in the path column
    zelk_window_record* file_column, *file_up, *file_down;
    char entries[ZELK_ENTRIES][ZELK_NAME_BYTES];  // two-byte mark and name; the first empty one ends them
    char** long_names;  // per entry, the whole name where the entry holds it cut; none when no name was cut
    int file_top;                                  // first entry shown
    int selected;                                  // chosen entry, -1 for none
    int by_date;                                   // 0 alphabetical, 1 newest first
    zelk_file_callback file_callback;              // run when a file is chosen
};

// The mark of a directory entry (EUC-JP) and of any other name.
constexpr char ZELK_DIR_MARK[] = "\xa1\xfe";
constexpr char ZELK_FILE_MARK[] = "  ";

// A 500x300 selector of the current directory, left unmapped; returns its frame record.
zelk_window_record* Zelk_MkFileRead(int x, int y, unsigned border, unsigned long border_colour, unsigned long bg,
                                    Window parent, const char* title, zelk_file_callback callback,
                                    void* unused = nullptr);
// Makes a path beginning with "/" the selector's current directory: kept whole, and split into
// the components shown, each cut to fit. The way into a place whose name is shown cut (64 bytes
// or more) is noticed once, on standard output in the user's character set and to
// zelk_notice_hook.
void dir_path_set(zelk_file_selector* sel, const char* path);
// Where the selector's notices go besides standard output (the application's message window):
// EUC-JP text without a line end. None while unset.
extern void (*zelk_notice_hook)(const char* eucjp_text);
// The whole path of the current directory's first `count` components ("/" for none); a count
// past its depth gives all of it.
std::string zelk_dir_path(const zelk_file_selector* sel, int count = INT_MAX);
// The whole path of `name` in the current directory: a directory entered, or a file chosen.
std::string zelk_path_inside(const zelk_file_selector* sel, const char* name);
// The text row `row` of the path column is drawn as: "/" for row 0, else the component shown,
// converted from the user's character set to EUC-JP, with the mark of a cut where it was cut.
std::string zelk_dir_label(const zelk_file_selector* sel, int row);
// Lists the directory at `path` into the entries: plain names, then directories with their mark.
// A name too long for an entry is kept in it cut, drawn with a mark that says so, and kept whole
// for zelk_entry_name.
void file_list_read(zelk_file_selector* sel, const char* path);
// A text of the user (a file name) in the user's character set, as EUC-JP for drawing through the
// font set; what EUC-JP cannot hold becomes "?".
std::string zelk_user_text(const char* text);
// The whole name of entry `i`, without its mark: what a chosen file is opened by.
const char* zelk_entry_name(const zelk_file_selector* sel, int i);
// The text an entry is drawn as: its mark, its name converted from the user's character set to
// EUC-JP, and the mark of a cut name where it was cut.
std::string zelk_entry_label(const zelk_file_selector* sel, int i);
// The top entry after a press on the file column's down arrow: a page on while the next page has
// an entry, else where it stands.
int zelk_file_page_down(const zelk_file_selector* sel);

// ---- Text box ------------------------------------------------------------------------------

// Longest text the box keeps, in bytes (the buffer holds one more for the NUL).
constexpr int ZELK_TEXT_MAX = 255;

// Data of the text box's frame record.
struct zelk_text_box {
    int highlighted;
    unsigned long foreground, background;
    zelk_window_record* title;
    zelk_window_record* line;  // text button showing the buffer from x 1
    zelk_window_record* ok;
    zelk_window_record* cancel;
    void (*callback)(char*);   // run with the buffer when the input ends
    char* text;                // the caller's buffer of at least 256 bytes
};

// A mapped text box; `text` is the caller's buffer of at least 256 bytes. Returns its frame record.
zelk_window_record* Zelk_MkTXTKey(int x, int y, unsigned width, unsigned height, unsigned border,
                                  unsigned long fg, unsigned long bg, Window parent, const char* title,
                                  void (*callback)(char*), char* text);

// What one key does to a text: 0 applied (or ignored), 1 the input ends, -1 refused (the bell).
int zelk_text_key(char* text, KeySym keysym, char byte);
