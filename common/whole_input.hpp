// Reading an input whole before anything is written from it: a regular file (or, for a program's
// standard input, any stream but a directory), read to its end with every read error seen, and
// never more than a bound, so that a directory, an endless device or a damaged disk is refused
// before an output is touched.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

enum class InputStatus { ok, cannot_open, not_a_file, cannot_read, too_large };

struct InputResult {
    InputStatus status = InputStatus::ok;
    int error = 0;       // errno of a failed open or read; EISDIR for a directory
    size_t limit = 0;    // the bound that a too large input passed
    explicit operator bool() const { return status == InputStatus::ok; }
    // The cause in words, as the system words its own ("Is a directory", "Not a regular file",
    // "No such file or directory", "Larger than 268435456 bytes").
    std::string cause() const;
};

// Opens `path` for reading when it is a regular file: its descriptor, or -1 with the reason.
// With `read_write` it is opened for reading and writing, for a file patched where it stands
// through that one descriptor (a name opened again could meanwhile name something else).
int open_input(const char* path, InputResult& result, bool read_write = false);

// The same as a stdio stream for reading, or null.
std::FILE* fopen_input(const char* path, InputResult& result);
// The same, naming the path and the cause on standard error when it fails, as perror would.
std::FILE* fopen_input_or_say(const char* path);

// The whole regular file `path`; one larger than `max_size` is refused unread.
InputResult read_whole_input(const char* path, std::vector<uint8_t>& data, size_t max_size);

// The first `want` bytes of the regular file `path` (fewer when it is shorter): what a reader of a
// fixed-size format takes; the rest of the file is not looked at.
InputResult read_input_head(const char* path, std::vector<uint8_t>& data, size_t want);

// An open stream (standard input) read to its end: anything but a directory, within the bound.
InputResult read_whole_stream(int fd, std::vector<uint8_t>& data, size_t max_size);
