// Whole-input reads and temporary-file-then-rename writes shared by the build tools.
#include "buildtools/file_io.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "common/terminal_text.hpp"

namespace buildtools {

InputResult read_whole_file(const std::string& path, std::vector<uint8_t>& data, size_t max_size)
{
    return read_whole_input(path.c_str(), data, max_size);
}

bool read_input(const std::string& path, std::vector<uint8_t>& data, const InputMessages& words, size_t max_size)
{
    InputResult r = read_whole_file(path, data, max_size);
    if (r) return true;
    std::fflush(stdout);
    const char* own = r.status == InputStatus::cannot_open ? words.cannot_open
                      : r.status == InputStatus::cannot_read ? words.cannot_read
                                                             : nullptr;
    if (own)
        std::fprintf(stderr, own, path.c_str());
    else
        std::fprintf(stderr, "%s: %s: %s\n", words.tool, path.c_str(), r.cause().c_str());
    return false;
}

namespace {

// Writes `data` into a new temporary file beside `path`; its name in `tmp`.
WriteResult write_temporary(const OutputFile& out, std::string& tmp)
{
    // The temporary file lives in the same directory so that the rename cannot cross file systems.
    const std::string& path = out.path;
    std::string::size_type slash = path.rfind('/');
    std::string dir = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    if (base.empty()) {
        errno = EISDIR;
        return WriteResult::cannot_open;
    }
    tmp = dir + "." + base + ".XXXXXX";
    int fd = ::mkstemp(tmp.data());
    if (fd < 0) {
        tmp.clear();
        return WriteResult::cannot_open;
    }

    struct stat st;
    mode_t mode = 0666;
    if (::stat(path.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::fchmod(fd, mode);

    const char* p = static_cast<const char*>(out.data);
    size_t left = out.size;
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            int saved = errno;
            ::close(fd);
            errno = saved ? saved : EIO;
            return WriteResult::cannot_write;
        }
        p += n;
        left -= size_t(n);
    }
    if (::close(fd) != 0) return WriteResult::cannot_write;
    return WriteResult::ok;
}

void remove_temporaries(const std::vector<std::string>& tmps)
{
    int saved = errno;
    for (const std::string& t : tmps)
        if (!t.empty()) ::unlink(t.c_str());
    errno = saved;
}

}  // namespace

WriteResult replace_files(const std::vector<OutputFile>& outputs, size_t& failed)
{
    for (size_t i = 0; i < outputs.size(); ++i) {
        struct stat st;
        if (::stat(outputs[i].path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
            failed = i;
            errno = EISDIR;
            return WriteResult::cannot_open;
        }
    }
    std::vector<std::string> tmps(outputs.size());
    for (size_t i = 0; i < outputs.size(); ++i) {
        WriteResult r = write_temporary(outputs[i], tmps[i]);
        if (r != WriteResult::ok) {
            failed = i;
            remove_temporaries(tmps);
            return r;
        }
    }
    for (size_t i = 0; i < outputs.size(); ++i) {
        if (::rename(tmps[i].c_str(), outputs[i].path.c_str()) != 0) {
            failed = i;
            remove_temporaries(std::vector<std::string>(tmps.begin() + long(i), tmps.end()));
            return WriteResult::cannot_open;
        }
    }
    return WriteResult::ok;
}

}  // namespace buildtools
