// Finding the program directory, reading the host list and the logged-in hosts, and playing a
// sound on each of them. No X here: the buttons only call `oto`.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "hostchime/hostchime_state.hpp"

// Runs a program found on PATH with an argument vector (no shell) and returns every line it
// writes on standard output; false when it cannot be started.
bool read_command_lines(const std::vector<std::string>& argv, std::vector<std::string>* lines);

// The program directory from the first line `which` printed for the invocation name: the line
// without its newline and the program's own file name, so it ends in "/" (or is empty).
std::string program_dir_from_which(const std::string& which_line, const std::string& invocation);
// The directory of the running program's file (the link `self_exe` names), ending in "/"; ""
// when the link cannot be read.
std::string program_dir_from_exe(const char* self_exe);
// The directory of the program, "" when it cannot be found: that of the running executable,
// whatever the current directory and however the program was started. Only without that link
// it asks `which` for the invocation name, a directory relative to "." being the current one.
std::string find_program_dir(const std::string& invocation, const char* self_exe = "/proc/self/exe");

// The longest host name kept: rwho's lines are read to 255 characters, so a longer name could
// never be seen logged in.
constexpr size_t kMaxHostName = 255;

// The most of the host list file read: room for the most names kept, each of the longest name
// and its newline, so that over-long lines cannot make the read go on.
constexpr size_t kMaxHostListBytes = size_t(kHostListSize - 1) * (kMaxHostName + 1);

// How reading the host list file ended.
enum class HostListRead { read, missing, cannot_open, not_a_file, cannot_read };

// Host names from the host list file, one per line as written, in a few KiB whatever the file
// holds: a line longer than kMaxHostName skipped, reading stopped after 255 lines (a skipped one
// counted) or kMaxHostListBytes, the line cut there dropped. Only a regular file is read; a FIFO
// or device is refused without waiting on it. `names` is empty unless the file was read; errno
// tells why it could not be opened or read.
HostListRead read_host_list(const std::string& path, std::vector<std::string>* names);
// The listed hosts that rwho's lines show with somebody logged in, each once, in the order of
// first appearance.
std::vector<std::string> logged_in_hosts(const std::vector<std::string>& rwho_lines,
                                         const std::vector<std::string>& listed);

// Rebuilds `host_data` from "<pro_name>Gwep" and `host_name` from the output of rwho.
void host_chk();
// Plays the sound file of the program directory on every logged-in listed host, in the
// background; the last start's status, or the path's length when nobody is logged in.
int oto(const char* sound);

// The command that the remote host runs for one sound: its output goes to /dev/null.
std::string remote_play_command(const std::string& path);
