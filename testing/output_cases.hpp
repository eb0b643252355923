// Fixtures for the places a writer may find at its output's path: a regular file of mode 0600, a
// symbolic link to a file in another directory, a FIFO and a character device, and the check of
// what each path is after the writer ran (replaced with the mode and group kept and the link left
// a link, or, for what is not a regular file, refused with everything as it was).
#pragma once

#include <string>
#include <vector>

namespace kivtest {

enum class OutputKind {
    regular,  // a file of mode 0600
    symlink,  // a relative link to "elsewhere/<name>", a file of mode 0640 (as root, of another group)
    fifo,     // a FIFO with no reader
    device,   // a character device (the numbers of /dev/null), made with mknod: only as root
};

// The kinds this run can make: all but the device when not running as root.
std::vector<OutputKind> output_kinds();
const char* output_kind_name(OutputKind kind);
// A FIFO or a device: the writer must refuse it.
inline bool refused_output(OutputKind kind) { return kind == OutputKind::fifo || kind == OutputKind::device; }

// One output path made as its kind says, in `dir` (which must exist); an existing file holds
// `old_bytes`.
class OutputPlace {
public:
    OutputPlace(OutputKind kind, const std::string& dir, const std::string& name, const std::string& old_bytes);
    const std::string& path() const { return path_; }
    OutputKind kind() const { return kind_; }
    // The file whose bytes a write replaces: the path itself, or the link's target.
    std::string written_file() const;

    // What differs from the outcome the kind asks for, or "" when there is none: a regular file
    // or a link's target that holds `bytes` with its old mode and group, the link still a link to
    // it, and (with `backup_suffix`) the old bytes beside that file under the suffix; or, for a
    // kind that is refused, the path as it was made. Either way no name has appeared in or gone
    // from the path's directory or the link target's, other than the backup.
    std::string check(const std::string& bytes, const char* backup_suffix = nullptr) const;
    // What differs from the place as it was made, or "" when nothing does.
    std::string unchanged() const;

private:
    OutputKind kind_;
    std::string dir_, name_, path_, old_;
    std::vector<std::string> names_before_, elsewhere_before_;
    std::string path_before_, file_before_;
    unsigned gid_ = 0;
};

// One line of what stands at a path: "file 600 <contents>", "link <target>", "fifo",
// "device 1,3", "directory", "missing".
std::string describe_path(const std::string& path);
// A file's contents as describe_path shows them: up to 40 bytes as they are, longer ones by
// their size and a hash.
std::string content_text(const std::string& bytes);

// Gives a file what a user sets on one shared with a colleague: a grant in its ACL (`setfacl -m
// u:nobody:rw`) and two user attributes, one of them binary. False, with the reason in `why`,
// where the file system (or a missing setfacl) takes none.
bool share_file(const std::string& path, std::string& why);
// What a file carries beside its bytes: its mode bits, its ACL as `getfacl` shows it, and every
// extended attribute it lists, "name=<hex value>" in their order.
std::string attributes_text(const std::string& path);

}  // namespace kivtest
