// Output files written to a temporary name and renamed into place.
#include "converters/out_file.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

OutFile::~OutFile()
{
    discard();
}

void OutFile::discard()
{
    if (fp_) std::fclose(fp_);
    fp_ = nullptr;
    if (!temp_.empty()) unlink(temp_.c_str());
    temp_.clear();
}

bool OutFile::open(const std::string& path)
{
    path_ = path;
    // A directory in the output's place is refused here, before any work is done for it.
    struct stat st;
    if (stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        errno = EISDIR;
        return false;
    }
    const size_t slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    std::string name = dir + ".tmpXXXXXX";
    std::vector<char> buf(name.begin(), name.end());
    buf.push_back('\0');
    const int fd = mkstemp(buf.data());
    if (fd < 0) return false;
    temp_ = buf.data();
    // mkstemp makes the file private; give it the mode a plain create would.
    const mode_t um = umask(0);
    umask(um);
    fchmod(fd, 0666 & ~um);
    fp_ = fdopen(fd, "wb");
    if (!fp_) {
        const int e = errno;
        close(fd);
        errno = e;
        return false;
    }
    return true;
}

bool OutFile::write(const void* data, size_t n)
{
    if (failed_ || !fp_) return false;
    if (n && std::fwrite(data, 1, n, fp_) != n) {
        failed_ = true;
        error_ = errno;
        return false;
    }
    return true;
}

bool OutFile::commit()
{
    if (!fp_) return false;
    if (failed_) {
        errno = error_ ? error_ : EIO;
        return false;
    }
    const bool flushed = std::fflush(fp_) == 0;
    int e = errno;
    const bool closed = std::fclose(fp_) == 0;
    if (flushed && !closed) e = errno;
    fp_ = nullptr;
    if (!flushed || !closed) {
        errno = e ? e : EIO;
        return false;
    }
    if (rename(temp_.c_str(), path_.c_str()) != 0) return false;
    temp_.clear();
    return true;
}
