// The interactive converter's file window without its windows: format recognition, the
// directory list and its selection, loading a picture into a bank, saving the result files
// under a typed name; and the panes' zoom, scrolling and scroll-bar figures, the region
// frame's moves and the text entries' keys.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// One directory entry of the list.
struct FileEntry {
    std::string name;
    uint32_t mode;  // st_mode: 0x4000 directory, 0x8000 regular file
    int mark;       // non-zero when selected
};

extern std::vector<FileEntry> files;  // the current directory, sorted by name bytes
extern int allfile;                   // entries in `files`
extern int ftop;                      // first entry shown
extern int fsel;                      // selected entry, -1 none
extern int fmax_rows;                 // rows shown (not `fmax`: the C library owns that name)
extern int flen;                      // characters a row
extern int fflg;                      // 0 load, 5 save
extern char cdir[64];                 // current directory
extern char ftpfile[64];              // name of the last loaded file
extern char strings[41];              // text of the active entry
extern int iptr;                      // characters typed into it
extern int colour_title_off;          // the colour menu's title is disabled
extern int optim_title_off;           // the optimisation menu's title is disabled

extern int magnif[2];                 // pixels per image pixel of each pane (1, 2, 4, 8)
extern int xtop[2], ytop[2];          // image pixel at each pane's top-left corner
extern int win_sx, win_sy;            // main window's size
extern int win_fx, win_fy;            // file window's size
extern int bar_pos[4], bar_len[4];    // thumbs: source vertical, horizontal, result vertical, horizontal

// Questions the file side asks: yes/no (1 No, 2 OK) with the overwritten target for message 8,
// and the one-button message, with the file that could not be written for message 15 (null for
// the others). Null ones answer OK and show nothing.
struct FileHooks {
    int (*selyesno)(int message, const char* target) = nullptr;
    void (*dsperror)(int message, const char* target) = nullptr;
};
extern FileHooks file_hooks;

// Format code of an open file, left at its start: 0 SGI, 1 PIC, 2 MAG, 3 PPM, 4 TIFF,
// 5/6/7 character file of 2/4/8 bits, -1 none of them.
int getfileformat(FILE* f);
// Reads "." into `files`; an unreadable directory ends the program.
void fileget();
// The directory, the list and the rows' figures for the file window's size.
void makefilewindow();
// Opens the file window's model in mode 0 (load) or 5 (save).
void filesini(int mode);
// Press on list row `row` (0 = first shown): the entry to load, or -1.
int markfile(int row);
void page_up();
void page_down();
// Thumb of the file list's bar: track, position, length.
void printfbar(int& pos, int& len);
// Loads entry `index` into `bank`; the format code or -1.
int fileload(int index, int bank);
// Saves the last result under `strings`; returns the number of files written. A file that cannot
// be written stops the save with message 15 and leaves the result unsaved.
int filesave();
// Copies one result file (kind 0 CGX, 1 SCR, 2 COL, 3 asm): 1 written, 0 declined, -1 failed.
int filesavesys(const std::string& name, int kind);

// The count typed into an entry of `n` characters: 2-255, else -1.
int checkstr(const char* s, int n);
// One key into the active entry (`limit` characters): 1 for Return, else 0.
int entry_key(unsigned long keysym, const char* text, int limit);

// Pane figures: thumbs of bar b (printdbar), the zoom buttons, arrows and the image-area zoom.
void printdbar(int b);
int changemagnif(int p, int button);
// Arrow of pane p: 0 up, 1 down, 2 left, 3 right; true when the origin moved.
bool scroll_pane(int p, int dir);
// Zoom of the pane under (x, y) of the main window with button 2 or 3 (keeping the pointed
// pixel); true when it changed.
bool zoom_at(int x, int y, int button);
// The region frame moved by (dx, dy), held within the picture.
void region_move(int dx, int dy);
