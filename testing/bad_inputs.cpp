// Directories of bad inputs and the check that a refused run left them as they were.
#include "testing/bad_inputs.hpp"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>

namespace kivtest {

namespace {

// Each entry as one text: its kind and its bytes (a link's target, a directory's names).
std::map<std::string, std::string> snapshot(const std::string& dir)
{
    std::map<std::string, std::string> out;
    DIR* d = ::opendir(dir.c_str());
    // A directory that cannot be opened gives an empty map, the same as one with no entries.
    if (!d) return out;
    while (dirent* e = ::readdir(d)) {
        std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        std::string path = dir + "/" + name;
        struct stat st;
        // lstat does not follow links, so a link to /dev/zero is recorded by its target and never
        // read, which would not end.
        if (::lstat(path.c_str(), &st) != 0) continue;
        if (S_ISLNK(st.st_mode)) {
            char target[PATH_MAX];
            // readlink adds no terminating zero, so the text takes its length from n; a failed
            // call leaves the target empty.
            ssize_t n = ::readlink(path.c_str(), target, sizeof target);
            out[name] = "link " + std::string(target, n > 0 ? size_t(n) : 0);
        } else if (S_ISDIR(st.st_mode)) {
            std::map<std::string, std::string> inner = snapshot(path);
            std::string names;
            // Only the names go in, in the map's sorted order, so the order readdir returns them
            // in cannot look like a change: entries b and a give "directory a b".
            for (const auto& [k, v] : inner) names += " " + k;
            out[name] = "directory" + names;
        } else if (!S_ISREG(st.st_mode)) {
            out[name] = "special " + std::to_string(st.st_mode) + " " + std::to_string(st.st_rdev);  // never opened
        } else {
            // The permission bits are part of the text, in decimal (0644 gives "file 420 "), so a
            // chmod alone counts as a change.
            out[name] = "file " + std::to_string(st.st_mode & 0777) + " " + read_file(path);
        }
    }
    ::closedir(d);
    return out;
}

}  // namespace

bool running_as_root() { return ::geteuid() == 0; }

BadInputDir::BadInputDir(const std::map<std::string, std::string>& files, const std::map<std::string, Bad>& bad)
{
    for (const auto& [name, bytes] : files) write_file(file(name), bytes);
    for (const auto& [name, kind] : bad) {
        const std::string path = file(name);
        switch (kind) {
        case Bad::directory: ::mkdir(path.c_str(), 0755); break;
        case Bad::endless: (void)::symlink("/dev/zero", path.c_str()); break;
        case Bad::unreadable: (void)::symlink("/proc/self/mem", path.c_str()); break;
        case Bad::locked:
            // The bytes go in first, since mode 0 would stop a non-root user from opening the file
            // to write.
            write_file(path, "locked");
            ::chmod(path.c_str(), 0);
            break;
        }
    }
    // Taken last, so that the bad entries belong to the state changes() compares with.
    before_ = snapshot(path());
}

std::string BadInputDir::changes() const
{
    std::map<std::string, std::string> after = snapshot(path());
    std::string out;
    for (const auto& [name, was] : before_) {
        auto it = after.find(name);
        if (it == after.end()) out += name + " is gone; ";
        else if (it->second != was) out += name + " changed; ";
    }
    // Names in both maps were compared above; a rename from a to b reads "a is gone; b appeared;
    // ".
    for (const auto& [name, now] : after)
        if (!before_.count(name)) out += name + " appeared; ";
    return out;
}

}  // namespace kivtest
