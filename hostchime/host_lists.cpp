// Program directory, host lists and the remote sound starts of the host chime.
#include "hostchime/host_lists.hpp"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/child_runner.hpp"
#include "common/whole_input.hpp"
#include "hostchime/hostchime_state.hpp"

char pro_name[256];
char* host_data[kHostListSize];
char* host_name[kHostListSize];

namespace {

std::vector<const char*> argv_of(const std::vector<std::string>& args) {
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    argv.push_back(nullptr);
    return argv;
}

void free_list(char** list) {
    for (int i = 0; i < kHostListSize; ++i) {
        std::free(list[i]);
        list[i] = nullptr;
    }
}

void fill_list(char** list, const std::vector<std::string>& names) {
    for (size_t i = 0; i < names.size() && i + 1 < static_cast<size_t>(kHostListSize); ++i)
        list[i] = strdup(names[i].c_str());
}

std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t nl = text.find('\n', start);
        if (nl == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, nl - start));
        start = nl + 1;
    }
    return lines;
}

}  // namespace

bool read_command_lines(const std::vector<std::string>& argv, std::vector<std::string>* lines) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return false;
    ChildOptions how;
    how.stdout_fd = fds[1];
    const ChildStart child = start_child(argv_of(argv).data(), how);
    close(fds[1]);
    if (!child) {
        close(fds[0]);
        return false;
    }
    std::string text;
    char buf[4096];
    for (;;) {
        ssize_t n = read(fds[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        text.append(buf, static_cast<size_t>(n));
    }
    close(fds[0]);
    const int status = wait_for_child(child.pid);
    if (status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 127 && text.empty()) return false;
    *lines = split_lines(text);
    return true;
}

std::string program_dir_from_which(const std::string& which_line, const std::string& invocation) {
    std::string path = which_line;
    if (!path.empty() && path.back() == '\n') path.pop_back();
    // Only the program's own file name is cut, so that a path given with the invocation
    // keeps its directory.
    size_t slash = invocation.rfind('/');
    std::string base = slash == std::string::npos ? invocation : invocation.substr(slash + 1);
    if (path.size() >= base.size() && path.compare(path.size() - base.size(), base.size(), base) == 0)
        path.resize(path.size() - base.size());
    else
        path.clear();
    return path;
}

std::string program_dir_from_exe(const char* self_exe) {
    char path[4096];
    const ssize_t n = readlink(self_exe, path, sizeof path - 1);
    if (n <= 0) return "";
    std::string dir(path, static_cast<size_t>(n));
    const size_t slash = dir.rfind('/');
    if (slash == std::string::npos) return "";
    dir.resize(slash + 1);
    return dir.size() < sizeof pro_name ? dir : "";
}

std::string find_program_dir(const std::string& invocation, const char* self_exe) {
    // Neither `which` nor the current directory says where a program started by a relative
    // path from elsewhere lies; the running executable does.
    if (std::string dir = program_dir_from_exe(self_exe); !dir.empty()) return dir;
    std::vector<std::string> lines;
    if (!read_command_lines({"which", invocation}, &lines) || lines.empty() || lines[0].empty())
        return "";
    std::string dir = program_dir_from_which(lines[0].substr(0, 255), invocation);
    // A directory relative to "." (or none at all) is the current one.
    if (dir.empty() || dir[0] == '.') {
        std::vector<std::string> pwd;
        if (!read_command_lines({"pwd"}, &pwd) || pwd.empty() || pwd[0].empty()) return "";
        dir = pwd[0].substr(0, 254) + "/";
    }
    return dir;
}

HostListRead read_host_list(const std::string& path, std::vector<std::string>* names) {
    names->clear();
    // A FIFO with no writer would hold the press in open(); it is refused without waiting.
    InputResult opened;
    const int fd = open_input(path.c_str(), opened);
    if (fd < 0) {
        if (opened.status == InputStatus::not_a_file) return HostListRead::not_a_file;
        errno = opened.error;
        return errno == ENOENT || errno == ENOTDIR ? HostListRead::missing : HostListRead::cannot_open;
    }
    std::string line;
    bool too_long = false;  // the line read so far is past kMaxHostName: it names no host
    size_t lines = 0, left = kMaxHostListBytes;
    char buf[4096];
    for (;;) {
        if (left == 0) {  // cut off: the line read so far may be the start of a longer one
            ::close(fd);
            return HostListRead::read;
        }
        const ssize_t n = ::read(fd, buf, std::min(sizeof buf, left));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int err = errno;
            ::close(fd);
            names->clear();
            errno = err;
            return HostListRead::cannot_read;
        }
        if (n == 0) break;
        left -= size_t(n);
        for (const char *p = buf, *end = buf + n; p < end;) {
            const char* nl = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)));
            const char* stop = nl ? nl : end;
            too_long = too_long || line.size() + size_t(stop - p) > kMaxHostName;
            if (!too_long) line.append(p, stop);
            if (!nl) break;
            if (!too_long) names->push_back(line);
            line.clear();
            too_long = false;
            if (++lines == static_cast<size_t>(kHostListSize - 1)) {
                ::close(fd);
                return HostListRead::read;
            }
            p = nl + 1;
        }
    }
    ::close(fd);
    if (!line.empty() && !too_long) names->push_back(line);  // a last line without a newline
    return HostListRead::read;
}

std::vector<std::string> logged_in_hosts(const std::vector<std::string>& rwho_lines,
                                         const std::vector<std::string>& listed) {
    std::vector<std::string> out;
    for (const auto& raw : rwho_lines) {
        std::string line = raw.substr(0, 255);
        char user[256], where[256];
        if (std::sscanf(line.c_str(), "%255s %255s", user, where) != 2) continue;
        std::string host = where;
        if (size_t colon = host.find(':'); colon != std::string::npos) host.resize(colon);
        bool is_listed = false;
        for (const auto& l : listed) is_listed = is_listed || l == host;
        if (!is_listed) continue;
        bool seen = false;
        for (const auto& o : out) seen = seen || o == host;
        if (!seen && out.size() + 1 < static_cast<size_t>(kHostListSize)) out.push_back(host);
    }
    return out;
}

void host_chk() {
    free_list(host_data);
    std::vector<std::string> listed;
    const std::string path = std::string(pro_name) + "Gwep";
    const HostListRead read = read_host_list(path, &listed);
    if (read == HostListRead::not_a_file)
        std::fprintf(stderr, "hostchime: %s: Not a regular file\n", path.c_str());
    else if (read == HostListRead::cannot_open || read == HostListRead::cannot_read)
        std::fprintf(stderr, "hostchime: %s: %s\n", path.c_str(), std::strerror(errno));
    fill_list(host_data, listed);

    free_list(host_name);
    std::vector<std::string> lines;
    if (read_command_lines({"rwho"}, &lines)) fill_list(host_name, logged_in_hosts(lines, listed));
}

std::string remote_play_command(const std::string& path) {
    // The remote shell reads this line: the path goes in single quotes.
    std::string quoted = "'";
    for (char c : path) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    quoted += "'";
    return "playaifc " + quoted + " > /dev/null";
}

int oto(const char* sound) {
    host_chk();
    std::string path = std::string(pro_name) + sound;
    int result = static_cast<int>(path.size());
    for (int i = 0; i < kHostListSize && host_name[i]; ++i) {
        // In the background, never waited for, so every host plays at about the same time.
        ChildOptions how;
        how.detached = true;
        const ChildStart child = start_child(
            argv_of({"rsh", host_name[i], "-n", remote_play_command(path)}).data(), how);
        result = child.no_process ? -1 : 0;
    }
    return result;
}
