// Output files of the converters: written under a temporary name in the target's directory
// and renamed over it only when complete, so a failure never leaves half a file. A link is
// written through to its target; an output that is not a regular file is refused untouched.
#pragma once

#include <cstddef>
#include <string>

#include "common/replace_file.hpp"

class OutFile {
public:
    OutFile() = default;
    ~OutFile() = default;  // the temporary file goes unless commit succeeded
    OutFile(const OutFile&) = delete;
    OutFile& operator=(const OutFile&) = delete;

    // Creates the temporary file beside path; false with errno set on failure (EISDIR when a
    // directory stands at path; see not_a_file for a device, FIFO or socket).
    bool open(const std::string& path, LinkRule links = LinkRule::follow);
    bool write(const void* data, size_t n);
    // Closes and renames onto the target; false with errno set on failure.
    bool commit();
    // Closes and removes the temporary file (before an exit that skips destructors).
    void discard();

    // After a failure: something other than a regular file or a directory stands at the path.
    bool not_a_file() const { return result_.status == ReplaceStatus::not_a_file && result_.error == 0; }
    // The last failure on standard error: "<tool>: <path>: Not a regular file" for a refused
    // output, else "<path>: <the system's message>" as perror words it, after the line that
    // names a directory which refused the temporary file.
    void say_failure(const char* tool) const;
    const ReplaceResult& result() const { return result_; }

private:
    bool done(const ReplaceResult& r);

    std::string path_;
    FileReplacer file_;
    ReplaceResult result_;
};
