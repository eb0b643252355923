// Replacing an output file whole, shared by every writer of the toolset: the new bytes go into a
// temporary file in the directory of the file they replace, are flushed to the disk and renamed
// over it only once complete, so a failed write, a kill or a power cut never leaves less than
// before under the name. A symbolic link is followed (its target is replaced and the link
// stays); an existing file that is not a regular file (a directory, a device, a FIFO, a socket)
// or that its user could not open for writing is refused with nothing changed; the replaced
// file's permission bits, group and extended attributes (its ACL among them) are kept, and its
// owner where the process may set it (root), and a new file gets those of a plain create. The
// replaced file's other hard links keep the old bytes.
#pragma once

#include <sys/types.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

enum class ReplaceStatus { ok, not_a_file, cannot_create, cannot_write, cannot_rename };

struct ReplaceResult {
    ReplaceStatus status = ReplaceStatus::ok;
    int error = 0;  // errno of the failed call; EISDIR for a directory, 0 for another non-file
    bool in_directory = false;  // the temporary file over an existing file could not be made beside it
    explicit operator bool() const { return status == ReplaceStatus::ok; }
    // The cause in words, as the system words its own: "Not a regular file", "Is a directory",
    // "Permission denied".
    std::string cause() const;
};

// After a refusal by the directory, which the file's own mode does not show (a file its user may
// write in a directory the user may not): a line on `stream` that names the directory of
// `path`'s target, "<tool>: cannot create a temporary file in <directory>: <cause>"; nothing
// for every other result.
void say_directory_refusal(std::FILE* stream, const char* tool, const ReplaceResult& r, const std::string& path);

// The file that writing `path` replaces: `path` itself, or the end of its chain of symbolic
// links (a link to nothing yet names the file it would create). Refused when that file exists
// and is not a regular file, when the links loop, or (EACCES) at a link of another user's in a
// sticky directory anyone may write, as the system itself refuses to follow one.
ReplaceResult replace_target(const std::string& path, std::string& target);
// The same into `target`, a buffer of `size` bytes (ENAMETOOLONG when the name does not fit);
// it allocates nothing, for a writer inside a signal handler.
ReplaceResult replace_target(const char* path, char* target, size_t size);

// What a symbolic link at the path is: followed to its target (every output a user names), or
// itself replaced by the new file (a work file under a fixed name in a shared directory, where a
// link is someone else's plant).
enum class LinkRule { follow, replace };

// One replacement: open, write, commit. Destroyed uncommitted, it removes its temporary file.
// Given a prepared path, open, write, commit and discard allocate nothing and take no lock, so
// that a handler which ends the program may still write through one.
class FileReplacer {
public:
    FileReplacer() = default;
    ~FileReplacer();
    FileReplacer(const FileReplacer&) = delete;
    FileReplacer& operator=(const FileReplacer&) = delete;

    // Finds the target of `path` and creates the temporary file beside it. An existing target
    // that its user could not open for writing is refused (cannot_create, EACCES or EROFS).
    ReplaceResult open(const char* path, LinkRule links = LinkRule::follow);
    ReplaceResult open(const std::string& path, LinkRule links = LinkRule::follow)
    {
        return open(path.c_str(), links);
    }
    // Appends to the temporary file; after a failure every later write and the commit fail too.
    ReplaceResult write(const void* data, size_t size);
    // The temporary file's descriptor, for a writer that goes back to fill in a header.
    int fd() const { return fd_; }
    // The file that commit replaces.
    const char* target() const { return target_; }
    // Gives the temporary file the old file's mode and extended attributes (those the process
    // may set), flushes it to the disk, closes it and renames it over the target, then flushes
    // the directory. With `backup_suffix` the old file first becomes its name followed by the
    // suffix (replacing an older one; a file that is not there is not looked for) through a hard
    // link, so that the name holds the old or the new file at every moment.
    ReplaceResult commit(const char* backup_suffix = nullptr);
    // Commits `count` replacements as one set, without backups: every one is flushed and closed
    // before the first is renamed, and the renames are made with the signals held, so that a
    // failed flush or an end before them leaves every old file and an end meanwhile finishes the
    // set. On failure `failed_at` is the index of the one that failed; a rename refused after
    // the first leaves only that file old.
    static ReplaceResult commit_together(FileReplacer* files, size_t count, size_t& failed_at);
    // Closes and removes the temporary file (before an exit that skips destructors).
    void discard();

private:
    friend void discard_pending_replacements() noexcept;

    ReplaceResult fail_and_discard(ReplaceStatus status, int error);
    void keep_backup(const char* suffix, bool& moved, char* backup);
    ReplaceResult flush();
    ReplaceResult check_target(bool& had_old);
    // Renames the temporary file over the target and notes it done; false with errno set.
    bool rename_into_place();

    char target_[PATH_MAX] = {};
    char temp_[PATH_MAX] = {};       // "" while there is none
    char link_temp_[PATH_MAX] = {};  // the old file's hard link on its way to the backup name
    int temp_slot_ = -1;             // the temporaries' places among the pending ones
    int link_slot_ = -1;
    int finish_slot_ = -1;           // its place among those an end finishes
    int fd_ = -1;
    bool keep_mode_ = false;  // a replaced file's bits, given at the commit (a new file keeps its create's)
    mode_t mode_ = 0;
    LinkRule links_ = LinkRule::follow;
    ReplaceResult failed_;
};

// The whole replacement of `path` by `size` bytes of `data` (of a prepared path, with no
// allocation).
ReplaceResult replace_file(const char* path, const void* data, size_t size, const char* backup_suffix = nullptr);
inline ReplaceResult replace_file(const std::string& path, const void* data, size_t size,
                                  const char* backup_suffix = nullptr)
{
    return replace_file(path.c_str(), data, size, backup_suffix);
}
inline ReplaceResult replace_file(const std::string& path, const std::vector<uint8_t>& data,
                                  const char* backup_suffix = nullptr)
{
    return replace_file(path, data.data(), data.size(), backup_suffix);
}

// A temporary file a program makes for its own use (an intermediate file), pending among the
// replacements' temporaries from its making to its removal, so that the same signals remove it.
// Destroyed, it removes it.
class PendingTemporary {
public:
    PendingTemporary() = default;
    ~PendingTemporary() { remove(); }
    PendingTemporary(const PendingTemporary&) = delete;
    PendingTemporary& operator=(const PendingTemporary&) = delete;

    // A new file named by `pattern` as mkstemp names it (a path ending in "XXXXXX"): its
    // descriptor, or -1 with errno set.
    int make_file(const char* pattern);
    // The name made ("" before); it stays readable after the removal, for its message.
    const char* path() const { return path_; }
    // Removes it; false with errno set when it could not be removed.
    bool remove();

private:
    char path_[PATH_MAX] = {};
    bool made_ = false;
    int slot_ = -1;
};

// Removes the temporary file of every replacement that is neither committed nor discarded, and
// every pending temporary; a replacement whose old file has already become its backup by a
// rename (where hard links are refused), and the rest of a set whose renames have begun, is
// finished instead, its new file renamed onto the name.
// Async-signal-safe (no allocation, no lock): for a handler that ends the program.
void discard_pending_replacements() noexcept;
// For a command-line writer: TERM, INT, HUP and QUIT, each unless it was ignored at start, end
// the child that run_child waits for and what it started (passed a TERM, killed after a few
// seconds; one from the terminal, which reached the child too, is first left to it), then remove
// the pending temporaries and end the program as that signal would have.
void discard_replacements_on_termination();

// The moments of a commit, for a test that ends the writer at each one.
enum class ReplaceStep {
    created,         // the temporary file is there, empty
    written,         // the bytes are in it, not yet flushed
    flushed,         // flushed and closed
    backup_linked,   // the old file also under a temporary name beside it
    backup_renamed,  // the backup name holds the old file
    renamed,         // the name holds the new file (in a set, called with the signals held)
    done,            // the directory flushed too
};
using ReplaceStepHook = void (*)(ReplaceStep step);
// Called at each step of every replacement while set; nullptr stops it.
void set_replace_step_hook(ReplaceStepHook hook);
