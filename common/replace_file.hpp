// Replacing an output file whole, shared by every writer of the toolset: the new bytes go into a
// temporary file in the directory of the file they replace and are renamed over it only once
// complete, so a failed write never leaves less than before. A symbolic link is followed (its
// target is replaced and the link stays); an existing file that is not a regular file (a
// directory, a device, a FIFO, a socket) is refused with nothing changed; the replaced file's
// permission bits and group are kept, and a new file gets those of a plain create.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class ReplaceStatus { ok, not_a_file, cannot_create, cannot_write, cannot_rename };

struct ReplaceResult {
    ReplaceStatus status = ReplaceStatus::ok;
    int error = 0;  // errno of the failed call; EISDIR for a directory, 0 for another non-file
    explicit operator bool() const { return status == ReplaceStatus::ok; }
    // The cause in words, as the system words its own: "Not a regular file", "Is a directory",
    // "Permission denied".
    std::string cause() const;
};

// The file that writing `path` replaces: `path` itself, or the end of its chain of symbolic
// links (a link to nothing yet names the file it would create). Refused when that file exists
// and is not a regular file, when the links loop, or (EACCES) at a link of another user's in a
// sticky directory anyone may write, as the system itself refuses to follow one.
ReplaceResult replace_target(const std::string& path, std::string& target);

// What a symbolic link at the path is: followed to its target (every output a user names), or
// itself replaced by the new file (a work file under a fixed name in a shared directory, where a
// link is someone else's plant).
enum class LinkRule { follow, replace };

// One replacement: open, write, commit. Destroyed uncommitted, it removes its temporary file.
class FileReplacer {
public:
    FileReplacer() = default;
    ~FileReplacer();
    FileReplacer(const FileReplacer&) = delete;
    FileReplacer& operator=(const FileReplacer&) = delete;

    // Finds the target of `path` and creates the temporary file beside it.
    ReplaceResult open(const std::string& path, LinkRule links = LinkRule::follow);
    // Appends to the temporary file; after a failure every later write and the commit fail too.
    ReplaceResult write(const void* data, size_t size);
    // The temporary file's descriptor, for a writer that goes back to fill in a header.
    int fd() const { return fd_; }
    // The file that commit replaces.
    const std::string& target() const { return target_; }
    // Closes the temporary file and renames it over the target. With `backup_suffix` the old
    // file is first renamed to its name followed by the suffix (replacing an older one; a file
    // that is not there is not looked for) and put back when the last rename fails.
    ReplaceResult commit(const char* backup_suffix = nullptr);
    // Closes and removes the temporary file (before an exit that skips destructors).
    void discard();

private:
    ReplaceResult fail_and_discard(ReplaceStatus status, int error);

    std::string target_;
    std::string temp_;
    int fd_ = -1;
    LinkRule links_ = LinkRule::follow;
    ReplaceResult failed_;
};

// The whole replacement of `path` by `size` bytes of `data`.
ReplaceResult replace_file(const std::string& path, const void* data, size_t size,
                           const char* backup_suffix = nullptr);
inline ReplaceResult replace_file(const std::string& path, const std::vector<uint8_t>& data,
                                  const char* backup_suffix = nullptr)
{
    return replace_file(path, data.data(), data.size(), backup_suffix);
}
