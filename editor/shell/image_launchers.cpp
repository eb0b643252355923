// The image-mode launchers: the child program is started by name from PATH with an argument
// vector (no shell), the editor waits with its main window unmapped, and IMAGE1 reads the
// exchange files back only when the image tool exited normally.
#include "editor/shell/image_launchers.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/terminal_text.hpp"
#include "editor/files/state_backup.hpp"
#include "editor/shell/program_start.hpp"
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
    char* const argv[] = {const_cast<char*>(program), nullptr};
    ProgramStart how;
    how.envp = envp.data();
    const Started child = start_program(argv, how);
    if (child.fork_error != 0) {
        Map_window0(m_window);
        flush();
        fprintf(stderr, "pid=(-1): %s\n", strerror(child.fork_error));
        return -1;
    }
    // A program that cannot be started ends as a shell reports it: status 127.
    int status = 127 << 8;
    if (child.exec_error != 0)
        fprintf(stderr, "kiv: cannot start %s: %s\n", program, strerror(child.exec_error));
    else
        status = wait_program(child.pid);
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
