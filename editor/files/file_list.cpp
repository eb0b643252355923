// The file list (.FLS): the FILE sub-menu's slot paths, flag words and marks.
#include <algorithm>
#include <cstring>

#include "editor/files/data_files.hpp"
#include "editor/files/file_io.hpp"
#include "editor/files/files_state.hpp"

// Saves and restores the slot tables as one image: 28 paths of 100 bytes from 0, 28 big-endian
// flag words from 2800 and 28 mark bytes from 2856. flist_rdwr appends the extension to the path
// in flist and picks the direction; fls_write and fls_read run their bodies through guarded.
// Reading fills the global tables part by part, so a short file can replace the paths and still
// return kReadEmpty.
static int fls_write_body(const char* name) {
    if (no_file_name(name)) return kNoName;
    std::vector<uint8_t> out(kFlsSize, 0);
    std::memcpy(out.data(), fname_tbl, sizeof fname_tbl);
    for (int s = 0; s < kFileSlots; ++s) put16be(&out[2800 + 2 * s], file_para[s]);
    std::memcpy(&out[2856], mark_flags, kFileSlots);
    return safe_write(name, out, true);
}

static int fls_read_body(const char* name) {
    if (no_file_name(name)) return kNoName;
    std::vector<uint8_t> in;
    long got = read_file(name, in, kFlsSize);
    if (got < 0) return kNoName;
    // Each of the three parts must deliver one element; what was read before stays.
    int names = static_cast<int>(std::min<long>(got / kSlotPath, kFileSlots));
    if (names < 1) return kReadEmpty;
    for (int s = 0; s < names; ++s) copy_field(fname_tbl[s], &in[static_cast<size_t>(s) * kSlotPath], kSlotPath);
    // Counts whole flag words only: a file of 2803 bytes has 3 bytes here and yields one flag
    // word, then stops at the marks with kReadEmpty.
    long flag_bytes = got - 2800;
    int flags = flag_bytes > 0 ? static_cast<int>(std::min<long>(flag_bytes / 2, kFileSlots)) : 0;
    if (flags < 1) return kReadEmpty;
    for (int s = 0; s < flags; ++s) file_para[s] = static_cast<uint16_t>(get16be(&in[2800 + 2 * s]));
    long mark_bytes = got - 2856;
    int marks = mark_bytes > 0 ? static_cast<int>(std::min<long>(mark_bytes, kFileSlots)) : 0;
    if (marks < 1) return kReadEmpty;
    std::memcpy(mark_flags, &in[2856], static_cast<size_t>(marks));
    return kFileOk;
}

int fls_write(const char* name) {
    return guarded([&] { return fls_write_body(name); });
}

int fls_read(const char* name) {
    return guarded([&] { return fls_read_body(name); });
}

int flist_rdwr(int write) {
    char path[kSlotPath];
    copy_field(path, flist, kSlotPath);
    if (no_file_name(path)) return kNoName;
    std::string name = std::string(path) + extfl;
    return write ? fls_write(name.c_str()) : fls_read(name.c_str());
}
