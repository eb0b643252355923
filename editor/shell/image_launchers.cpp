// The image-mode launchers: the child program is started by name from PATH with an argument
// vector (no shell), the editor waits with its main window unmapped, and IMAGE1 reads the
// exchange files back only when the image tool exited normally.
#include "editor/shell/image_launchers.hpp"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "editor/files/state_backup.hpp"
#include "editor/shell/crash_exit.hpp"
#include "editor/shell/shell_state.hpp"
#include "editor/shell/xlayer/xlayer.hpp"

int run_image_program(const char* program) {
    Unmap_window(m_window);
    flush();
    // The crash exits must not run in the child between fork and exec: held off until the
    // child has put them back to the default.
    sigset_t block, old;
    sigemptyset(&block);
    for (int s : kCrashSignals) sigaddset(&block, s);
    sigprocmask(SIG_BLOCK, &block, &old);
    pid_t pid = fork();
    if (pid == 0) {
        // Only async-signal-safe calls here: no editor code, no stdio, nothing on the X
        // connection (whose descriptor is close-on-exec).
        for (int s : kCrashSignals) signal(s, SIG_DFL);
        sigprocmask(SIG_SETMASK, &old, nullptr);
        char* const argv[] = {const_cast<char*>(program), nullptr};
        execvp(program, argv);
        _exit(127);
    }
    int err = errno;
    sigprocmask(SIG_SETMASK, &old, nullptr);
    if (pid < 0) {
        Map_window0(m_window);
        flush();
        fprintf(stderr, "pid=(-1): %s\n", strerror(err));
        return -1;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    Map_window0(m_window);
    flush();
    return status;
}

void image1_main() {
    flush();
    // Without complete exchange files the image tool would work on, and hand back, old banks.
    if (img_data_save() != 0) {
        fprintf(stderr, "kiv: 画像ツールへの受け渡しファイルを書けません\n");
        return;
    }
    int status = run_image_program("img_kiv");
    if (status != -1 && WIFEXITED(status)) img_data_load();
}

void image2_main() { run_image_program("trv"); }
void image3_main() { run_image_program("trv2"); }
