// Whole-input reading and safe replacement of output files for the build tools.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/replace_files.hpp"
#include "common/whole_input.hpp"

namespace buildtools {

// No input of the build tools is larger than the console's whole ROM of 64 MB.
constexpr size_t kMaxInputSize = size_t(64) << 20;

// The whole regular file `path`, at most `max_size` bytes.
InputResult read_whole_file(const std::string& path, std::vector<uint8_t>& data, size_t max_size = kMaxInputSize);

// How a tool words a refused input: its own line for an input that cannot be opened and for one
// that cannot be read (formats with one %s, the path; null: the general line), and its name for
// the general line "<tool>: <path>: <cause>" of every other cause.
struct InputMessages {
    const char* tool;
    const char* cannot_open = nullptr;
    const char* cannot_read = nullptr;
};

// Reads the input whole; on failure prints the tool's line on standard error and returns false.
bool read_input(const std::string& path, std::vector<uint8_t>& data, const InputMessages& words,
                size_t max_size = kMaxInputSize);

// not_a_file: an existing output that is a device, FIFO or socket (a directory is cannot_open).
enum class WriteResult { ok, cannot_open, cannot_write, not_a_file };

// One output of a tool and the bytes it is to hold.
using OutputFile = ::OutputFile;

// Writes each output to a temporary file beside it and only when all of them are written and
// flushed renames them over their paths, together, so that a failure leaves every old output as
// it was. An output that is
// a symbolic link replaces the link's target; one that is not a regular file is refused before
// anything is written; an existing file's permission bits and group are kept. On failure
// `failed` is the index of the output that failed, with errno set.
WriteResult replace_files(const std::vector<OutputFile>& outputs, size_t& failed);

// The line of an output refused as not_a_file: "<tool>: <path>: Not a regular file".
void say_not_a_file(const char* tool, const std::string& path);
// The line of an output that could not be written or flushed whole (cannot_write: a full disk),
// "<tool>: <path>: <cause>", the cause from errno.
void say_write_failed(const char* tool, const std::string& path);

inline WriteResult replace_file(const std::string& path, const void* data, size_t size)
{
    size_t failed = 0;
    return replace_files({{path, data, size}}, failed);
}
inline WriteResult replace_file(const std::string& path, const std::string& text)
{
    return replace_file(path, text.data(), text.size());
}
inline WriteResult replace_file(const std::string& path, const std::vector<uint8_t>& data)
{
    return replace_file(path, data.data(), data.size());
}

}  // namespace buildtools
