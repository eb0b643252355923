// The image-mode launchers: the child program is started by name from PATH with an argument
// vector (no shell), the editor waits with its main window unmapped, and IMAGE1 reads the
// exchange files back only when the image tool exited normally.
#include "editor/shell/image_launchers.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/terminal_text.hpp"
#include "editor/files/state_backup.hpp"
#include "editor/shell/crash_exit.hpp"
#include "editor/shell/shell_state.hpp"
#include "editor/shell/xlayer/xlayer.hpp"

extern char** environ;

int run_image_program(const char* program, const char* display_name) {
    // The child's environment: ours, with DISPLAY naming the editor's display when asked.
    std::vector<std::string> env_text;
    for (char** e = environ; *e; ++e)
        if (!display_name || std::strncmp(*e, "DISPLAY=", 8) != 0) env_text.emplace_back(*e);
    if (display_name) env_text.push_back(std::string("DISPLAY=") + display_name);
    std::vector<char*> envp;
    for (std::string& e : env_text) envp.push_back(e.data());
    envp.push_back(nullptr);
    Unmap_window(m_window);
    flush();
    // The crash exits must not run in the child between fork and exec: held off until the
    // child has put them back to the default.
    sigset_t block, old;
    sigemptyset(&block);
    for (int s : kCrashSignals) sigaddset(&block, s);
    sigprocmask(SIG_BLOCK, &block, &old);
    // The child writes exec's error into this pipe; a successful exec closes it unwritten.
    int report[2] = {-1, -1};
    if (pipe2(report, O_CLOEXEC) != 0) report[0] = report[1] = -1;
    pid_t pid = fork();
    if (pid == 0) {
        // Only async-signal-safe calls here: no editor code but the signals' reset, no stdio,
        // nothing on the X connection (whose descriptor is close-on-exec).
        default_crash_signals();
        sigprocmask(SIG_SETMASK, &old, nullptr);
        char* const argv[] = {const_cast<char*>(program), nullptr};
        execvpe(program, argv, envp.data());
        int exec_errno = errno;
        if (report[1] >= 0) {
            ssize_t ignored = write(report[1], &exec_errno, sizeof exec_errno);
            (void)ignored;
        }
        _exit(127);
    }
    int err = errno;
    sigprocmask(SIG_SETMASK, &old, nullptr);
    if (report[1] >= 0) close(report[1]);
    int exec_errno = 0;
    if (pid > 0 && report[0] >= 0) {
        ssize_t got;
        while ((got = read(report[0], &exec_errno, sizeof exec_errno)) < 0 && errno == EINTR) {
        }
        if (got != static_cast<ssize_t>(sizeof exec_errno)) exec_errno = 0;
    }
    if (report[0] >= 0) close(report[0]);
    if (pid < 0) {
        Map_window0(m_window);
        flush();
        fprintf(stderr, "pid=(-1): %s\n", strerror(err));
        return -1;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (exec_errno != 0) fprintf(stderr, "kiv: cannot start %s: %s\n", program, strerror(exec_errno));
    Map_window0(m_window);
    // The image tool installed its own colours, and the server fell back to the default ones
    // when it ended.
    colormap_reinstall();
    flush();
    return status;
}

void image1_main() {
    flush();
    // Without complete exchange files the image tool would work on, and hand back, old banks.
    if (img_data_save() != 0) {
        fputs(term_text("kiv: 画像ツールへの受け渡しファイルを書けません\n"), stderr);
        return;
    }
    // On the editor's own display, whichever display DISPLAY names.
    int status = run_image_program("img_kiv", DisplayString(display));
    if (status != -1 && WIFEXITED(status)) img_data_load();
}

void image2_main() { run_image_program("trv"); }
void image3_main() { run_image_program("trv2"); }
