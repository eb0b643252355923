// The state backups of the settings directory ("kivbak" to "kivbak4") and the image tool's
// exchange files ("KIV-0.CGX" ... "KIV-3.COL"). Argument 1 writes, 0 reads.
#pragma once

#include <string>

// kivbak: slots, target lists, address table, options, palette table and every bank.
// 0, or -1 when the file cannot be opened (read) or written (write). A file shorter than its
// layout, or one that is not a regular file, is not read at all (-1, nothing changed).
int file_bkrs(int write);
// Why the last read of kivbak refused a file that is there (not a regular file, unreadable,
// short), as a phrase for the start-up's report; empty when it was read or there is none.
const std::string& kivbak_refusal();
// Moves the refused kivbak, a regular file, to "kivbak.BAD" beside it (or, when that is taken by
// an earlier one, to the first free "kivbak.BAD.1", "kivbak.BAD.2", ...), so that the next write
// of kivbak does not replace the only copy. 0 with the new name in `kept`, or -1 when there is
// no such file or the move fails.
int kivbak_keep_refused(std::string* kept = nullptr);
// kivbak2: the first target program's parameters. Read: 0, or -1 when missing or short.
int zefdat_bkrs(int write);
// kivbak3: the user dot masks 13-15. Read: 0, or -1 when missing or short.
int paintpt_bkrs(int write);
// kivbak4: the second target program's parameters and the OBJ2 rotation centres.
int zef2dat_bkrs(int write);

// The start-up's reading of the four backups, in its order, over pools that hold their defaults:
// a refused kivbak is named on standard error and kept aside, and the settings and slots take
// their defaults; a refused kivbak2-4 leaves its values at theirs; then every value out of its
// range takes its default, with one line on standard error per file that held any.
void read_state_backups();

// Writes the four character and colour banks for the image tool: 0, -5 when a file cannot be
// created, -3 when a write fails (the image tool must not be started then).
int img_data_save();
// Reads them back and removes them: 0, or -1 when a file cannot be opened.
int img_data_load();
