// The target program list, the address table and the transfer list read into the editor's
// state, with the messages the ZEFLIST dialog shows for a missing or malformed file.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "editor/shell/settings_dir.hpp"
#include "editor/shell/shell_state.hpp"
#include "editor/target/list_text.hpp"
#include "editor/target/target_state.hpp"

// Reads the program, address and transfer lists and copies their text into fixed-size, zero-filled
// character records shared through globals. The readers for the address table and the transfer
// list build their paths from prg_dat and lst_dat, so those must be set first, normally by
// set_program_paths. read_lstfile then replaces the program record with the one named in the list,
// so an address table read after it belongs to that program. Messages go out through
// target_message_hook.
char pglist[kProgramNames][51];
void (*target_message_hook)(const char* path, const char* message, void (*redraw)()) = nullptr;

namespace {

// "ファイルがありません！！" and "ファイルの書式が違います！！" in Shift-JIS.
const char kNoFileMessage[] =
    "\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xaa\x82\xa0\x82\xe8\x82\xdc\x82\xb9\x82\xf1\x81\x49\x81\x49";
const char kFormatMessage[] =
    "\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xcc\x8f\x91\x8e\xae\x82\xaa\x88\xe1\x82\xa2\x82\xdc\x82\xb7"
    "\x81\x49\x81\x49";

void show(const std::string& path, const char* message, void (*redraw)())
{
    if (target_message_hook) target_message_hook(path.c_str(), message, redraw);
}

// strnlen stops at cap, so a field filled to its last byte without a terminator is not read beyond
// its end.
std::string record_text(const char* rec, size_t cap) { return std::string(rec, strnlen(rec, cap)); }

// Keeps at most cap - 1 bytes and zeroes the rest, so the record ends in a zero and holds no
// remains of a longer text. Longer input is cut silently: a 51-byte record keeps 50 characters.
// cap must be at least 1.
void set_record(char* rec, size_t cap, const std::string& text)
{
    std::memset(rec, 0, cap);
    std::memcpy(rec, text.data(), std::min(text.size(), cap - 1));
}

}  // namespace

const char* target_program_name()
{
    // The result lives in this one buffer and the next call overwrites it. The extra byte leaves
    // room for a terminator when the name field uses all its 100 bytes.
    static char name[sizeof prg_dat.name + 1];
    std::string path = record_text(prg_dat.name, sizeof prg_dat.name);
    size_t slash = path.rfind('/');
    // With KIVPROG unset the path is the bare name, which names the program as well.
    set_record(name, sizeof name, slash == std::string::npos ? path : path.substr(slash + 1));
    return name;
}

void read_pglist()
{
    std::memset(pglist, 0, sizeof pglist);
    std::string path = settings_path("KIV_pglist.dat");
    std::vector<std::string> lines;
    if (read_lines(path, lines) != 0) {
        // A missing list is no error: the first button gets this default name and no message
        // appears.
        set_record(pglist[0], sizeof pglist[0], "zef_main");
        return;
    }
    bool refused = false;
    std::vector<std::string> names = parse_pglist(lines, &refused);
    for (size_t i = 0; i < names.size() && i < kProgramNames; ++i)
        set_record(pglist[i], sizeof pglist[i], names[i]);
    if (refused) show(path, kFormatMessage, nullptr);
}

int read_addtbl(void (*redraw)())
{
    std::string path = record_text(prg_dat.name, sizeof prg_dat.name) + ".ADD";
    std::vector<std::string> lines, table;
    if (read_lines(path, lines) != 0) {
        show(path, kNoFileMessage, redraw);
        return -1;
    }
    int rc = parse_addtbl(lines, table);
    // Rows are stored before rc is looked at, so after a format error addtbl already holds the
    // rows the parser handed back. Rows beyond table.size() keep their earlier text.
    for (size_t i = 0; i < table.size(); ++i) set_record(addtbl[i], sizeof addtbl[i], table[i]);
    if (rc != 0) {
        show(path, kFormatMessage, redraw);
        return -1;
    }
    return 0;
}

int read_lstfile(void (*redraw)())
{
    std::string path = record_text(lst_dat.name, sizeof lst_dat.name) + (lst_dat.ext == 1 ? ".lst" : ".LST");
    std::vector<std::string> lines;
    if (read_lines(path, lines) != 0) {
        show(path, kNoFileMessage, redraw);
        return -1;
    }
    TransferListText t;
    int rc = parse_lstfile(lines, t);
    if (rc == 0 && (t.lst_ext > 1 || t.prg_ext > 1)) rc = -2;  // extension selectors are 0 or 1
    if (rc == -2) show(path, kFormatMessage, redraw);
    // Nothing shared has changed up to here, so a failed read leaves the old selection and lists
    // whole. Codes other than -2 return without a message.
    if (rc != 0) return -1;

    lst_dat.flag = static_cast<uint8_t>(t.lst_flag);
    lst_dat.ext = static_cast<uint8_t>(t.lst_ext);
    set_record(prg_dat.name, sizeof prg_dat.name, t.prg_path);
    prg_dat.flag = static_cast<uint8_t>(t.prg_flag);
    prg_dat.ext = static_cast<uint8_t>(t.prg_ext);
    for (int k = 0; k < kTransferLists; ++k) {
        top_marks[k] = static_cast<uint8_t>(t.top_marks[k]);
        int p = 0;
        // Existing nodes are filled in place and none are added: a chain shorter than
        // kTransferLines takes just the first entries, and a null head skips the kind.
        for (TransferListEntry* e = fdat_top[k]; e && p < kTransferLines; e = e->next, ++p) {
            set_record(e->name, sizeof e->name, t.entries[k][p].name);
            e->mark = static_cast<uint8_t>(t.entries[k][p].mark);
            e->attribute = static_cast<uint8_t>(t.entries[k][p].attr);
        }
    }
    return 0;
}

int set_program_paths(const char* name)
{
    const char* dir = std::getenv("KIVPROG");
    std::string prg = (dir && *dir ? std::string(dir) + "/" : std::string()) + name;
    std::string lst = settings_path((std::string("KIV.") + name).c_str());
    // The >= leaves room for the terminator: 99 characters fit the 100-byte name, 100 do not. Both
    // paths are checked before either record is written, so program and list change together.
    if (prg.size() >= sizeof prg_dat.name || lst.size() >= sizeof lst_dat.name) {
        show(prg.size() >= sizeof prg_dat.name ? prg : lst, kFormatMessage, nullptr);
        return -1;
    }
    set_record(prg_dat.name, sizeof prg_dat.name, prg);
    prg_dat.ext = 0;
    prg_dat.flag = 1;
    set_record(lst_dat.name, sizeof lst_dat.name, lst);
    lst_dat.ext = 0;
    return 0;
}
