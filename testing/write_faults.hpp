// Faults of the disk, and ends of the program, at chosen flushes and renames of a writer: linked
// into a test program, arm_write_faults arms them there; in a program's run, the environment of
// write_faults_env puts them before the C library (LD_PRELOAD of a module built from the same
// source) and arms them.
#pragma once

#include <map>
#include <string>

namespace kivtest {

struct WriteFaults {
    int flush = 0;        // the flush of a regular file, counted from 1, that fails (0: none; -1: every one)
    int flush_error = 0;  // with this errno (ENOSPC, EDQUOT, EIO)
    int rename = 0;       // the rename, counted from 1, that fails
    int rename_error = 0;
    int end_after = 0;    // the rename after which the process sends itself `end_signal`
    int end_signal = 0;
};

// Arms `faults` in this process, the counts starting afresh; WriteFaults{} disarms them.
void arm_write_faults(const WriteFaults& faults);

// The environment that arms `faults` in a program of the tree.
std::map<std::string, std::string> write_faults_env(const WriteFaults& faults);

}  // namespace kivtest
