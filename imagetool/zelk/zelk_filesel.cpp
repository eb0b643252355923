// Zelk file selector: a column of the current directory's path from the root down and a column of
// its names (plain names, then directories with their mark), scrolled by arrows; a press on a file
// runs the application's callback, a press on a directory or a path row goes there. Names are
// drawn converted from the user's character set and cut to fit; the directory's path and the
// names are kept whole for going there and opening.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "common/terminal_text.hpp"
#include "common/text_convert.hpp"
#include "imagetool/zelk/zelk_widgets.hpp"

namespace {

const char kDirectoryLabel[] = "\xa5\xc7\xa5\xa3\xa5\xec\xa5\xaf\xa5\xc8\xa5\xea";  // ディレクトリ
const char kDateLabel[] = "\xc6\xfc\xc9\xd5\xbd\xe7          ";                      // 日付順 and ten blanks
const char kAlphaLabel[] = "\xa5\xa2\xa5\xeb\xa5\xd5\xa5\xa1\xa5\xd9\xa5\xc3\xa5\xc8\xbd\xe7";  // アルファベット順
const char kExitLabel[] = "\xa3\xc5\xa3\xd8\xa3\xc9\xa3\xd4";  // ＥＸＩＴ
const char kHomeLabel[] = "\xa3\xc8\xa3\xcf\xa3\xcd\xa3\xc5";  // ＨＯＭＥ
// ディレクトリ ネーム が 長すぎます
const char kLongComponent[] =
    "\xa5\xc7\xa5\xa3\xa5\xec\xa5\xaf\xa5\xc8\xa5\xea \xa5\xcd\xa1\xbc\xa5\xe0 \xa4\xac \xc4\xb9\xa4\xb9\xa4\xae\xa4"
    "\xde\xa4\xb9";

constexpr int kRowStep = 18;
constexpr int kPathRows = 10, kFileRows = 11;

zelk_file_selector* sel_of(void* arg) {
    return static_cast<zelk_file_selector*>(static_cast<zelk_window_record*>(arg)->data);
}

void draw_path_column(zelk_file_selector* s) {
    const Window w = s->path_column->window;
    Zelk_WINClear(w);
    for (int r = 0; r <= ZELK_DIR_NAMES; ++r) {
        if (r > 0 && !s->dir_names[r - 1][0]) break;
        const int base = 16 + kRowStep * (r - s->dir_top);
        if (base >= 16 && base <= 178) Zelk_TXTPrint(w, 4, base, theFGpix, theBGpix, zelk_dir_label(s, r).c_str());
    }
    Zelk_WINClear(s->current_label->window);
    Zelk_TXTCenterPrint(s->current_label);
}

void draw_file_column(zelk_file_selector* s) {
    const Window w = s->file_column->window;
    Zelk_WINClear(w);
    for (int i = s->file_top; i < ZELK_ENTRIES && s->entries[i][0]; ++i) {
        const int base = 16 + kRowStep * (i - s->file_top);
        if (base > 196) break;
        const bool sel = i == s->selected;
        Zelk_TXTPrint(w, 4, base, sel ? theBGpix : theFGpix, sel ? theFGpix : theBGpix, zelk_entry_label(s, i).c_str());
    }
}

void go_to(zelk_file_selector* s, const std::string& path) {
    dir_path_set(s, path.c_str());
    file_list_read(s, path.c_str());
}

void path_column_handler(zelk_window_record* rec) {
    auto* s = static_cast<zelk_file_selector*>(rec->data);
    if (ZELKEvent.event.type == ZELK_EXPOSE) {
        draw_path_column(s);
    } else if (ZELKEvent.event.type == ZELK_PRESS) {
        const int row = std::min(ZELKEvent.event.xbutton.y / kRowStep, kPathRows);
        const int b = row + s->dir_top;
        // Rows above the current directory lead up to it; its own row and those below do nothing.
        if (b < 0 || b >= ZELK_DIR_NAMES || !s->dir_names[b][0]) return;
        go_to(s, zelk_dir_path(s, b));
        draw_path_column(s);
        draw_file_column(s);
    }
}

void file_column_handler(zelk_window_record* rec) {
    auto* s = static_cast<zelk_file_selector*>(rec->data);
    if (ZELKEvent.event.type == ZELK_EXPOSE) {
        draw_file_column(s);
    } else if (ZELKEvent.event.type == ZELK_PRESS) {
        const int row = std::min(ZELKEvent.event.xbutton.y / kRowStep, kFileRows - 1);
        const int b = s->file_top + row;
        if (row < 0 || b >= ZELK_ENTRIES || !s->entries[b][0]) return;
        s->selected = b;
        draw_file_column(s);
        if (std::strncmp(s->entries[b], ZELK_DIR_MARK, 2) != 0) {
            if (s->file_callback) s->file_callback(s);
            return;
        }
        go_to(s, zelk_path_inside(s, zelk_entry_name(s, b)));
        draw_path_column(s);
        draw_file_column(s);
    }
}

void frame_handler(zelk_window_record* rec) {
    auto* s = static_cast<zelk_file_selector*>(rec->data);
    if (ZELKEvent.event.type == ZELK_ENTER && s->highlighted != 1) {
        s->highlighted = 1;
        Zelk_InvertON(s->title);
    } else if (ZELKEvent.event.type == ZELK_LEAVE) {
        Zelk_MUSQuery(rec->window);
        if (ZELKEvent.child == 0 && s->highlighted) {
            s->highlighted = 0;
            Zelk_InvertOFF(s->title);
        }
    }
}

void path_up(void* f) {
    zelk_file_selector* s = sel_of(f);
    if (s->dir_top <= 0) return;
    --s->dir_top;
    draw_path_column(s);
}
void path_down(void* f) {
    zelk_file_selector* s = sel_of(f);
    if (s->dir_top >= ZELK_DIR_NAMES - 1) return;
    ++s->dir_top;
    draw_path_column(s);
}
void file_up(void* f) {
    zelk_file_selector* s = sel_of(f);
    s->file_top = std::max(0, s->file_top - kFileRows);
    draw_file_column(s);
}
void file_down(void* f) {
    zelk_file_selector* s = sel_of(f);
    s->file_top = zelk_file_page_down(s);
    draw_file_column(s);
}

void home(void* f) {
    zelk_file_selector* s = sel_of(f);
    const char* h = std::getenv("HOME");
    if (!h || !*h) return;
    go_to(s, h);
    draw_path_column(s);
    draw_file_column(s);
}

void show_marks(zelk_file_selector* s) {
    static_cast<zelk_img_button*>(s->date_mark->data)->bits = s->by_date ? zelk_ring_bits : zelk_cross_bits;
    static_cast<zelk_img_button*>(s->name_mark->data)->bits = s->by_date ? zelk_cross_bits : zelk_ring_bits;
    for (zelk_window_record* m : {s->date_mark, s->name_mark}) {
        Zelk_WINClear(m->window);
        Zelk_IMGCenterPrint(m);
    }
}

void sort_toggle(void* f) {
    zelk_file_selector* s = sel_of(f);
    s->by_date = !s->by_date;
    show_marks(s);
    file_list_read(s, zelk_dir_path(s).c_str());
    draw_file_column(s);
}

void exit_selector(void* f) { Zelk_WINMap(static_cast<zelk_window_record*>(f), 0); }
void move_selector(void* f) { Zelk_WindowMove(static_cast<zelk_window_record*>(f)); }

zelk_window_record* button(int x, int y, unsigned w, unsigned h, unsigned border, Window frame, const char* text,
                           void (*callback)(void*), void* arg) {
    zelk_window_record* r = Zelk_MkTXTButton(x, y, w, h, border, theFGpix, theBGpix, frame, text, 0, callback, arg);
    if (callback) Zelk_EXPEventON(r->window, zelk_bit(ZELK_PRESS));
    return r;
}

zelk_window_record* arrow(int x, int y, Window frame, const unsigned char* bits, void (*callback)(void*), void* arg) {
    zelk_window_record* r = Zelk_MkIMGButton(x, y, 16, 16, 1, theFGpix, theBGpix, frame, bits, 16, 16, callback, arg);
    Zelk_EXPEventON(r->window, zelk_bit(ZELK_PRESS));
    return r;
}

zelk_window_record* column(int x, Window frame, unsigned long border_colour, unsigned long bg, zelk_handler handler,
                           zelk_file_selector* s) {
    zelk_window_record* r = Zelk_MkSimpleWindow(x, 55, 242, 200, 1, border_colour, bg, frame);
    r->data = s;
    r->handler = handler;
    r->event_mask = zelk_bit(ZELK_EXPOSE) | zelk_bit(ZELK_PRESS);
    XSelectInput(theDisplay, r->window, ZELK_XEVENTS);
    XMapWindow(theDisplay, r->window);
    return r;
}

struct Listed {
    std::string name;
    struct timespec mtime;
};

// Drawn after a name cut to fit its entry: "…" in EUC-JP.
const char kCutMark[] = "\xa1\xc4";

// The most bytes of `name`, up to `room`, that end on a character of the user's set.
size_t whole_characters(const std::string& name, size_t room) {
    if (name.size() <= room) return name.size();
    const std::string set = terminal_charset();
    if (set == "UTF-8") {
        size_t cut = room;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
        return cut;
    }
    std::mbstate_t st{};
    size_t at = 0;
    while (at < room) {
        const size_t n = std::mbrlen(name.data() + at, name.size() - at, &st);
        if (n == 0 || n > name.size() - at) {
            st = std::mbstate_t{};
            if (at + 1 > room) break;
            ++at;  // not a character of the set: a byte at a time
        } else {
            if (at + n > room) break;
            at += n;
        }
    }
    return at;
}

void forget_long_names(zelk_file_selector* s) {
    if (!s->long_names) return;
    for (int i = 0; i < ZELK_ENTRIES; ++i) std::free(s->long_names[i]);
    std::free(s->long_names);
    s->long_names = nullptr;
}

}  // namespace

std::string zelk_user_text(const char* text) {
    return convert_text("EUC-JP", terminal_charset(), text, "?");
}

const char* zelk_entry_name(const zelk_file_selector* s, int i) {
    if (s->long_names && s->long_names[i]) return s->long_names[i];
    return s->entries[i][0] ? s->entries[i] + 2 : "";
}

std::string zelk_entry_label(const zelk_file_selector* s, int i) {
    const char* e = s->entries[i];
    if (!e[0]) return {};
    std::string label = std::string(e, 2) + zelk_user_text(e + 2);
    if (s->long_names && s->long_names[i]) label += kCutMark;
    return label;
}

int zelk_file_page_down(const zelk_file_selector* s) {
    const int next = s->file_top + kFileRows;
    return next < ZELK_ENTRIES && s->entries[next][0] ? next : s->file_top;
}

void (*zelk_notice_hook)(const char* eucjp_text);

std::string zelk_dir_path(const zelk_file_selector* s, int count) {
    std::string p;
    const char* at = s->path ? s->path : "";
    for (int i = 0; i < count; ++i) {
        while (*at == '/') ++at;
        const size_t len = std::strcspn(at, "/");
        if (len == 0) break;
        p.append("/").append(at, len);
        at += len;
    }
    return p.empty() ? "/" : p;
}

std::string zelk_path_inside(const zelk_file_selector* s, const char* name) {
    const std::string dir = zelk_dir_path(s);
    return (dir == "/" ? "" : dir) + "/" + name;
}

std::string zelk_dir_label(const zelk_file_selector* s, int row) {
    if (row == 0) return "/";
    const std::string whole = zelk_dir_path(s, row), shown = s->dir_names[row - 1];
    const bool cut = whole.size() - whole.rfind('/') - 1 > shown.size();
    return zelk_user_text(shown.c_str()) + (cut ? kCutMark : "");
}

void dir_path_set(zelk_file_selector* s, const char* path) {
    // The whole path is kept for going there and opening; its components are cut only as shown.
    std::vector<std::string> names;
    std::string whole, first_long;
    for (const char* p = path; *p;) {
        while (*p == '/') ++p;
        const size_t len = std::strcspn(p, "/");
        if (len == 0) break;
        names.emplace_back(p, len);
        whole += "/" + names.back();
        if (len >= static_cast<size_t>(ZELK_NAME_BYTES) && first_long.empty()) first_long = whole;
        p += len;
    }
    std::free(s->path);
    s->path = zelk_strdup(whole.empty() ? "/" : whole.c_str(), "No memory for file_add data");
    std::memset(s->dir_names, 0, sizeof s->dir_names);
    for (size_t n = 0; n < names.size() && n < ZELK_DIR_NAMES; ++n)
        std::memcpy(s->dir_names[n], names[n].data(), whole_characters(names[n], ZELK_NAME_BYTES - 1));
    const std::string last = names.empty() ? "" : names.back();
    s->dir_top = 0;
    const size_t keep = whole_characters(last, ZELK_NAME_BYTES - 1);
    std::snprintf(s->cur_name, sizeof s->cur_name, "%s", last.empty() ? "/" : last.substr(0, keep).c_str());
    // Drawn in EUC-JP; the buffer holds any converted component (at most one and a half times
    // its bytes) with the mark of a cut, so the cut below only guards.
    const std::string label = zelk_user_text(s->cur_name) + (keep < last.size() ? kCutMark : "");
    std::snprintf(s->cur_label, sizeof s->cur_label, "%s", label.c_str());

    // The notice comes once on the way into a place whose name is shown cut, not again for each
    // directory below it, nor for each selector that starts there.
    static std::string noticed;
    if (!first_long.empty() && first_long != noticed) {
        std::printf("%s\n", term_text_from(kLongComponent, "EUC-JP"));
        std::fflush(stdout);
        if (zelk_notice_hook) zelk_notice_hook(kLongComponent);
    }
    noticed = first_long;
}

void file_list_read(zelk_file_selector* s, const char* path) {
    std::memset(s->entries, 0, sizeof s->entries);
    forget_long_names(s);
    s->file_top = 0;
    s->selected = -1;
    DIR* d = opendir(path);
    if (!d) return;
    std::vector<Listed> files, dirs;
    const std::string base = std::string(path) + (path[0] && path[std::strlen(path) - 1] == '/' ? "" : "/");
    constexpr size_t kLongestName = ZELK_NAME_BYTES - 1 - 2;  // room for the mark and the NUL
    while (const dirent* e = readdir(d)) {
        if (e->d_name[0] == '.') continue;
        // The link itself, not what it points at: a link to a directory is chosen as a file.
        struct stat st;
        if (lstat((base + e->d_name).c_str(), &st) != 0) st = {};
        (S_ISDIR(st.st_mode) ? dirs : files).push_back({e->d_name, st.st_mtim});
    }
    closedir(d);
    const bool by_date = s->by_date == 1;
    auto order = [by_date](const Listed& a, const Listed& b) {
        if (by_date && (a.mtime.tv_sec != b.mtime.tv_sec || a.mtime.tv_nsec != b.mtime.tv_nsec))
            return a.mtime.tv_sec != b.mtime.tv_sec ? a.mtime.tv_sec > b.mtime.tv_sec : a.mtime.tv_nsec > b.mtime.tv_nsec;
        return std::strcoll(a.name.c_str(), b.name.c_str()) < 0;
    };
    std::sort(files.begin(), files.end(), order);
    std::sort(dirs.begin(), dirs.end(), order);
    int n = 0;
    for (const auto* group : {&files, &dirs}) {
        const char* mark = group == &dirs ? ZELK_DIR_MARK : ZELK_FILE_MARK;
        for (const Listed& l : *group) {
            if (n == ZELK_ENTRIES) {
                std::fprintf(stderr, "%s: only the first %d names are listed\n", path, ZELK_ENTRIES);
                return;
            }
            const size_t keep = whole_characters(l.name, kLongestName);
            if (keep < l.name.size()) {
                if (!s->long_names)
                    s->long_names = static_cast<char**>(zelk_zero_alloc(ZELK_ENTRIES * sizeof(char*), "No memory for file_add data"));
                s->long_names[n] = zelk_strdup(l.name.c_str(), "No memory for file_add data");
            }
            std::snprintf(s->entries[n++], ZELK_NAME_BYTES, "%s%.*s", mark, static_cast<int>(keep), l.name.c_str());
        }
    }
}

zelk_window_record* Zelk_MkFileRead(int x, int y, unsigned border, unsigned long border_colour, unsigned long bg,
                                    Window parent, const char* title, zelk_file_callback callback, void*) {
    auto* s = zelk_alloc<zelk_file_selector>("No memory for file_add data");
    s->selected = -1;
    s->file_callback = callback;
    // The working directory whole, however long.
    std::vector<char> cwd(PATH_MAX);
    const char* start;
    while (!(start = getcwd(cwd.data(), cwd.size())) && errno == ERANGE) cwd.resize(2 * cwd.size());
    if (!start) start = "/";
    dir_path_set(s, start);
    file_list_read(s, start);

    zelk_window_record* f = Zelk_MkSimpleWindow(x, y, 500, 300, border, border_colour, bg, parent);
    f->data = s;
    f->handler = frame_handler;
    f->event_mask = zelk_bit(ZELK_ENTER) | zelk_bit(ZELK_LEAVE);
    XSelectInput(theDisplay, f->window, EnterWindowMask | LeaveWindowMask);
    s->frame = f;
    const Window fw = f->window;
    char* title_copy = zelk_strdup(title ? title : "", "No memory for zelk data");
    s->title = button(-1, -1, 500, 16, 1, fw, title_copy, move_selector, f);
    s->dir_label = button(60, 37, 100, 16, 0, fw, kDirectoryLabel, nullptr, nullptr);
    s->exit = button(429, 16, 70, 16, 1, fw, kExitLabel, exit_selector, f);
    s->current_label = button(250, 37, 242, 16, 0, fw, s->cur_label, nullptr, nullptr);
    s->home = button(90, 260, 70, 16, 1, fw, kHomeLabel, home, f);
    s->alpha_label = button(270, 280, 222, 16, 0, fw, kAlphaLabel, nullptr, nullptr);
    s->name_mark = arrow(290, 278, fw, zelk_ring_bits, sort_toggle, f);
    s->date_label = button(270, 260, 222, 16, 0, fw, kDateLabel, nullptr, nullptr);
    s->date_mark = arrow(290, 258, fw, zelk_cross_bits, sort_toggle, f);
    s->path_column = column(5, fw, border_colour, bg, path_column_handler, s);
    s->path_up = arrow(5, 38, fw, zelk_up_bits, path_up, f);
    s->path_down = arrow(5, 256, fw, zelk_down_bits, path_down, f);
    s->file_column = column(250, fw, border_colour, bg, file_column_handler, s);
    s->file_up = arrow(250, 38, fw, zelk_up_bits, file_up, f);
    s->file_down = arrow(250, 256, fw, zelk_down_bits, file_down, f);
    return f;
}
