// The directory list of the file selectors: reading, ordering and walking directories.
#include "editor/shell/dir_list.hpp"

#include <dirent.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "editor/shell/shell_state.hpp"
#include "editor/shell/xlayer/helpers.hpp"

namespace {

// True when `e` goes before `other` in the list order `order`.
bool goes_before(const DirEntry* e, const DirEntry* other, int order) {
    switch (order) {
    case 0: return strcmp(e->name, other->name) < 0;
    case 1: return strcmp(e->name, other->name) > 0;
    // Dates sort on the full year, so that 2000 comes after 1999; the display keeps two digits.
    case 16: return e->stamp < other->stamp;
    case 17: return e->stamp > other->stamp;
    default: return false;
    }
}

// Puts a new entry into the run of its kind; the run met first in the directory comes first.
void insert_entry(DirList* list, DirEntry* e, int order) {
    DirEntry* prev = &list->head;
    for (DirEntry* cur = list->head.next; cur; prev = cur, cur = cur->next) {
        if (cur->dirflag != e->dirflag) continue;
        if (goes_before(e, cur, order)) {
            e->next = cur;
            prev->next = e;
            return;
        }
        if (cur->next && cur->next->dirflag != e->dirflag) {
            e->next = cur->next;
            cur->next = e;
            return;
        }
    }
    e->next = nullptr;
    prev->next = e;
}

void set_date(DirEntry* e, time_t mtime) {
    struct tm tm{};
    localtime_r(&mtime, &tm);
    char text[64];
    snprintf(text, sizeof text, "%02d-%02d-%02d %02d:%02d", (tm.tm_year + 1900) % 100,
             tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min);
    memcpy(e->date, text, sizeof e->date - 1);
    e->date[sizeof e->date - 1] = 0;
    e->stamp = (((static_cast<int64_t>(tm.tm_year) + 1900) * 100 + tm.tm_mon + 1) * 100 +
                tm.tm_mday) * 10000 + tm.tm_hour * 100 + tm.tm_min;
}

// Cuts the path after its last "/" (empties it when there is none).
void cut_after_last_slash(char* path) {
    char* s = strrchr(path, '/');
    if (s)
        s[1] = 0;
    else
        path[0] = 0;
}

// Where the path's last directory component starts. The text's first character is never a
// component boundary for rrindex; an absolute path keeps its leading "/" so that going up
// from "/usr/" reaches "/" and not the working directory.
char* last_component(char* path) {
    char* p = rrindex(path, '/');
    if (p == path && path[0] == '/') return path + 1;
    return p;
}

}  // namespace

void dirmem_free(DirList* list) {
    DirEntry* e = list->head.next;
    while (e) {
        DirEntry* next = e->next;
        free(e);
        e = next;
    }
    list->head.next = nullptr;
}

DirEntry* dir_entry_at(const DirList* list, int n) {
    if (n < 0) return nullptr;
    DirEntry* e = list->head.next;
    while (e && n > 0) {
        e = e->next;
        --n;
    }
    return e;
}

int get_dir(const char* ext, const char* path, DirList* list) {
    dir_list_flush_output();
    list->count = 0;
    list->top = 0;
    dirmem_free(list);

    std::string dir(path ? path : "");
    size_t slash = dir.rfind('/');
    dir = (slash == std::string::npos) ? std::string("./") : dir.substr(0, slash + 1);

    DIR* d = opendir(dir.c_str());
    if (!d) return -1;
    const size_t ext_len = strlen(ext);
    const int order = optparam.list_order;
    while (struct dirent* de = readdir(d)) {
        if (de->d_ino == 0) continue;
        std::string full = dir + de->d_name;
        struct stat st;
        if (stat(full.c_str(), &st) != 0) continue;
        size_t len = strlen(de->d_name);
        uint8_t isdir;
        if (S_ISDIR(st.st_mode)) {
            isdir = 1;
        } else if (S_ISREG(st.st_mode) && len >= ext_len &&
                   memcmp(de->d_name + len - ext_len, ext, ext_len) == 0) {
            isdir = 0;
            len -= ext_len;
        } else {
            continue;
        }
        // A name that does not fit the entry is left out: a cut name would lead a click to a
        // file or directory that does not exist.
        if (len > sizeof(DirEntry::name) - 1) continue;
        auto* e = static_cast<DirEntry*>(calloc(1, sizeof(DirEntry)));
        if (!e) {
            fputs("Dir-search NO-Memory Allocate !!", stderr);
            closedir(d);
            return 0;
        }
        memcpy(e->name, de->d_name, len);
        e->name[len] = 0;
        e->dirflag = isdir;
        list->count++;
        set_date(e, st.st_mtime);
        insert_entry(list, e, order);
    }
    closedir(d);
    return 0;
}

void put_dname(int cell, DirList* list, char* path, const char* ext,
               void (*list_redraw)(const char*), void (*bar_redraw)()) {
    DirEntry* e = dir_entry_at(list, 2 * list->top + cell);
    if (!e || strcmp(e->name, ".") == 0) return;
    const size_t name_len = strlen(e->name);

    if (!e->dirflag) {
        cut_after_last_slash(path);
        if (strlen(path) + name_len < kDirPathMax + 1) strcat(path, e->name);
        return;
    }
    if (strcmp(e->name, "..") == 0) {
        char* start = last_component(path);
        // A last component "." or ".." goes up by appending one more "../".
        if (strncmp(start, "../", 3) == 0 || strncmp(start, "./", 2) == 0) {
            cut_after_last_slash(path);
            if (strlen(path) + 3 < kDirPathMax + 1) strcat(path, "../");
        } else {
            bool had_slash = strchr(path, '/') != nullptr;
            *start = 0;
            if (!had_slash && strlen(path) + 3 < kDirPathMax + 1) strcat(path, "../");
        }
    } else {
        cut_after_last_slash(path);
        list->top = 0;
        if (strlen(path) + name_len + 1 >= kDirPathMax + 1) return;
        strcat(path, e->name);
        strcat(path, "/");
    }
    if (get_dir(ext, path, list) == 0) {
        if (list_redraw) list_redraw(ext);
        if (bar_redraw) bar_redraw();
    } else {
        *last_component(path) = 0;
    }
}
