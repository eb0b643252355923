// Whole-file reading and safe replacement of output files for the build tools.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace buildtools {

// Reads a whole file; false with errno set when it cannot be opened or read.
enum class ReadResult { ok, cannot_open, cannot_read };
ReadResult read_whole_file(const std::string& path, std::vector<uint8_t>& data);

// Writes `data` to a temporary file beside `path` and renames it over `path`, so that a failed
// write leaves the old file as it was. An existing file's permission bits are kept.
enum class WriteResult { ok, cannot_open, cannot_write };
WriteResult replace_file(const std::string& path, const void* data, size_t size);
inline WriteResult replace_file(const std::string& path, const std::string& text)
{
    return replace_file(path, text.data(), text.size());
}
inline WriteResult replace_file(const std::string& path, const std::vector<uint8_t>& data)
{
    return replace_file(path, data.data(), data.size());
}

}  // namespace buildtools
