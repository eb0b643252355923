// The outside transfer command, started with an argument vector (no shell) so that names from the
// lists and the environment are passed as they are, whatever blanks or shell characters they hold.
#include "editor/target/trans_command.hpp"

#include <errno.h>
#include <sys/wait.h>

#include <cstdlib>

#include "editor/shell/program_start.hpp"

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
    ProgramStart how;
    how.default_sigpipe = true;
    const Started started = start_program(argv.data(), how);
    if (!started) return -3;
    const int status = wait_program(started.pid);
    return (status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0) ? 0 : -3;
}
