// The target program list KIV_pglist.dat as the ZEFLIST dialog reads it. The names taken must
// be the file's own: its first ten lines that are no comment, not blank and fit a name, each
// without its leading blanks.
#include <cstring>
#include <string>
#include <vector>

#include "editor/target/list_text.hpp"
#include "editor/target/target_state.hpp"
#include "fuzz/editor_pools.hpp"
#include "fuzz/harness.hpp"

namespace {

std::vector<std::string> names_of(const std::string& text) {
    std::vector<std::string> names;
    size_t at = 0, others = 0;
    while (at < text.size() && names.size() < 10 && others < LIST_MAX_LINES) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        if (line.empty() || line[0] == '#') continue;
        ++others;
        const size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.size() > LIST_LINE_MAX || line.size() - start > 50) continue;
        names.push_back(line.substr(start));
    }
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::editor_pools();
    fuzz::put_file(fuzz::settings_dir() + "KIV_pglist.dat", data, size);
    fuzz::returns([] { read_pglist(); });
    const std::vector<std::string> names = names_of(std::string(reinterpret_cast<const char*>(data), size));
    for (int i = 0; i < kProgramNames; ++i) {
        const std::string want = i < static_cast<int>(names.size()) ? names[i] : "";
        if (!std::memchr(pglist[i], 0, sizeof pglist[i]) || std::strcmp(pglist[i], want.c_str()) != 0)
            fuzz::fail("harness: program name %d is not the file's", i);
    }
    return 0;
}
