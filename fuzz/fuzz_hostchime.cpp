// hostchime's host list file and the lines of rwho it reads, as host_chk takes them (the input:
// the list's text and rwho's output as parts; rwho itself is not run).
#include <sstream>

#include "fuzz/harness.hpp"
#include "hostchime/host_lists.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<std::string_view> p = fuzz::parts(data, size, 2);
    fuzz::returns([&] {
        const std::vector<std::string> listed = parse_host_list(std::string(p[0]));
        std::vector<std::string> rwho;
        std::istringstream lines{std::string(p[1])};
        for (std::string line; std::getline(lines, line);) rwho.push_back(line);
        for (const std::string& host : logged_in_hosts(rwho, listed)) remote_play_command("/usr/local/sound/" + host);
    });
    return 0;
}
