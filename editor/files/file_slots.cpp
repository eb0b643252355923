// The plain rules of the FILE sub-menu (see file_slots.hpp).
#include "editor/files/file_slots.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/replace_file.hpp"
#include "editor/files/data_files.hpp"
#include "editor/files/file_io.hpp"
#include "editor/files/files_state.hpp"
#include "editor/shell/shell_state.hpp"

namespace {

// Turns slot numbers, flag words and paths into the names, ranges and file operations the FILE
// dialog needs. The slot rules read and change file_para, where bit 0 is the letter case and bit
// 15 the .OBX form. The file commands take paths, report by return code, and in the directory
// commands shorten the caller's path in place once the system call has succeeded.
void cut_after_last_slash(char* path) {
    char* s = strrchr(path, '/');
    if (s)
        s[1] = 0;
    else
        path[0] = 0;
}

bool readable(const std::string& name) {
    FILE* f = fopen(name.c_str(), "rb");
    if (!f) return false;
    fclose(f);
    return true;
}

}  // namespace

const char* slot_ext(int slot) {
    if (slot < 0 || slot >= kFileSlots) return "";
    const unsigned flags = file_para[slot];
    if (flags & 0x8000) return extex[flags & 1];
    // extn holds seven upper-case entries, then seven lower-case ones: slot 13 with bit 0 set
    // gives 13 / 4 + 7 = 10.
    return extn[slot / 4 + ((flags & 1) ? 7 : 0)];
}

std::string slot_shown_name(const char* path) {
    // The length is bounded so that a path field without a terminator is read for at most 99
    // bytes.
    const std::string whole(path, strnlen(path, kSlotPath - 1));
    const size_t slash = whole.rfind('/');
    std::string name = slash == std::string::npos ? whole : whole.substr(slash + 1);
    if (name.size() > 30) name.resize(30);
    return name;
}

void file_obx_check() {
    for (int b = 0; b < kBanks; ++b) {
        bool obx = false;
        for (int o = 0; o < kObjObjects && !obx; ++o) {
            int used = 0;
            for (int p = 0; p < kObjParts; ++p) {
                const ObjPart* part = objchr[b * kObjObjects + o][p];
                if (part && (part->flags & 0x80)) ++used;
            }
            // One used part is enough from object 32 on, because the .OBJ layout stores objects 0
            // to 31 only. The first object that needs .OBX ends the scan of the bank.
            obx = (o >= 32 && used > 0) || used >= 64;
        }
        uint16_t& flags = file_para[12 + b];
        // Without the need, only the case bit survives, so an .OBX form chosen through
        // file_ext_press is dropped by the next check.
        flags = obx ? static_cast<uint16_t>(flags | 0x8000) : static_cast<uint16_t>(flags & 1);
    }
}

bool file_ext_press(int slot, int button) {
    if (slot < 0 || slot >= kFileSlots) return false;
    uint16_t& flags = file_para[slot];
    if (slot / 4 != 3) {
        flags ^= 1;
        return true;
    }
    if (button == 1)
        flags ^= 1;
    else if (button == 2 || button == 3)
        flags ^= 0x8000;
    else
        return false;
    return true;
}

int file_bank_bitmode(int slot) {
    if (slot < 0 || slot >= kFileSlots) return 255;
    const int bank = slot % 4;
    switch (slot / 4) {
    case 0: return cgbank[bank].bitmode;
    case 2: return scbank[bank].bitmode;
    case 5: return plbank[bank].bitmode;
    default: return 255;
    }
}

// Selection 19 gives slots 8 to 11, and selection 30 gives slot 6 alone. The outputs are left
// unset when the result is false.
bool file_sel_range(int sel, int* first, int* last) {
    if (sel == 16) {
        *first = 0;
        *last = kFileSlots - 1;
    } else if (sel >= 17 && sel <= 23) {
        *first = 4 * (sel - 17);
        *last = *first + 3;
    } else if (sel >= 24 && sel <= 51) {
        *first = *last = sel - 24;
    } else {
        return false;
    }
    return true;
}

int file_slot_missing(int slot) { return readable(slot_file_name(slot)) ? 0 : 1; }

int file_list_missing(const char* path) {
    return readable(std::string(path, strnlen(path, kSlotPath - 1)) + extfl) ? 0 : 1;
}

bool file_path_key(char* path, char key) {
    static const char shortcut_keys[] = "^,<>";
    const size_t len = strlen(path);
    // Key 0 must be refused before the strchr below, which would otherwise match the terminator of
    // shortcut_keys.
    if (len >= static_cast<size_t>(kFilePathMax) || key == 0) return false;
    if (const char* k = strchr(shortcut_keys, key)) {
        if (len + 5 > static_cast<size_t>(kFilePathMax)) return false;
        char name[6] = "KIV-0";
        // The digit is the key's position: '<' is at index 2 and appends "KIV-2".
        name[4] = static_cast<char>('0' + (k - shortcut_keys));
        strcat(path, name);
        return true;
    }
    path[len] = key;
    path[len + 1] = 0;
    return true;
}

namespace {

// Three renames through a name made unique beside `a`; a failing step undoes the ones before,
// so that neither file is left under the temporary name.
int swap_through_temporary(const std::string& a, const std::string& b) {
    std::string t = a + ".XXXXXX";
    // mkstemp creates the file and so reserves the name; the first rename then replaces this empty
    // placeholder.
    const int fd = mkstemp(t.data());
    if (fd < 0) return -1;
    close(fd);
    if (rename(a.c_str(), t.c_str()) != 0) {
        unlink(t.c_str());
        return -1;
    }
    if (rename(b.c_str(), a.c_str()) != 0) {
        rename(t.c_str(), a.c_str());
        return -1;
    }
    if (rename(t.c_str(), b.c_str()) != 0) {
        // The order matters: `a` now names b's file, which must go back before the saved file
        // returns to `a`, since rename replaces an existing target.
        rename(a.c_str(), b.c_str());
        rename(t.c_str(), a.c_str());
        return -1;
    }
    return 0;
}

}  // namespace

int swap_file_names(const std::string& a, const std::string& b, bool exchange) {
    if (exchange) {
        if (renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0) return 0;
        // Only a file system without the exchange goes the long way; any other error stands.
        if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return -1;
    }
    return swap_through_temporary(a, b);
}

int file_resume(const char* path) {
    // A name that is a symbolic link is resumed at its target, beside which SAVE keeps the .BAK.
    std::string p = path, target;
    if (replace_target(p, target)) p = target;
    const std::string bak = p + ".BAK";
    if (!readable(bak)) return -2;
    // The names are exchanged and nothing is deleted, so a second call brings the later state
    // back.
    return swap_file_names(p, bak, true);
}

int file_make_dir(char* path) {
    if (path[0] == 0 || mkdir(path, 0777) != 0) return -1;
    cut_after_last_slash(path);
    return 0;
}

int file_remove_dir(char* path) {
    size_t len = strlen(path);
    // Left in place, a final slash would be the one the cut finds: "x/y/" would stay whole, while
    // "x/y" becomes "x/". The slash stays dropped even when rmdir fails.
    if (len > 0 && path[len - 1] == '/') path[len - 1] = 0;
    if (path[0] == 0 || rmdir(path) != 0) return -1;
    cut_after_last_slash(path);
    return 0;
}

int file_remove(const std::string& name) { return remove(name.c_str()) == 0 ? 0 : -1; }

int file_delete_slot(int slot) {
    if (slot_without_name(slot)) return kNoName;
    return file_remove(slot_file_name(slot)) == 0 ? 0 : 1;
}
