// The state backups of the settings directory ("kivbak" to "kivbak4") and the image tool's
// exchange files ("KIV-0.CGX" ... "KIV-3.COL"). Argument 1 writes, 0 reads.
#pragma once

#include <string>

// kivbak: slots, target lists, address table, options, palette table and every bank.
// 0, or -1 when the file cannot be opened (read) or written (write). A file shorter than its
// layout, or one that is not a regular file, is not read at all (-1, nothing changed). A write
// that fails names the file and the cause on standard error (so do the three below).
int file_bkrs(int write);
// kivbak2: the first target program's parameters. Read: 0, or -1 when missing or short.
int zefdat_bkrs(int write);
// kivbak3: the user dot masks 13-15. Read: 0, or -1 when missing or short.
int paintpt_bkrs(int write);
// kivbak4: the second target program's parameters and the OBJ2 rotation centres.
int zef2dat_bkrs(int write);

// Why the last read of backup `file` (0 kivbak ... 3 kivbak4) refused a file that is there (not
// a regular file, unreadable, short), as a phrase for the start-up's report; empty when it was
// read or there is none.
const std::string& backup_refusal(int file);
// Moves the refused backup, a damaged regular file, to "<name>.BAD" beside it (or, when that is
// taken by an earlier one, to the first free "<name>.BAD.1", "<name>.BAD.2", ...), so that the
// next write does not replace the only copy. 0 with the new name in `kept`, or -1 when there is
// no such file or the move fails.
int backup_keep_refused(int file, std::string* kept = nullptr);

// The start-up's reading of the four backups, in its order, over pools that hold their defaults:
// a refused backup is named on standard error in one line (kept aside when it is a damaged file;
// one that is no regular file is said to keep the backup from being saved until it is removed)
// and its values take their defaults; then every value out of its range takes its default, with
// one line on standard error per file that held any, naming each field and the value read.
void read_state_backups();

// Makes ready what writing the four backups needs: their paths (HOME read now) and buffers for
// their whole bytes, so that write_prepared_backups allocates nothing. A normal write of a
// backup prepares it again.
void prepare_state_backups();
// Writes the four backups through what prepare_state_backups made ready, allocating nothing and
// taking no lock: for a crash exit. Each one that fails is named on standard error, where that
// cannot block.
void write_prepared_backups();
// Names on standard error, with `why`, each backup that the last write_prepared_backups has not
// done, where that cannot block (async-signal-safe): for a crash exit cut short.
void name_unwritten_backups(const char* why);

// Writes the four character and colour banks for the image tool: 0, -5 when a file cannot be
// created, -3 when a write fails (the image tool must not be started then).
int img_data_save();
// Reads them back and removes them: 0, or -1 when a file cannot be opened.
int img_data_load();
