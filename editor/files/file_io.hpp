// What every reader and writer of the editor's files shares: big-endian byte access, reading a
// file into a zero-filled buffer, and the safe write (temporary file in the same directory, then
// the old file to its ".BAK" name and the new one into place).
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <new>
#include <string>
#include <vector>

struct ReplaceResult;

// Return codes of the file operations.
constexpr int kFileOk = 0;
constexpr int kNoName = -1;      // no name, or the file cannot be opened
constexpr int kReadEmpty = -2;   // the main read delivered nothing
constexpr int kWriteFail = -3;   // a write failed
constexpr int kNoMemory = -4;
constexpr int kCannotCreate = -5;

inline void put16be(uint8_t* p, unsigned v) {
    p[0] = static_cast<uint8_t>(v >> 8);
    p[1] = static_cast<uint8_t>(v);
}
inline void put16le(uint8_t* p, unsigned v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
inline void put32be(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v >> 24);
    p[1] = static_cast<uint8_t>(v >> 16);
    p[2] = static_cast<uint8_t>(v >> 8);
    p[3] = static_cast<uint8_t>(v);
}
inline unsigned get16be(const uint8_t* p) { return unsigned{p[0]} << 8 | p[1]; }
inline unsigned get16le(const uint8_t* p) { return unsigned{p[1]} << 8 | p[0]; }
inline uint32_t get32be(const uint8_t* p) {
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

// An empty name, or one ending in "/", names no file.
bool no_file_name(const char* name);

// The size of a file, or -1 when it cannot be examined.
long file_size(const char* name);

// Reads up to `want` bytes of a file into `buf` (resized to `want`, zero-filled beyond what the
// file holds). Returns the count read; -1 when the file cannot be opened or is no regular file (a
// directory, a device: errno says which); 0 when a read fails, nothing of it being used.
long read_file(const char* name, std::vector<uint8_t>& buf, size_t want);

// Writes `data` as the file `name`: into a temporary file beside it first, flushed, then (with
// `keep_bak`) the old file also under "<name>.BAK", then the new file into place. A name that is
// a symbolic link writes its target (the ".BAK" beside the target, the link left as it is); the
// new file keeps the old one's mode and group. Returns 0, -5 when the temporary file cannot be
// created or something other than a regular file stands at the name, -3 when a write or the
// final move fails; on a failure the old file is as it was. `result`, when given, says why.
// It allocates nothing and takes no lock, so that a crash exit may write through it.
int safe_write(const char* name, const uint8_t* data, size_t size, bool keep_bak,
               ReplaceResult* result = nullptr);
inline int safe_write(const char* name, const std::vector<uint8_t>& data, bool keep_bak) {
    return safe_write(name, data.data(), data.size(), keep_bak);
}

// Runs a file operation, turning an allocation failure into -4.
template <typename F>
int guarded(F&& op) {
    try {
        return op();
    } catch (const std::bad_alloc&) {
        return kNoMemory;
    }
}

// Writes the texts one after another to `fd` with write(2) alone: async-signal-safe.
void write_texts(int fd, std::initializer_list<const char*> texts);
// The same where it cannot block, for a handler that must end the program whatever its output
// does: a pipe, FIFO or terminal gets them through a non-blocking description of its own (the
// shared one keeps its flags), a socket without waiting, a regular file as it is; what does not
// fit at once is dropped. Async-signal-safe.
void write_texts_without_blocking(int fd, std::initializer_list<const char*> texts);
// Why a replacement failed, as the system words it ("Not a regular file", "Permission denied");
// async-signal-safe.
const char* replace_failure(const ReplaceResult& r);

// Copies a text field held in `size` bytes, ending it within the field.
void copy_field(char* dst, const void* src, size_t size);

// Settings bytes taken from files: kept as the file holds them where valid, brought into the
// range the tables they index have otherwise.
int sane_bitmode(int v);     // 0-2
int sane_colbank(int v);     // 0-3, or an 8-bit bank's direct-colour flag with table 0-7
int sane_power(int v);       // panel width or height power 0-5
int sane_sizemode(int v);    // OBJ size pair, OBJ2 size mode 0-5
