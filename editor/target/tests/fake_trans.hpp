// A stand-in transfer command for the tests: a script named "trans" first on PATH that logs its
// words and exits with a chosen status.
#pragma once

#include <string>
#include <vector>

#include "testing/process.hpp"

class FakeTrans {
public:
    FakeTrans();
    ~FakeTrans();
    void set_status(int status);
    // One word list per run, in order.
    std::vector<std::vector<std::string>> calls() const;
    void clear();

private:
    kivtest::TempDir dir_;
    std::string old_path_;
};
