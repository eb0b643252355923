// The outside transfer command, started with posix_spawnp so that names from the lists and the
// environment are passed as they are, whatever blanks or shell characters they hold.
#include "editor/target/trans_command.hpp"

#include <errno.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>

extern char** environ;

const char* trans_command_name()
{
    const char* name = std::getenv("KIV_TRANS");
    return (name && *name) ? name : "trans";
}

int run_trans(const std::vector<std::string>& words)
{
    for (const std::string& w : words)
        if (w.find('\n') != std::string::npos) return -1;
    std::vector<std::string> argv_text;
    argv_text.emplace_back(trans_command_name());
    argv_text.insert(argv_text.end(), words.begin(), words.end());
    std::vector<char*> argv;
    for (std::string& s : argv_text) argv.push_back(s.data());
    argv.push_back(nullptr);

    // The command starts with the default SIGPIPE whatever the editor has made of it.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);
    pid_t pid = -1;
    int err = posix_spawnp(&pid, argv[0], nullptr, &attr, argv.data(), environ);
    posix_spawnattr_destroy(&attr);
    if (err != 0) return -3;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -3;
    }
    return (WIFEXITED(status) && WEXITSTATUS(status) == 0) ? 0 : -3;
}
