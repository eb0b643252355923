// The stand-in transfer command: each run appends its words, one per line, and an end mark.
#include "editor/target/tests/fake_trans.hpp"

#include <stdlib.h>
#include <sys/stat.h>

FakeTrans::FakeTrans()
{
    const char* path = getenv("PATH");
    old_path_ = path ? path : "";
    kivtest::write_file(dir_.file("trans"),
                        "#!/bin/sh\n"
                        "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$(dirname \"$0\")/log\"; done\n"
                        "echo '--end--' >> \"$(dirname \"$0\")/log\"\n"
                        "exit $(cat \"$(dirname \"$0\")/status\")\n");
    chmod(dir_.file("trans").c_str(), 0755);
    set_status(0);
    setenv("PATH", (dir_.path() + ":" + old_path_).c_str(), 1);
    unsetenv("KIV_TRANS");
}

FakeTrans::~FakeTrans() { setenv("PATH", old_path_.c_str(), 1); }

void FakeTrans::set_status(int status) { kivtest::write_file(dir_.file("status"), std::to_string(status) + "\n"); }

void FakeTrans::clear() { kivtest::write_file(dir_.file("log"), ""); }

std::vector<std::vector<std::string>> FakeTrans::calls() const
{
    std::vector<std::vector<std::string>> out;
    if (!kivtest::file_exists(dir_.file("log"))) return out;
    std::string text = kivtest::read_file(dir_.file("log"));
    std::vector<std::string> cur;
    size_t i = 0;
    while (i < text.size()) {
        size_t nl = text.find('\n', i);
        std::string line = text.substr(i, nl - i);
        i = nl == std::string::npos ? text.size() : nl + 1;
        if (line == "--end--") {
            out.push_back(cur);
            cur.clear();
        } else {
            cur.push_back(line);
        }
    }
    return out;
}
