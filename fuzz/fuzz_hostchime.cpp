// hostchime's host list file, read from a file as a press reads it, and the lines of rwho it
// reads (the input: the list's text and rwho's output as parts; rwho itself is not run). The
// names must be the list's lines as written, those longer than a host name left out, of at most
// 255 lines within a bound of bytes; the logged-in hosts those that rwho's lines show and the
// list names, each once, in the order of their first line.
#include <sstream>

#include "fuzz/harness.hpp"
#include "hostchime/host_lists.hpp"
#include "hostchime/hostchime_state.hpp"

namespace {

std::vector<std::string> plain_host_list(std::string_view text) {
    // Past the bound, what follows the last whole line is cut off.
    if (text.size() > kMaxHostListBytes) text = text.substr(0, text.substr(0, kMaxHostListBytes).rfind('\n') + 1);
    std::vector<std::string> names;
    std::istringstream lines{std::string(text)};
    size_t count = 0;
    for (std::string line; count++ < kHostListSize - 1 && std::getline(lines, line);)
        if (line.size() <= kMaxHostName) names.push_back(line);
    return names;
}

std::vector<std::string> plain_logged_in(const std::vector<std::string>& rwho, const std::vector<std::string>& listed) {
    std::vector<std::string> out;
    for (const std::string& raw : rwho) {
        // The first 255 characters of a line, up to a NUL, and their first two words.
        const std::string line = raw.substr(0, 255);
        std::istringstream words{std::string(line.c_str())};
        std::string user, where;
        if (!(words >> user >> where)) continue;
        const std::string host = where.substr(0, where.find(':'));
        const auto has = [&](const std::vector<std::string>& list) {
            for (const std::string& s : list)
                if (s == host) return true;
            return false;
        };
        if (has(listed) && !has(out) && out.size() < kHostListSize - 1) out.push_back(host);
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<std::string_view> p = fuzz::parts(data, size, 2);
    const std::string path = fuzz::scratch_file("Gwep");
    fuzz::put_file(path, p[0]);
    fuzz::returns([&] {
        std::vector<std::string> listed;
        if (read_host_list(path, &listed) != HostListRead::read) fuzz::fail("hostchime harness: the list was not read");
        if (listed != plain_host_list(p[0]))
            fuzz::fail("hostchime harness: %zu names read, not the %zu the list's lines give", listed.size(),
                       plain_host_list(p[0]).size());
        std::vector<std::string> rwho;
        std::istringstream lines{std::string(p[1])};
        for (std::string line; std::getline(lines, line);) rwho.push_back(line);
        const std::vector<std::string> hosts = logged_in_hosts(rwho, listed);
        if (hosts != plain_logged_in(rwho, listed))
            fuzz::fail("hostchime harness: %zu hosts logged in, not %zu", hosts.size(), plain_logged_in(rwho, listed).size());
        for (const std::string& host : hosts) remote_play_command("/usr/local/sound/" + host);
    });
    return 0;
}
