// Output files of the converters: written under a temporary name in the target's
// directory and renamed over it only when complete, so a failure never leaves half a file.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

class OutFile {
public:
    OutFile() = default;
    ~OutFile();  // removes the temporary file unless commit succeeded
    OutFile(const OutFile&) = delete;
    OutFile& operator=(const OutFile&) = delete;

    // Creates the temporary file beside path; false with errno set on failure (EISDIR when a
    // directory stands at path).
    bool open(const std::string& path);
    bool write(const void* data, size_t n);
    // Flushes, closes and renames onto the target; false with errno set on failure.
    bool commit();
    // Closes and removes the temporary file (before an exit that skips destructors).
    void discard();

private:
    std::string path_;
    std::string temp_;
    std::FILE* fp_ = nullptr;
    bool failed_ = false;
    int error_ = 0;
};
