// Output places of each kind and the check of what a writer left there.
#include "testing/output_cases.hpp"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>

#include "testing/bad_inputs.hpp"
#include "testing/process.hpp"

namespace kivtest {

namespace {

// Builds an output path of a chosen kind, records how it and its surroundings look, and later
// compares that record with what a writer left. The writer has to run between the constructor,
// which takes the record as its last step, and check or unchanged, which describe the place afresh
// and return differences as text, empty when there are none. Type, mode, link target and contents
// are compared as the one-line strings of describe_path, the group by its number. Two further
// functions put an ACL entry and extended attributes on a file and print them as text.
constexpr unsigned kOtherGroup = 4242;  // a group root gives the link's target, to see it kept

// A directory that cannot be opened gives an empty list, so the kinds that make no "elsewhere"
// directory can be checked the same way as the link.
std::vector<std::string> names_in(const std::string& dir)
{
    std::vector<std::string> out;
    if (DIR* d = ::opendir(dir.c_str())) {
        while (dirent* e = ::readdir(d)) {
            const std::string n = e->d_name;
            if (n != "." && n != "..") out.push_back(n);
        }
        ::closedir(d);
    }
    // readdir promises no order, and listing_changes searches these lists with binary_search,
    // which needs them sorted.
    std::sort(out.begin(), out.end());
    return out;
}

std::string octal(unsigned mode)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%o", mode);
    return buf;
}

// The names that appeared in or went from a directory, but the one allowed new name.
std::string listing_changes(const std::string& dir, const std::vector<std::string>& before, const std::string& allowed)
{
    const std::vector<std::string> now = names_in(dir);
    std::string out;
    for (const std::string& n : before)
        if (!std::binary_search(now.begin(), now.end(), n)) out += n + " is gone; ";
    // An allowed name of "" matches no entry, so it permits nothing new. A permitted name is not
    // required here; check demands the backup separately.
    for (const std::string& n : now)
        if (n != allowed && !std::binary_search(before.begin(), before.end(), n)) out += n + " appeared; ";
    return out;
}

}  // namespace

std::vector<OutputKind> output_kinds()
{
    std::vector<OutputKind> kinds{OutputKind::regular, OutputKind::symlink, OutputKind::fifo};
    if (running_as_root()) kinds.push_back(OutputKind::device);
    return kinds;
}

const char* output_kind_name(OutputKind kind)
{
    switch (kind) {
    case OutputKind::regular: return "regular file 0600";
    case OutputKind::symlink: return "symbolic link";
    case OutputKind::fifo: return "FIFO";
    case OutputKind::device: return "character device";
    }
    return "?";
}

std::string describe_path(const std::string& path)
{
    struct stat st;
    // lstat looks at the path itself, so a link is told apart from the file it leads to.
    if (::lstat(path.c_str(), &st) != 0) return "missing";
    if (S_ISLNK(st.st_mode)) {
        char target[PATH_MAX];
        // readlink adds no terminating null, so the string is built from the returned length; a
        // failure (-1) gives an empty target.
        const ssize_t n = ::readlink(path.c_str(), target, sizeof target);
        return "link " + std::string(target, n > 0 ? size_t(n) : 0);
    }
    if (S_ISDIR(st.st_mode)) return "directory";
    // The type is settled before read_file is reached, because opening a FIFO that has no writer
    // would block the test.
    if (S_ISFIFO(st.st_mode)) return "fifo";
    if (S_ISCHR(st.st_mode)) return "device " + std::to_string(major(st.st_rdev)) + "," + std::to_string(minor(st.st_rdev));
    if (!S_ISREG(st.st_mode)) return "other";
    return "file " + octal(st.st_mode & 07777) + " " + content_text(read_file(path));
}

std::string content_text(const std::string& bytes)
{
    if (bytes.size() <= 40) return bytes;
    uint64_t h = 1469598103934665603ull;  // FNV-1a: long contents compare by size and hash
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%zu bytes #%016llx", bytes.size(), static_cast<unsigned long long>(h));
    return buf;
}

bool share_file(const std::string& path, std::string& why)
{
    // A zero byte in front and 0xff at the end show up a copy that treats the value as a C string;
    // sizeof passes all three bytes.
    const char bytes[] = {'\0', '\1', '\xff'};
    if (::setxattr(path.c_str(), "user.kiv.note", "shared", 6, 0) != 0 ||
        ::setxattr(path.c_str(), "user.kiv.bytes", bytes, sizeof bytes, 0) != 0) {
        why = std::string("no user attributes here: ") + std::strerror(errno);
        return false;
    }
    const RunResult r = run({"setfacl", "-m", "u:nobody:rw", path});
    if (r.status != 0) {
        why = "setfacl: " + r.err;
        return false;
    }
    return true;
}

std::string attributes_text(const std::string& path)
{
    struct stat st {};
    ::stat(path.c_str(), &st);
    // With -c getfacl leaves out its header of file name, owner and group, so the texts of two
    // different files can be compared.
    std::string text = "mode " + octal(st.st_mode & 07777) + "\n" + run({"getfacl", "-c", path}).out;
    char names[4096];
    const ssize_t n = ::listxattr(path.c_str(), names, sizeof names);
    // listxattr packs the names back to back, each ended by a null: "user.a" and "user.b" give n =
    // 14 with names at 0 and 7. An n of 0 or -1 skips the loop.
    for (const char* name = names; n > 0 && name < names + n; name += std::strlen(name) + 1) {
        char value[4096];
        const ssize_t size = ::getxattr(path.c_str(), name, value, sizeof value);
        text += std::string(name) + "=";
        for (ssize_t i = 0; i < size; ++i) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(value[i]));
            text += hex;
        }
        text += "\n";
    }
    return text;
}

OutputPlace::OutputPlace(OutputKind kind, const std::string& dir, const std::string& name, const std::string& old_bytes)
    : kind_(kind), dir_(dir), name_(name), path_(dir + "/" + name), old_(old_bytes)
{
    switch (kind) {
    case OutputKind::regular:
        // The umask may cut the mode of a new file, so the chmod after it sets exactly the 0600
        // that check expects.
        write_file(path_, old_bytes);
        ::chmod(path_.c_str(), 0600);
        break;
    case OutputKind::symlink: {
        ::mkdir((dir + "/elsewhere").c_str(), 0755);
        const std::string target = written_file();
        write_file(target, old_bytes);
        ::chmod(target.c_str(), 0640);
        // An owner of -1 leaves the owner as it is; only the group changes.
        if (running_as_root()) (void)::chown(target.c_str(), static_cast<uid_t>(-1), kOtherGroup);
        (void)::symlink(("elsewhere/" + name).c_str(), path_.c_str());
        break;
    }
    case OutputKind::fifo: ::mkfifo(path_.c_str(), 0644); break;
    case OutputKind::device: ::mknod(path_.c_str(), S_IFCHR | 0666, makedev(1, 3)); break;
    }
    struct stat st;
    // The group is read back, not assumed, since it depends on the directory and on whether the
    // chown took effect.
    if (::stat(written_file().c_str(), &st) == 0) gid_ = st.st_gid;
    // Recorded once everything is made, so the place's own file, link and directory do not count
    // as changes.
    names_before_ = names_in(dir_);
    elsewhere_before_ = names_in(dir_ + "/elsewhere");
    path_before_ = describe_path(path_);
    file_before_ = describe_path(written_file());
}

std::string OutputPlace::unchanged() const
{
    std::string out = listing_changes(dir_, names_before_, "") + listing_changes(dir_ + "/elsewhere", elsewhere_before_, "");
    if (describe_path(path_) != path_before_) out += name_ + " is \"" + describe_path(path_) + "\"; ";
    if (describe_path(written_file()) != file_before_) out += "the link's target is \"" + describe_path(written_file()) + "\"; ";
    return out;
}

std::string OutputPlace::written_file() const
{
    return kind_ == OutputKind::symlink ? dir_ + "/elsewhere/" + name_ : path_;
}

std::string OutputPlace::check(const std::string& bytes, const char* backup_suffix) const
{
    if (refused_output(kind_)) return unchanged();
    const bool link = kind_ == OutputKind::symlink;
    const std::string backup = backup_suffix ? name_ + backup_suffix : "";
    // The backup belongs beside the replaced file: for a link "a" and suffix "~" only elsewhere/a~
    // may appear, and the link's own directory must gain nothing.
    std::string out = listing_changes(dir_, names_before_, link ? "" : backup) +
                      listing_changes(dir_ + "/elsewhere", elsewhere_before_, link ? backup : "");
    auto expect = [&](const std::string& path, const std::string& want) {
        const std::string is = describe_path(path);
        if (is != want) out += path.substr(dir_.size() + 1) + " is \"" + is + "\", not \"" + want + "\"; ";
    };
    const std::string mode = link ? "640" : "600";
    if (link) expect(path_, "link elsewhere/" + name_);
    expect(written_file(), "file " + mode + " " + content_text(bytes));
    struct stat st;
    if (::stat(written_file().c_str(), &st) == 0 && st.st_gid != gid_)
        out += "the group " + std::to_string(gid_) + " became " + std::to_string(st.st_gid) + "; ";
    // The backup must keep the old mode as well as the old bytes. Without a suffix backup is
    // empty, so the null pointer is not used.
    if (!backup.empty()) expect(written_file() + backup_suffix, "file " + mode + " " + content_text(old_));
    return out;
}

}  // namespace kivtest
