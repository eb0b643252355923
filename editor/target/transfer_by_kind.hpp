// The senders by kind: a bank name is converted in memory and framed to the board at the fields
// of its address-table line; any other name is a file sent with the transfer command.
#pragma once

#include <string>
#include <vector>

// Senders of the transfer-list kinds: (name, address-table line, attribute, extra).
using TransferSender = int (*)(const char* name, int line, int attr, int extra);

int tensou_cgx(const char* name, int line, int attr, int extra);
int tensou_obj(const char* name, int line, int attr, int extra);
int tensou_col(const char* name, int line, int attr, int extra);
int tensou_scr(const char* name, int line, int attr, int extra);
int tensou_dat(const char* name, int line, int attr, int extra);
int tensou_dat2(const char* name, int line, int attr, int extra);
int tensou_md7(const char* name, int line, int attr, int extra);
int tensou_map(const char* name, int line, int attr, int extra);
int tensou_pnl(const char* name, int line, int attr, int extra);

// The list transmission's senders by kind; tl_main2's first five.
extern const TransferSender kListSenders[8];
extern const TransferSender kTlMain2Senders[5];

// The fields of address-table line `line` (0-512) as numbers or appended as command words;
// -2 for a line out of range or lacking a field.
int get_trans_fields(int line, long* r, long* w, long* s);
int add_trans_fields(std::vector<std::string>& words, int line);
