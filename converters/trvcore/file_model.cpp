// The file window's list, loading and saving, and the panes' figures, as plain code the
// window side calls.
#include "converters/trvcore/file_model.hpp"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "common/replace_file.hpp"
#include "converters/imageio/image_readers.hpp"
#include "converters/quant/quant.hpp"
#include "converters/trvcore/conversions.hpp"

// allfile is files.size() as of the last fileget, and ftop and fsel are indexes into this vector.
// A reread rebuilds every entry with mark 0, so filesini and markfile set fsel to -1 before they
// ask for one.
std::vector<FileEntry> files;
int allfile = 0;
int ftop = 0;
int fsel = -1;
int fmax_rows = 10;
int flen = 15;
int fflg = 0;
char cdir[64];
char ftpfile[64];
char strings[41];
int iptr = 0;
int colour_title_off = 1;
int optim_title_off = 1;
int magnif[2] = {2, 2};
int xtop[2] = {0, 0}, ytop[2] = {0, 0};
int win_sx = 1200, win_sy = 816;
int win_fx = 256, win_fy = 256;
int bar_pos[4], bar_len[4];
FileHooks file_hooks;

namespace {

constexpr int kFileWritten = 14;   // "ファイル書き込み正常終了"
constexpr int kWriteFailed = 15;   // the file name, "ファイル書き込み異常終了"
constexpr int kOverwrite = 8;      // " がすでに存在します。" / "上書きですか？"
// filesave picks files by index into this table, so the order must match its kind numbers.
const char* const kSaveExt[4] = {".CGX", ".SCR", ".COL", ".asm"};

// A short read counts as no match. The file goes back to its start either way, so the next probe
// or the reader begins at byte 0. The buffer limits n to 8.
bool bytes_at(FILE* f, long offset, const char* want, size_t n) {
    char got[8] = {};
    bool same = std::fseek(f, offset, SEEK_SET) == 0 && std::fread(got, 1, n, f) == n && std::memcmp(got, want, n) == 0;
    std::fseek(f, 0, SEEK_SET);
    return same;
}

// `strings` as the name entry holds it: `text`, at most 16 characters, padded with blanks.
void set_name_entry(const char* text) {
    iptr = static_cast<int>(std::min<size_t>(std::strlen(text), 16));
    // Seventeen blanks are one more than the longest text, so the cell at iptr is a blank even
    // after 16 characters.
    std::memset(strings, ' ', 17);
    std::memcpy(strings, text, static_cast<size_t>(iptr));
    strings[17] = '\0';
}

// Whole contents of a file; false when it cannot be read.
bool slurp(const std::string& path, std::vector<char>& out) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + n);
    // fread returns 0 both at the end and on an error; only ferror tells a whole file from a
    // broken-off one.
    const bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

}  // namespace

// Each test checks `got` first, so a file shorter than a signature cannot match on the zero bytes
// of `head`.
int getfileformat(FILE* f) {
    unsigned char head[6] = {};
    const size_t got = std::fread(head, 1, 6, f);
    std::fseek(f, 0, SEEK_SET);
    if (got >= 2 && head[0] == 0x01 && head[1] == 0xDA) return 0;
    if (got >= 3 && std::memcmp(head, "PIC", 3) == 0) return 1;
    if (got >= 6 && std::memcmp(head, "MAKI02", 6) == 0) return 2;
    if (got >= 3 && head[0] == 'P' && head[1] == '6' && head[2] == 0x0A) return 3;
    if (got >= 2 && (std::memcmp(head, "II", 2) == 0 || std::memcmp(head, "MM", 2) == 0)) return 4;
    // The info block follows 1024 characters of 16, 32 or 64 bytes, and this text starts 8 bytes
    // into it, as addpara writes it: 1024 * 16 + 8 = 16392. The index of the match gives format 5,
    // 6 or 7.
    const long at[3] = {16392, 32776, 65544};
    for (int m = 0; m < 3; ++m)
        if (bytes_at(f, at[m], "T-RQ-KIV", 8)) return 5 + m;
    return -1;
}

void fileget() {
    DIR* d = opendir(".");
    if (!d) {
        std::fputs("current directry get error.\n", stdout);
        std::fflush(stdout);
        std::exit(1);
    }
    files.clear();
    while (dirent* e = readdir(d)) {
        // stat follows links, so a link to a directory is listed as a directory, while a dangling
        // link fails here and is left out.
        struct stat st;
        if (stat(e->d_name, &st) != 0) {
            std::printf("file status error.[%s]\n", e->d_name);
            continue;
        }
        files.push_back(FileEntry{e->d_name, static_cast<uint32_t>(st.st_mode), 0});
    }
    closedir(d);
    // readdir gives no fixed order. Byte order puts capitals before small letters; ".." stays in
    // the list and is the way up for markfile.
    std::sort(files.begin(), files.end(), [](const FileEntry& a, const FileEntry& b) {
        return std::strcmp(a.name.c_str(), b.name.c_str()) < 0;
    });
    allfile = static_cast<int>(files.size());
}

void makefilewindow() {
    // The directory as "pwd" prints it, without running a command for it.
    char here[4096];
    if (!getcwd(here, sizeof here)) here[0] = '\0';
    // Its first 63 characters, as the line read from "pwd" is cut.
    const size_t n = strnlen(here, sizeof cdir - 1);
    std::memcpy(cdir, here, n);
    cdir[n] = '\0';
    fileget();
    // The default 256 x 256 window gives (256 - 96) / 16 = 10 rows and (256 - 136) / 8 = 15
    // characters a row.
    fmax_rows = std::min(55, (win_fy - 96) / 16);
    flen = (win_fx - 136) / 8;
    // After the list shrinks or the window grows, the view is pulled back so that the last page is
    // full; a list shorter than the window starts at 0.
    if (ftop + fmax_rows > allfile) ftop = std::max(0, allfile - fmax_rows);
}

// The name entry starts with the last loaded file's name. ftop and fsel are reset before
// makefilewindow, which rereads the list and clamps ftop.
void filesini(int mode) {
    set_name_entry(ftpfile);
    cfile[0] = '\0';
    fflg = mode;
    newcolors = 0;
    ftop = 0;
    fsel = -1;
    makefilewindow();
}

// The first press on a row selects it, and a second press on the same row acts on it: a directory
// is entered and listed, anything else is returned as the index for fileload.
int markfile(int row) {
    if (row < 0 || row >= fmax_rows) return -1;
    const int entry = ftop + row;
    if (entry >= allfile) return -1;
    if (entry == fsel) {
        if ((files[entry].mode & S_IFMT) == S_IFDIR) {
            // When chdir fails, the list and the selection stay as they were.
            if (chdir(files[entry].name.c_str()) == 0) {
                ftop = 0;
                fsel = -1;
                makefilewindow();
            }
            return -1;
        }
        return entry;
    }
    // The old mark goes before the new one is set, which keeps at most one entry marked; fileload
    // refuses an unmarked one.
    if (fsel >= 0 && fsel < allfile) files[fsel].mark = 0;
    files[entry].mark = 1;
    fsel = entry;
    std::snprintf(cfile, sizeof cfile, "%s", files[entry].name.c_str());
    if (fflg == 5) set_name_entry(cfile);
    return -1;
}

void page_up() { ftop = std::max(0, ftop - (fmax_rows - 1)); }
// A page is one row less than the window, so one row stays in view. With 10 rows and 25 entries
// the tops are 0, 9 and then 15, the last full page.
void page_down() { ftop = std::max(0, std::min(ftop + fmax_rows - 1, allfile - fmax_rows)); }

void printfbar(int& pos, int& len) {
    const int t = win_fy - 120;
    // With win_fy 256 the track is 136: 10 rows of 40 entries give a length of 34, and ftop 20 a
    // position of 68. A list that fits fills the track, and an empty one never reaches a division.
    len = fmax_rows < allfile ? t * fmax_rows / allfile : t;
    pos = allfile > 0 ? ftop * t / allfile : 0;
}

int fileload(int index, int bank) {
    if (index < 0 || index >= allfile || !files[index].mark || (files[index].mode & S_IFMT) != S_IFREG) return -1;
    std::snprintf(cfile, sizeof cfile, "%s", files[index].name.c_str());
    FILE* f = std::fopen(cfile, "rb");
    if (!f) {
        std::printf("FILE READ ERROR![%s]\n", cfile);
        std::fflush(stdout);
        std::exit(1);
    }
    const int format = getfileformat(f);
    if (format >= 0) {
        // The bank is cleared only once the format is known, so an unrecognised file leaves the
        // bank's picture in place.
        clear_bank(bank);
        inf &= ~0x80;
        slf = 0;
        if (bank == 0) inf |= 3;
        const size_t n = std::min(std::strlen(cfile), sizeof ftpfile - 1);
        std::memcpy(ftpfile, cfile, n);
        ftpfile[n] = '\0';
        fileformat = format;
        colour_title_off = optim_title_off = 0;
        switch (format) {
        case 0: readsgi(f, bank); break;
        case 1: readpic(f, bank); break;
        case 2: readmag(f, bank); break;
        case 3: readppm(f, bank); break;
        case 4: readtif(f, bank); break;
        default: readcgx(f, format - 5, bank); break;
        }
        // xwide and ywide are shared by both banks and change with later work, so the size is kept
        // per bank here.
        xdx[bank] = xwide;
        ydy[bank] = ywide;
        // Picture formats leave the colour menu open and disable the optimisation menu; character
        // files do the reverse.
        if (format <= 4)
            optim_title_off = 1;
        else
            colour_title_off = 1;
    }
    std::fclose(f);
    // The picture's colour count, without the key-colour mask.
    xtop[0] = ytop[0] = 0;
    const int w = xwide, h = ywide;
    // makemask writes xwide * ywide pixels through msx and mask, so both buffers have that size;
    // the extra bytes keep them non-empty for a picture of size 0.
    std::vector<unsigned char> image(static_cast<size_t>(w) * h * 3 + 3), plane(static_cast<size_t>(w) * h + 1);
    unsigned char *saved_msx = msx, *saved_mask = mask;
    const int saved_flag = maskflag;
    msx = image.data();
    mask = plane.data();
    maskflag = 0;
    makemask();
    colors = makehist();
    freehist();
    // msx and mask point into local vectors until here and must be put back before those are freed
    // on return.
    maskflag = saved_flag;
    msx = saved_msx;
    mask = saved_mask;
    return format;
}

int filesavesys(const std::string& name, int kind) {
    const std::string target = name + kSaveExt[kind];
    // Without a hook the target is replaced unasked. The answer 1 (No) returns before the result
    // file is read.
    if (access(target.c_str(), R_OK) == 0 && file_hooks.selyesno &&
        file_hooks.selyesno(kOverwrite, target.c_str()) == 1)
        return 0;
    std::vector<char> data;
    // The result is read completely before the target is touched, so a failed read leaves an
    // existing target as it was.
    if (!slurp(result_path(kSaveExt[kind]), data) || !replace_file(target, data.data(), data.size())) return -1;
    hsave = 1;
    return 1;
}

int filesave() {
    std::string name(strings);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    if (name.empty()) return 0;
    std::vector<int> kinds;
    // henkan names the kind of the last result: condobj sets 4, which has a listing instead of
    // colour and screen files. Any other value leaves the list empty and nothing is saved.
    if (henkan >= 1 && henkan <= 3) kinds = {0, 1, 2};
    if (henkan == 4) kinds = {0, 3};
    if (henkan == 5) kinds = {0, 1};
    // filesavesys sets hsave after each file, so the earlier value is needed to undo that when a
    // later file fails.
    const int saved_before = hsave;
    int written = 0;
    for (int k : kinds) {
        const int r = filesavesys(name, k);
        if (r < 0) {
            // The result is not whole under that name: it stays unsaved, and the user is told
            // which file could not be written; the files after it are not tried.
            hsave = saved_before;
            if (file_hooks.dsperror) file_hooks.dsperror(kWriteFailed, (name + kSaveExt[k]).c_str());
            return written;
        }
        if (r == 1) ++written;
    }
    if (written && file_hooks.dsperror) file_hooks.dsperror(kFileWritten, nullptr);
    return written;
}

int checkstr(const char* s, int n) {
    if (n <= 0) return -1;
    int v = 0;
    for (int i = 0; i < n; ++i) {
        if (s[i] < '0' || s[i] > '9') return -1;
        // Capping at 1000 on each step keeps a long run of digits from overflowing and still fails
        // the range test below. "016" gives 16; "1", "256" and any text with a blank give -1.
        v = std::min(v * 10 + (s[i] - '0'), 1000);
    }
    return v > 1 && v < 256 ? v : -1;
}

int entry_key(unsigned long keysym, const char* text, int limit) {
    if (keysym == 0xFF08) {  // BackSpace
        if (iptr > 0) strings[--iptr] = ' ';
        return 0;
    }
    if (keysym == 0xFF0D) return 1;  // Return
    // Shift, cursor and function keys are dropped even if text comes with them.
    if (keysym == 0xFFE1 || keysym == 0xFFE2 || (keysym >= 0xFF50 && keysym <= 0xFF5F) ||
        (keysym >= 0xFFBE && keysym <= 0xFFE0))
        return 0;
    if (!text || std::strlen(text) != 1) return 0;
    const unsigned char c = static_cast<unsigned char>(text[0]);
    // A blank is not accepted, since blanks are the padding that filesave strips. The caller's
    // limit must stay within `strings`.
    if (c >= 0x21 && c <= 0x7E && iptr < limit) strings[iptr++] = static_cast<char>(c);
    return 0;
}

// b / 2 is the pane and b % 2 the axis. With win_sy 816 the track is 720; at magnification 2, 384
// lines are shown, so a picture 512 high gives a length of 540, and origin 64 a position of 90.
void printdbar(int b) {
    const int p = b / 2, m = magnif[p];
    int t, origin, size, shown;
    if (b % 2 == 0) {
        t = win_sy - 96;
        origin = ytop[p];
        size = ydy[p];
        shown = (win_sy - 48) / m;
    } else {
        t = win_sx / 2 - 72;
        origin = xtop[p];
        size = xdx[p];
        shown = (win_sx / 2 - 24) / m;
    }
    if (size <= 0) {  // no picture: the thumb fills the track
        bar_pos[b] = 0;
        bar_len[b] = t;
        return;
    }
    bar_pos[b] = t * origin / size;
    bar_len[b] = std::min(t, t * shown / size);
}

int changemagnif(int p, int button) {
    int& m = magnif[p];
    if (button == 2) {
        if (m < 8) {
            const int old_x = xtop[p], old_y = ytop[p];
            m *= 2;
            if (m == 2) xtop[p] = ytop[p] = 0;
            if (m == 4) xtop[p] = ytop[p] = 64;
            // Twice the scale shows half the span, so the origin moves by a quarter of it: 64 to
            // 191 becomes 96 to 159, with the same centre.
            if (m == 8) xtop[p] = old_x + 32, ytop[p] = old_y + 32;
        }
    } else if (button == 3) {
        if (m > 1) {
            m /= 2;
            if (m <= 2) {
                xtop[p] = ytop[p] = 0;
            } else {
                // Used only for the step from 8 to 4. For size 256, origin 96 goes back to 64,
                // while origin 180 would run past the edge and becomes 256 - 128 = 128.
                auto back = [](int origin, int size) {
                    const int v = size < origin + 96 ? size - 128 : origin - 32;
                    return std::max(0, v);
                };
                xtop[p] = back(xtop[p], xdx[p]);
                ytop[p] = back(ytop[p], ydy[p]);
            }
        }
    } else {
        return 1;
    }
    printdbar(2 * p);
    printdbar(2 * p + 1);
    return 0;
}

bool scroll_pane(int p, int dir) {
    const int m = magnif[p];
    int& v = dir < 2 ? ytop[p] : xtop[p];
    const int before = v;
    // The last origin that still fills the view; it is negative when the picture is smaller than
    // the view, which the max below turns into 0.
    const int last = dir < 2 ? ydy[p] - (win_sy - 48) / m : xdx[p] - (win_sx / 2 - 24) / m;
    if (dir % 2 == 0) {
        if (v > 0) v = std::max(0, v - 16);
    } else if (v != last) {
        v = std::max(0, std::min(v + 16, last));
    }
    return v != before;
}

bool zoom_at(int x, int y, int button) {
    if (y < 24 || y > win_sy - 25 || (button != 2 && button != 3)) return false;
    const int half = win_sx / 2;
    const int p = x < half ? 0 : 1;
    int& m = magnif[p];
    // Distance of the pointer from the pane's corner in picture pixels, taken at the old scale, so
    // it must come before m changes.
    const int dx = (x - (p ? half : 0)) / m, dy = (y - 24) / m;
    if (button == 2) {
        if (m == 8) return false;
        m *= 2;
        // From origin 0 at scale 2, a pointer 200 screen pixels in has dx 100. The origin becomes
        // 50, and at scale 4 the same spot is 50 + 50 = 100 again.
        xtop[p] = xtop[p] + dx - dx / 2;
        ytop[p] = ytop[p] + dy - dy / 2;
    } else {
        if (m == 1) return false;
        m /= 2;
        xtop[p] -= dx;
        ytop[p] -= dy;
    }
    // The limits use the new scale. Near an edge they win over keeping the pointed pixel in place.
    xtop[p] = std::max(0, std::min(xtop[p], xdx[p] - (half - 24) / m));
    ytop[p] = std::max(0, std::min(ytop[p], ydy[p] - (win_sy - 48) / m));
    printdbar(2 * p);
    printdbar(2 * p + 1);
    return true;
}

void region_move(int dx, int dy) {
    slox = slx;
    sloy = sly;
    // A picture 320 wide allows 0 to 64. The inner max gives one narrower than 256 the single
    // position 0.
    slx = std::max(0, std::min(slx + dx, std::max(0, xdx[0] - 256)));
    sly = std::max(0, std::min(sly + dy, std::max(0, ydy[0] - 256)));
    // Any non-zero slf makes makemask cut its area at slx, sly instead of the picture's corner.
    slf |= 2;
}
