// xwdprint's filter: one XWD page image in, the pr801 colour printer's command stream out, with
// the palette of the page and its pixel values sent unchanged.
#pragma once

#include <cstdio>

struct Pr801Settings {
    int Gm_tbl = 0;  // number sent with the FS v command
    int Cut = 1;     // 1: the page ends with the cut command, 0: with a newline
    int Xsize = 1;   // enlargement 1-9 across
    int Ysize = 1;   // and down
};

// The options of the command line, examined from the last to the first (the earlier wins).
Pr801Settings parameter(int argc, const char* const* argv);

// Reads the page from `in` and writes the stream to `out`; a read error or a header that cannot
// be trusted is reported on `err` and gives 1, a complete run 0.
int xwdprint_run(FILE* in, FILE* out, FILE* err, const Pr801Settings& settings);
