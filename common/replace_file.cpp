// Whole-file replacement through a temporary file beside the target, a flush and a rename.
#include "common/replace_file.hpp"

#include "common/child_runner.hpp"
#include "common/signals_held.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kMaxLinks = 40;         // as many links as the system follows in one path
constexpr size_t kMaxTempBase = 200;  // of the target's name in the temporary's, within NAME_MAX
constexpr size_t kSuffixLength = 6;

ReplaceResult failed(ReplaceStatus status, int error)
{
    ReplaceResult r;
    r.status = status;
    r.error = error;
    return r;
}

ReplaceResult not_a_file(const struct stat& st) { return failed(ReplaceStatus::not_a_file, S_ISDIR(st.st_mode) ? EISDIR : 0); }

std::atomic<ReplaceStepHook> g_step_hook{nullptr};

void step(ReplaceStep s)
{
    if (const ReplaceStepHook hook = g_step_hook.load(std::memory_order_relaxed)) hook(s);
}

// The temporaries not yet renamed or removed, for a handler that ends the program: a slot holds
// the name's buffer (inside its FileReplacer or PendingTemporary) from the create to the rename
// or unlink; a pending directory has a slot of its own.
constexpr int kPendingSlots = 64;
std::atomic<const char*> g_pending[kPendingSlots];
// The replacements whose old file has become the backup by a rename and whose name is empty
// until their temporary takes it, and those of a set whose renames have begun: an end then
// finishes them rather than remove the temporary.
std::atomic<const FileReplacer*> g_finishing[kPendingSlots];
static_assert(std::atomic<const char*>::is_always_lock_free);
static_assert(std::atomic<const FileReplacer*>::is_always_lock_free);

// A slot for `item`, or -1 when every slot is taken (the temporary is then only not removed by
// a signal).
template <class T>
int add_pending(std::atomic<T*> (&table)[kPendingSlots], T* item)
{
    for (int i = 0; i < kPendingSlots; ++i) {
        T* empty = nullptr;
        if (table[i].compare_exchange_strong(empty, item)) return i;
    }
    return -1;
}

template <class T>
void drop_pending(std::atomic<T*> (&table)[kPendingSlots], int& slot)
{
    if (slot >= 0) table[slot].store(nullptr);
    slot = -1;
}

// The length of the directory part of a path with its final slash (0 for a name in the current
// directory).
size_t dir_length(const char* path)
{
    const char* slash = std::strrchr(path, '/');
    return slash ? size_t(slash - path) + 1 : 0;
}

// Appends `n` bytes of `s` to the string of `used` bytes in `buf` of `size`; false when it does
// not fit.
bool append(char* buf, size_t size, size_t& used, const char* s, size_t n)
{
    if (used + n >= size) return false;
    std::memcpy(buf + used, s, n);
    used += n;
    buf[used] = '\0';
    return true;
}

// Six characters that make a temporary name unlikely to be taken; a taken one is tried again.
void unique_suffix(char* out)
{
    static std::atomic<unsigned> counter{0};
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    unsigned long v = static_cast<unsigned long>(now.tv_nsec) ^ (static_cast<unsigned long>(getpid()) << 12) ^
                      (counter.fetch_add(1) * 2654435761u);
    static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    for (size_t i = 0; i < kSuffixLength; ++i) {
        out[i] = digits[v % 36];
        v /= 36;
    }
    out[kSuffixLength] = '\0';
}

// Creates a new file ".<base>.XXXXXX" beside `target` in `name` (PATH_MAX bytes) and enters it
// among the pending ones in `slot`, signals held off meanwhile so that a handler finds every file
// made. `make` is called with the name to try: a descriptor or 0 for success, -1 with errno set.
template <class Make>
int make_pending(const char* target, char* name, int& slot, Make make)
{
    const size_t dir = dir_length(target);
    const size_t base = std::strlen(target + dir);
    size_t used = 0;
    if (!append(name, PATH_MAX, used, target, dir) || !append(name, PATH_MAX, used, ".", 1) ||
        !append(name, PATH_MAX, used, target + dir, base < kMaxTempBase ? base : kMaxTempBase) ||
        !append(name, PATH_MAX, used, ".XXXXXX", kSuffixLength + 1)) {
        name[0] = '\0';
        errno = ENAMETOOLONG;
        return -1;
    }
    for (int attempt = 0;; ++attempt) {
        unique_suffix(name + used - kSuffixLength);
        int r, e;
        {
            const SignalsHeld held;
            r = make(name);
            e = errno;
            if (r >= 0) slot = add_pending(g_pending, static_cast<const char*>(name));
        }
        if (r >= 0) return r;
        if (e != EEXIST || attempt >= 100) {
            name[0] = '\0';
            errno = e;
            return -1;
        }
    }
}

// Removes a pending file: first the file, then its slot, so that a handler in between only
// removes a name that is gone.
void remove_pending(char* name, int& slot)
{
    if (name[0]) ::unlink(name);
    drop_pending(g_pending, slot);
    name[0] = '\0';
}

// Copies `pattern` into `path`; false (ENAMETOOLONG) when it does not fit.
bool copy_pattern(char* path, const char* pattern)
{
    size_t used = 0;
    if (append(path, PATH_MAX, used, pattern, std::strlen(pattern))) return true;
    path[0] = '\0';
    errno = ENAMETOOLONG;
    return false;
}

// Flushes the directory of `path`, so that a rename in it outlives a power cut. A directory that
// cannot be flushed (a file system without it) leaves the rename as done: the name holds a whole
// file either way. It allocates nothing and leaves `path` as it was, for the handler too.
void flush_dir(const char* path)
{
    char dir[PATH_MAX];
    size_t used = 0;
    if (!append(dir, sizeof dir, used, path, dir_length(path))) return;
    const int fd = ::open(used ? dir : ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::fsync(fd);
    ::close(fd);
}

// A hard link where the file system refuses one: the backup then takes the old file by a rename.
bool links_refused(int e)
{
    return e == EPERM || e == EXDEV || e == ENOSYS || e == EMLINK || e == EOPNOTSUPP || e == EINVAL;
}

// Bounds of the attributes a replaced file keeps: all the names of one file, and one value (a
// block of ext4, which holds all of a file's attributes, fits either).
constexpr size_t kAttributeNames = 4096;
constexpr size_t kAttributeValue = 8192;

// An integrity hash of the old bytes and its signature would refuse the new ones.
bool tied_to_the_bytes(const char* name)
{
    return std::strcmp(name, "security.ima") == 0 || std::strcmp(name, "security.evm") == 0;
}

// Gives the open file `to` the extended attributes of the file `from`, its ACL among them. One
// that cannot be read or set (a security attribute the process may not set, one larger than the
// buffer, a file system without them) is left out: the bytes matter more. It allocates nothing.
void copy_attributes(const char* from, int to)
{
    char names[kAttributeNames];
    const ssize_t length = ::llistxattr(from, names, sizeof names);
    if (length <= 0) return;
    char value[kAttributeValue];
    for (const char* name = names; name < names + length; name += std::strlen(name) + 1) {
        if (tied_to_the_bytes(name)) continue;
        const ssize_t size = ::lgetxattr(from, name, value, sizeof value);
        if (size >= 0) (void)::fsetxattr(to, name, value, size_t(size), 0);
    }
}

}  // namespace

std::string ReplaceResult::cause() const
{
    switch (status) {
    case ReplaceStatus::ok: return "";
    case ReplaceStatus::not_a_file:
        if (error == EISDIR) return std::strerror(EISDIR);
        return "Not a regular file";
    case ReplaceStatus::cannot_create:
    case ReplaceStatus::cannot_write:
    case ReplaceStatus::cannot_rename: break;
    }
    return std::strerror(error ? error : EIO);
}

void say_directory_refusal(std::FILE* stream, const char* tool, const ReplaceResult& r, const std::string& path)
{
    if (r || !r.in_directory) return;
    std::string dir;
    if (!replace_target(path, dir)) dir = path;
    const size_t n = dir_length(dir.c_str());
    dir.resize(n > 1 ? n - 1 : n);  // "/" stays itself
    if (dir.empty()) dir.push_back('.');  // appended: GCC 12 at -O3 falsely warns of an assignment here
    std::fflush(stdout);
    std::fprintf(stream, "%s: cannot create a temporary file in %s: %s\n", tool, dir.c_str(), r.cause().c_str());
}

ReplaceResult replace_target(const char* path, char* target, size_t size)
{
    // `p` is the path followed so far; `target` holds each link's text until it holds the end.
    char p[PATH_MAX];
    size_t used = 0;
    if (!append(p, sizeof p, used, path, std::strlen(path))) return failed(ReplaceStatus::cannot_create, ENAMETOOLONG);
    for (int hops = 0;; ++hops) {
        struct stat st;
        const bool there = ::lstat(p, &st) == 0;
        if (!there && errno != ENOENT) return failed(ReplaceStatus::cannot_create, errno);
        // Nothing there yet (the file is created), or the file itself.
        if (!there || !S_ISLNK(st.st_mode)) {
            if (there && !S_ISREG(st.st_mode)) return not_a_file(st);
            used = 0;
            if (!append(target, size, used, p, std::strlen(p))) return failed(ReplaceStatus::cannot_create, ENAMETOOLONG);
            return {};
        }
        if (hops >= kMaxLinks) return failed(ReplaceStatus::cannot_create, ELOOP);
        const size_t dir = dir_length(p);
        // As the system's protected links: in a sticky directory anyone may write (/tmp), a link
        // of someone else's is not followed, so that it cannot aim the write at the user's files.
        struct stat d;
        const char cut = p[dir];
        p[dir] = '\0';
        const bool dir_known = ::stat(dir ? p : ".", &d) == 0;
        p[dir] = cut;
        if (dir_known && (d.st_mode & S_ISVTX) && (d.st_mode & S_IWOTH) && st.st_uid != ::geteuid() &&
            st.st_uid != d.st_uid)
            return failed(ReplaceStatus::cannot_create, EACCES);
        const ssize_t n = ::readlink(p, target, size);
        if (n < 0) return failed(ReplaceStatus::cannot_create, errno);
        if (size_t(n) >= size) return failed(ReplaceStatus::cannot_create, ENAMETOOLONG);
        // A relative link is read from the directory the link stands in.
        used = target[0] == '/' ? 0 : dir;
        p[used] = '\0';
        if (!append(p, sizeof p, used, target, size_t(n))) return failed(ReplaceStatus::cannot_create, ENAMETOOLONG);
    }
}

ReplaceResult replace_target(const std::string& path, std::string& target)
{
    char buf[PATH_MAX];
    const ReplaceResult r = replace_target(path.c_str(), buf, sizeof buf);
    if (r) target = buf;
    return r;
}

FileReplacer::~FileReplacer() { discard(); }

void FileReplacer::discard()
{
    const int saved = errno;
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    drop_pending(g_finishing, finish_slot_);
    remove_pending(temp_, temp_slot_);
    remove_pending(link_temp_, link_slot_);
    errno = saved;
}

ReplaceResult FileReplacer::fail_and_discard(ReplaceStatus status, int error)
{
    discard();
    failed_ = failed(status, error);
    return failed_;
}

ReplaceResult FileReplacer::open(const char* path, LinkRule links)
{
    discard();
    failed_ = {};
    keep_mode_ = false;
    links_ = links;
    struct stat at;
    if (links == LinkRule::replace && ::lstat(path, &at) == 0 && S_ISLNK(at.st_mode)) {
        size_t used = 0;
        if (!append(target_, sizeof target_, used, path, std::strlen(path)))
            return failed_ = failed(ReplaceStatus::cannot_create, ENAMETOOLONG);
    } else {
        const ReplaceResult r = replace_target(path, target_, sizeof target_);
        if (!r) return failed_ = r;
    }
    if (!target_[dir_length(target_)]) return failed_ = failed(ReplaceStatus::not_a_file, EISDIR);  // "name/"

    struct stat old;
    const bool replacing = ::lstat(target_, &old) == 0 && S_ISREG(old.st_mode);
    // A file its user could not open for writing stays as it is, as `open` would keep it.
    if (replacing && ::faccessat(AT_FDCWD, target_, W_OK, AT_EACCESS) != 0 && errno != ENOENT)
        return failed_ = failed(ReplaceStatus::cannot_create, errno);
    // Over an existing file the temporary starts private and gets the old file's bits below; a
    // new file takes the process's file mask as a plain create would.
    const mode_t create_mode = replacing ? 0600 : 0666;
    fd_ = make_pending(target_, temp_, temp_slot_, [&](const char* name) {
        return ::open(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, create_mode);
    });
    if (fd_ < 0) {
        failed_ = failed(ReplaceStatus::cannot_create, errno);
        // Over a file that is there, the refusal is the directory's, which the file does not show.
        failed_.in_directory = replacing;
        return failed_;
    }
    if (replacing) {
        mode_t mode = old.st_mode & 07777;
        // The old owner and group where the process may set them (root keeps a user's file the
        // user's); else the old group where the user may set it. A set-ID bit only together with
        // its owner or group, so that no file of someone else's becomes set-user-ID root.
        if (::fchown(fd_, old.st_uid, old.st_gid) != 0) {
            if (old.st_uid != ::geteuid()) mode &= ~mode_t(S_ISUID);
            if (::fchown(fd_, static_cast<uid_t>(-1), old.st_gid) != 0) mode &= ~mode_t(S_ISGID);
        }
        // Set once the bytes are in: a write by a user without the right to keep set-ID bits
        // would clear them.
        mode_ = mode;
        keep_mode_ = true;
    }
    step(ReplaceStep::created);
    return {};
}

ReplaceResult FileReplacer::write(const void* data, size_t size)
{
    if (!failed_) return failed_;
    if (fd_ < 0) return failed_ = failed(ReplaceStatus::cannot_write, EBADF);
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd_, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return failed_ = failed(ReplaceStatus::cannot_write, n < 0 && errno ? errno : EIO);
        p += n;
        size -= size_t(n);
    }
    return {};
}

// The old file under `backup`: a hard link made beside it and renamed over an older backup, so
// the name keeps the old file; where the file system has no hard links, the old file itself is
// renamed (`moved`, and the name is empty until the new file arrives, so that an end meanwhile
// finishes the replacement). A backup that cannot be made leaves the replacement to go on
// without it.
void FileReplacer::keep_backup(const char* suffix, bool& moved, char* backup)
{
    size_t used = 0;
    if (!append(backup, PATH_MAX, used, target_, std::strlen(target_)) ||
        !append(backup, PATH_MAX, used, suffix, std::strlen(suffix)))
        return;
    const int linked = make_pending(target_, link_temp_, link_slot_, [&](const char* name) {
        return ::link(target_, name);
    });
    if (linked == 0) {
        step(ReplaceStep::backup_linked);
        if (::rename(link_temp_, backup) == 0) {
            drop_pending(g_pending, link_slot_);
            link_temp_[0] = '\0';
            flush_dir(backup);
            step(ReplaceStep::backup_renamed);
        } else {
            remove_pending(link_temp_, link_slot_);
        }
    } else if (links_refused(errno)) {
        {
            // No end may come between the rename and the note that the name now waits for the
            // temporary.
            const SignalsHeld held;
            moved = ::rename(target_, backup) == 0;
            if (moved) finish_slot_ = add_pending(g_finishing, static_cast<const FileReplacer*>(this));
        }
        if (moved) step(ReplaceStep::backup_renamed);
    }
}

ReplaceResult FileReplacer::flush()
{
    if (!failed_) {
        const ReplaceResult r = failed_;
        discard();
        return r;
    }
    if (fd_ < 0) return failed_ = failed(ReplaceStatus::cannot_write, EBADF);
    step(ReplaceStep::written);
    if (keep_mode_) {
        (void)::fchmod(fd_, mode_);
        // After the mode, whose change would rewrite the ACL's mask, and after the last write,
        // which would clear a file capability.
        copy_attributes(target_, fd_);
    }
    // A file system that cannot flush a file (EINVAL) writes it through anyway.
    if (::fsync(fd_) != 0 && errno != EINVAL) return fail_and_discard(ReplaceStatus::cannot_write, errno);
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0) return fail_and_discard(ReplaceStatus::cannot_write, errno);
    step(ReplaceStep::flushed);
    return {};
}

ReplaceResult FileReplacer::check_target(bool& had_old)
{
    // What was put at the target meanwhile is looked at again: only a regular file is replaced.
    struct stat st;
    had_old = ::lstat(target_, &st) == 0;
    if (had_old && !S_ISREG(st.st_mode) && !(links_ == LinkRule::replace && S_ISLNK(st.st_mode))) {
        const ReplaceResult r = not_a_file(st);
        return fail_and_discard(r.status, r.error);
    }
    return {};
}

bool FileReplacer::rename_into_place()
{
    if (::rename(temp_, target_) != 0) return false;
    drop_pending(g_finishing, finish_slot_);
    drop_pending(g_pending, temp_slot_);
    temp_[0] = '\0';
    return true;
}

ReplaceResult FileReplacer::commit(const char* backup_suffix)
{
    if (const ReplaceResult r = flush(); !r) return r;
    bool had_old = false;
    if (const ReplaceResult r = check_target(had_old); !r) return r;
    char backup[PATH_MAX];
    bool moved = false;
    if (backup_suffix && had_old) keep_backup(backup_suffix, moved, backup);
    int e = 0;
    {
        // The rename and the note that it is done at once; where it fails after the old file
        // became the backup, the old file goes back no longer noted as one an end finishes, so
        // that no end puts the new file over it.
        const SignalsHeld held;
        if (!rename_into_place()) {
            e = errno;
            if (moved) {
                drop_pending(g_finishing, finish_slot_);
                ::rename(backup, target_);
            }
        }
    }
    if (temp_[0]) return fail_and_discard(ReplaceStatus::cannot_rename, e);
    step(ReplaceStep::renamed);
    flush_dir(target_);
    step(ReplaceStep::done);
    return {};
}

ReplaceResult FileReplacer::commit_together(FileReplacer* files, size_t count, size_t& failed_at)
{
    // Every output flushed, closed and looked at again before the first takes its name, so that
    // a full disk or a refusal leaves every old output.
    for (size_t i = 0; i < count; ++i) {
        bool had_old = false;
        ReplaceResult r = files[i].flush();
        if (r) r = files[i].check_target(had_old);
        if (!r) {
            failed_at = i;
            return r;
        }
    }
    // The renames as one: an end that comes meanwhile waits for the last of them, and a handler
    // that still runs (a crash exit) finishes the set. A rename refused on the way leaves that
    // output old; the others go on, the set being new from its first rename.
    ReplaceResult result;
    {
        const SignalsHeld held;
        for (size_t i = 0; i < count; ++i)
            files[i].finish_slot_ = add_pending(g_finishing, static_cast<const FileReplacer*>(&files[i]));
        for (size_t i = 0; i < count; ++i) {
            if (files[i].rename_into_place()) {
                step(ReplaceStep::renamed);
                continue;
            }
            const int e = errno;
            drop_pending(g_finishing, files[i].finish_slot_);
            if (result) {
                result = failed(ReplaceStatus::cannot_rename, e);
                failed_at = i;
            }
        }
    }
    for (size_t i = 0; i < count; ++i) {
        if (files[i].temp_[0]) {
            files[i].discard();
            continue;
        }
        flush_dir(files[i].target_);
        step(ReplaceStep::done);
    }
    return result;
}

ReplaceResult replace_file(const char* path, const void* data, size_t size, const char* backup_suffix)
{
    FileReplacer out;
    ReplaceResult r = out.open(path);
    if (r) r = out.write(data, size);
    if (r) r = out.commit(backup_suffix);
    return r;
}

int PendingTemporary::make_file(const char* pattern)
{
    remove();
    if (!copy_pattern(path_, pattern)) return -1;
    const SignalsHeld held;
    const int fd = ::mkstemp(path_);
    if (fd >= 0) {
        made_ = true;
        slot_ = add_pending(g_pending, static_cast<const char*>(path_));
    }
    return fd;
}

bool PendingTemporary::remove()
{
    if (!made_) return true;
    // First the file, then its slot, so that a handler in between only removes a name that is
    // gone.
    const bool gone = ::unlink(path_) == 0;
    const int e = errno;
    drop_pending(g_pending, slot_);
    made_ = false;
    errno = e;
    return gone;
}

void discard_pending_replacements() noexcept
{
    const int saved = errno;
    // A replacement whose old file is already its backup is finished: its temporary, complete
    // and flushed, takes the name, which would else be left empty; so is the rest of a set whose
    // first output has taken its name.
    for (auto& slot : g_finishing)
        if (const FileReplacer* r = slot.load(); r && ::rename(r->temp_, r->target_) == 0) flush_dir(r->target_);
    for (auto& slot : g_pending)
        if (const char* name = slot.load()) ::unlink(name);
    errno = saved;
}

namespace {

constexpr int kChildEndMs = 3000;  // what a child is given to end on a TERM before it is killed

void end_on_signal(int sig, siginfo_t* info, void*)
{
    // The child first, so that it writes none of the temporaries again once they are gone. One
    // from the terminal (Ctrl-C, Ctrl-\, a hang-up) reached the child too.
    end_child(kChildEndMs, info && info->si_code == SI_KERNEL);
    discard_pending_replacements();
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    ::sigaction(sig, &dfl, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, sig);
    ::pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(sig);
    ::_exit(128 + sig);  // not reached: the signal's own end comes first
}

}  // namespace

void discard_replacements_on_termination()
{
    for (int sig : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
        struct sigaction old {};
        if (::sigaction(sig, nullptr, &old) != 0) continue;
        if (!(old.sa_flags & SA_SIGINFO) && old.sa_handler == SIG_IGN) continue;
        struct sigaction sa {};
        sa.sa_sigaction = end_on_signal;
        sa.sa_flags = SA_SIGINFO;
        sigemptyset(&sa.sa_mask);
        // A second of these signals waits while the first ends the program.
        sigaddset(&sa.sa_mask, SIGTERM);
        sigaddset(&sa.sa_mask, SIGINT);
        sigaddset(&sa.sa_mask, SIGHUP);
        sigaddset(&sa.sa_mask, SIGQUIT);
        ::sigaction(sig, &sa, nullptr);
    }
}

void set_replace_step_hook(ReplaceStepHook hook) { g_step_hook.store(hook); }
