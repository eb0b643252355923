// Fixtures for the runs that must refuse a bad input: a directory holding the run's files, some
// of them replaced by what no program may take as an input (a directory, an endless device, a
// file that cannot be read), and a check that the run changed nothing in it.
#pragma once

#include <map>
#include <string>

#include "testing/process.hpp"

namespace kivtest {

enum class Bad {
    directory,   // an empty directory
    endless,     // a link to /dev/zero
    unreadable,  // a link to /proc/self/mem: a regular file whose first read fails, also for root
    locked,      // a file of mode 000: unreadable only when not running as root
};

bool running_as_root();

class BadInputDir {
public:
    // `files` are written with their bytes, `bad` made as their kind says.
    BadInputDir(const std::map<std::string, std::string>& files, const std::map<std::string, Bad>& bad);
    const std::string& path() const { return dir_.path(); }
    std::string file(const std::string& name) const { return dir_.file(name); }
    // What differs from the directory as it was made: a name added or gone, a file whose bytes
    // or kind changed. Empty when the run left everything byte for byte as it was.
    std::string changes() const;

private:
    TempDir dir_;
    std::map<std::string, std::string> before_;
};

}  // namespace kivtest
