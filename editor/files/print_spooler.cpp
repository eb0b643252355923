// The print spooler commands of the PRINT sub-menu (see print_spooler.hpp).
#include "editor/files/print_spooler.hpp"

#include <fcntl.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <new>

#include "editor/shell/program_start.hpp"

// Runs the spooler's lpq and lprm programs for the PRINT sub-menu and holds the resulting job
// list. copy_queue_read empties the list, starts lpq with its output on a pipe, has parse_lpq turn
// the text into jobs, then drains the pipe and waits for the child. print_lprm builds its
// arguments the same way and waits too, but leaves the list alone, so removed jobs stay listed
// until the next queue read. The list, its count and its scroll position are shared globals and
// are reset together.
std::vector<PrintJob> copy_jobs;
int copy_job_count = 0;
int copy_job_top = 0;

namespace {

// The blank-separated fields of a line.
std::vector<std::string> fields(const char* line) {
    std::vector<std::string> out;
    const char* s = line;
    while (*s) {
        while (*s && isspace(static_cast<unsigned char>(*s))) ++s;
        const char* e = s;
        while (*e && !isspace(static_cast<unsigned char>(*e))) ++e;
        if (e > s) out.emplace_back(s, e);
        s = e;
    }
    return out;
}

// Cuts the text to cap - 1 bytes and always terminates it, so cap must be at least 1; the 10-byte
// position field keeps 9.
void put(char* dst, size_t cap, const std::string& text) {
    snprintf(dst, cap, "%.*s", static_cast<int>(cap - 1), text.c_str());
}

// The pointers lead into the strings of args, so args must outlive the result and stay unchanged
// while it is used; the closing null marks the end of the vector.
std::vector<char*> argv_of(std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    return argv;
}

int wait_child(pid_t pid) { return wait_program(pid) < 0 ? -1 : 0; }

}  // namespace

std::string print_user_name() {
    struct passwd* pw = getpwuid(getuid());
    return pw && pw->pw_name ? pw->pw_name : "";
}

std::vector<PrintJob> parse_lpq(FILE* out, const std::string& user) {
    std::vector<PrintJob> jobs;
    char line[256];
    while (fgets(line, sizeof line, out)) {
        // strstr finds an empty string in every line, so without the first test an unknown user
        // would be given everybody's jobs.
        if (user.empty() || !strstr(line, user.c_str())) continue;
        std::vector<std::string> f = fields(line);
        char file_line[256];
        if (!fgets(file_line, sizeof file_line, out)) break;
        if (!strstr(file_line, "_=")) continue;
        std::string number;
        if (f.size() >= 4)
            for (char ch : f[3]) {
                if (!isdigit(static_cast<unsigned char>(ch))) break;
                number += ch;
            }
        // Nine digits and the terminator fill PrintJob::number, so put never shortens a number
        // into that of another job.
        if (number.empty() || number.size() > 9) continue;
        // A line longer than the buffer is read in pieces: a number that ends the piece may go on
        // in the next one, and a number cut short would name another job.
        const size_t len = strlen(line);
        if (len == sizeof line - 1 && line[len - 1] != '\n' && f.size() == 4 && number.size() == f[3].size() &&
            !isspace(static_cast<unsigned char>(line[len - 1])))
            continue;
        std::vector<std::string> ff = fields(file_line);
        PrintJob job{};
        put(job.file, sizeof job.file, ff.empty() ? "" : ff[0]);
        put(job.position, sizeof job.position, f.size() >= 2 ? f[1] : "");
        put(job.number, sizeof job.number, number);
        try {
            jobs.push_back(job);
        } catch (const std::bad_alloc&) {
            break;  // the jobs read so far are kept
        }
    }
    return jobs;
}

std::vector<std::string> lpq_args(const std::string& queue, const std::string& user) {
    return {"lpq", "-l", "-P" + queue, user};
}

std::vector<std::string> lprm_args(const std::string& queue, const std::vector<std::string>& jobs) {
    std::vector<std::string> args = {"lprm", "-P" + queue};
    args.insert(args.end(), jobs.begin(), jobs.end());
    return args;
}

int copy_queue_read(const std::string& queue) {
    copy_jobs.clear();
    copy_job_count = 0;
    copy_job_top = 0;
    const std::string user = print_user_name();
    std::vector<std::string> args = lpq_args(queue, user);
    std::vector<char*> argv = argv_of(args);

    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return -1;
    ProgramStart how;
    how.stdout_fd = fds[1];
    const Started started = start_program(argv.data(), how);
    // While this write end stays open the reads below never see end of file, even after lpq has
    // exited.
    close(fds[1]);
    if (!started) {
        close(fds[0]);
        return -1;
    }
    const pid_t pid = started.pid;
    FILE* out = fdopen(fds[0], "r");
    if (!out) {
        // Closing the read end first makes a child that is still writing fail instead of blocking,
        // so the wait can end.
        close(fds[0]);
        wait_child(pid);
        return -1;
    }
    copy_jobs = parse_lpq(out, user);
    // Read to the end, so that the command never blocks on a full pipe.
    char rest[256];
    while (fgets(rest, sizeof rest, out)) {
    }
    fclose(out);
    wait_child(pid);
    copy_job_count = static_cast<int>(copy_jobs.size());
    return copy_job_count > 0 ? 0 : -1;
}

int print_lprm(const std::string& queue, const std::vector<std::string>& jobs) {
    std::vector<std::string> args = lprm_args(queue, jobs);
    std::vector<char*> argv = argv_of(args);
    const Started started = start_program(argv.data());
    if (!started) return -1;
    return wait_child(started.pid);
}
