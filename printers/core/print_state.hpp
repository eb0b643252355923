// Process-wide state of a printer program: the job's arguments and data as read from the job
// file and the page's fixed colour cells (the X side is in print_xstate.hpp). One job per process.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

constexpr int kPrStSize = 660;        // the print parameter block
constexpr int kJobColours = 256;      // colours of 6 bytes
constexpr int kJobChars = 1024;       // characters of 64 bytes
constexpr int kJobScreenCells = 4096;
constexpr int kJobObjects = 64;
constexpr int kJobObjParts = 128;     // parts of 10 bytes per object
constexpr int kJobSequences = 16;
constexpr int kJobSeqSteps = 64;      // steps of 2 bytes per sequence
constexpr int kJobPanelCells = 16384;
constexpr int kJobMapCells = 4096;
constexpr int kPageWidth = 1280;      // every page is this many pixels wide

extern std::string filename;                                 // the job file name (first argument)
extern std::string printername;                              // the printer name (second argument)
extern FILE* fp;                                             // the job file while it is read
extern int fd;                                               // the page image being written, -1 when closed
extern uint8_t pr_st[kPrStSize];                             // print parameter block as in the file
extern uint8_t coldt[kJobColours][6];                        // r, g, b (0-31), spare, 16-bit colour word
extern uint8_t CHAR[kJobChars][64];                          // characters, one byte a pixel
extern uint8_t SCHR[kJobScreenCells][6];                     // screen cells
extern uint8_t obj[kJobObjects][kJobObjParts][10];           // OBJ objects
extern uint8_t seq[kJobSequences][kJobSeqSteps * 2];         // OBJ sequences
extern uint8_t PCHR[kJobPanelCells][6];                      // panel-sheet cells
extern uint8_t MPNL[kJobMapCells][6];                        // map cells

// The page's fixed colour cells (pixel values); the 8-bit colour table moves them.
extern unsigned long fore, back, col_r, col_g, col_b, col_c, col_m, col_y;
