// Whole-file replacement through a temporary file beside the target and a rename.
#include "common/replace_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kMaxLinks = 40;         // as many links as the system follows in one path
constexpr size_t kMaxTempBase = 200;  // of the target's name in the temporary's, within NAME_MAX

ReplaceResult failed(ReplaceStatus status, int error)
{
    ReplaceResult r;
    r.status = status;
    r.error = error;
    return r;
}

ReplaceResult not_a_file(const struct stat& st) { return failed(ReplaceStatus::not_a_file, S_ISDIR(st.st_mode) ? EISDIR : 0); }

// The directory part of a path with its final slash, or "" for a name in the current directory.
std::string dir_of(const std::string& path)
{
    const std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Six characters that make a temporary name unlikely to be taken; a taken one is tried again.
std::string unique_suffix()
{
    static std::atomic<unsigned> counter{0};
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    unsigned long v = static_cast<unsigned long>(now.tv_nsec) ^ (static_cast<unsigned long>(getpid()) << 12) ^
                      (counter.fetch_add(1) * 2654435761u);
    static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string s(6, '0');
    for (char& c : s) {
        c = digits[v % 36];
        v /= 36;
    }
    return s;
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

ReplaceResult replace_target(const std::string& path, std::string& target)
{
    std::string p = path;
    for (int hops = 0;; ++hops) {
        struct stat st;
        if (::lstat(p.c_str(), &st) != 0) {
            if (errno != ENOENT) return failed(ReplaceStatus::cannot_create, errno);
            target = p;  // nothing there yet: the file is created
            return {};
        }
        if (!S_ISLNK(st.st_mode)) {
            if (!S_ISREG(st.st_mode)) return not_a_file(st);
            target = p;
            return {};
        }
        if (hops >= kMaxLinks) return failed(ReplaceStatus::cannot_create, ELOOP);
        // As the system's protected links: in a sticky directory anyone may write (/tmp), a link
        // of someone else's is not followed, so that it cannot aim the write at the user's files.
        struct stat dir;
        const std::string where = dir_of(p);
        if (::stat(where.empty() ? "." : where.c_str(), &dir) == 0 && (dir.st_mode & S_ISVTX) &&
            (dir.st_mode & S_IWOTH) && st.st_uid != ::geteuid() && st.st_uid != dir.st_uid)
            return failed(ReplaceStatus::cannot_create, EACCES);
        char buf[PATH_MAX];
        const ssize_t n = ::readlink(p.c_str(), buf, sizeof buf);
        if (n < 0) return failed(ReplaceStatus::cannot_create, errno);
        if (size_t(n) >= sizeof buf) return failed(ReplaceStatus::cannot_create, ENAMETOOLONG);
        std::string link(buf, size_t(n));
        // A relative link is read from the directory the link stands in.
        p = !link.empty() && link[0] == '/' ? link : dir_of(p) + link;
    }
}

FileReplacer::~FileReplacer() { discard(); }

void FileReplacer::discard()
{
    const int saved = errno;
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temp_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
    errno = saved;
}

ReplaceResult FileReplacer::fail_and_discard(ReplaceStatus status, int error)
{
    discard();
    failed_ = failed(status, error);
    return failed_;
}

ReplaceResult FileReplacer::open(const std::string& path, LinkRule links)
{
    discard();
    failed_ = {};
    links_ = links;
    struct stat at;
    if (links == LinkRule::replace && ::lstat(path.c_str(), &at) == 0 && S_ISLNK(at.st_mode)) {
        target_ = path;
    } else {
        const ReplaceResult r = replace_target(path, target_);
        if (!r) return failed_ = r;
    }
    const std::string dir = dir_of(target_);
    const std::string base = target_.substr(dir.size());
    if (base.empty()) return failed_ = failed(ReplaceStatus::not_a_file, EISDIR);  // "name/"

    struct stat old;
    const bool replacing = ::lstat(target_.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    // Over an existing file the temporary starts private and gets the old file's bits below; a
    // new file takes the process's file mask as a plain create would.
    const mode_t create_mode = replacing ? 0600 : 0666;
    for (int attempt = 0; fd_ < 0; ++attempt) {
        temp_ = dir + "." + base.substr(0, kMaxTempBase) + "." + unique_suffix();
        fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, create_mode);
        if (fd_ < 0 && (errno != EEXIST || attempt >= 100)) {
            temp_.clear();
            return failed_ = failed(ReplaceStatus::cannot_create, errno);
        }
    }
    if (replacing) {
        mode_t mode = old.st_mode & 07777;
        // The old group where the user may set it; its set-group-ID bit only together with it.
        if (::fchown(fd_, static_cast<uid_t>(-1), old.st_gid) != 0) mode &= ~mode_t(S_ISGID);
        // A file of someone else's rewritten by root must not become set-user-ID root.
        if (old.st_uid != ::geteuid()) mode &= ~mode_t(S_ISUID);
        (void)::fchmod(fd_, mode);
    }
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

ReplaceResult FileReplacer::commit(const char* backup_suffix)
{
    if (!failed_) {
        const ReplaceResult r = failed_;
        discard();
        return r;
    }
    if (fd_ < 0) return failed_ = failed(ReplaceStatus::cannot_write, EBADF);
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0) return fail_and_discard(ReplaceStatus::cannot_write, errno);
    // What was put at the target meanwhile is looked at again: only a regular file is replaced.
    struct stat st;
    const bool had_old = ::lstat(target_.c_str(), &st) == 0;
    if (had_old && !S_ISREG(st.st_mode) && !(links_ == LinkRule::replace && S_ISLNK(st.st_mode))) {
        const ReplaceResult r = not_a_file(st);
        return fail_and_discard(r.status, r.error);
    }
    std::string backup;
    bool moved = false;
    if (backup_suffix && had_old) {
        backup = target_ + backup_suffix;
        moved = ::rename(target_.c_str(), backup.c_str()) == 0;
    }
    if (::rename(temp_.c_str(), target_.c_str()) != 0) {
        const int e = errno;
        if (moved) ::rename(backup.c_str(), target_.c_str());  // the old file back under its name
        return fail_and_discard(ReplaceStatus::cannot_rename, e);
    }
    temp_.clear();
    return {};
}

ReplaceResult replace_file(const std::string& path, const void* data, size_t size, const char* backup_suffix)
{
    FileReplacer out;
    ReplaceResult r = out.open(path);
    if (r) r = out.write(data, size);
    if (r) r = out.commit(backup_suffix);
    return r;
}
