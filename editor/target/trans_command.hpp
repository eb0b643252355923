// The outside transfer command that sends files to the board: run by name with an argument
// vector (never through a shell), its exit status the only answer read.
#pragma once

#include <string>
#include <vector>

// The command's name: KIV_TRANS from the environment, "trans" when it is not set.
const char* trans_command_name();

// Runs the command with these words after its name and waits for it. Returns 0 on exit status 0;
// -3 when it cannot be started or ends otherwise; -1 (nothing run) when a word holds a newline.
int run_trans(const std::vector<std::string>& words);
