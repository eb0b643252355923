// textbake on message files named by its list file. The input's first byte chooses the options
// (bits 0-5: -e -b -n -m -t -l8) and the form of the rest (bit 7): clear, the rest is the message
// file "m.msg" of the list "m.msg\n"; set, the rest is three parts (fuzz::parts): the list, then
// the message files "a.msg" and "b.msg". The outputs must be written exactly when every name of
// the list names a regular file, their enumerators must follow the list's names in order, and
// the table's offsets must rise within the data, each aligned unless -b.
// The program's source is built from its EUC-JP copy (see CMakeLists.txt) so that its literals
// are the bytes it compares.
#define main textbake_main
#include "textbake_eucjp.cpp"
#undef main

#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <sstream>

#include "fuzz/file_bytes.hpp"
#include "fuzz/harness.hpp"
#include "fuzz/tool_checks.hpp"

namespace {

// The enum file's names, one a line "\t<name>,\t/* <n> */".
std::vector<std::string> enumerators(const std::string& header) {
    std::vector<std::string> out;
    std::istringstream lines(header);
    for (std::string line; std::getline(lines, line);) {
        const size_t comma = line.find(",\t/* ");
        if (line.size() > 1 && line[0] == '\t' && comma != std::string::npos) out.push_back(line.substr(1, comma - 1));
    }
    return out;
}

// Each listed file's enumerators, numbered from 0, in the list's order, as many for a file at
// each of its places in the list. The files' names give distinct enumerator stems.
void check_enumerators(const std::vector<std::string>& names, const std::vector<std::string>& got) {
    std::map<std::string, size_t> starts;
    size_t at = 0;
    for (const std::string& name : names) {
        std::string stem = "MSG_DATA_NUMBER_" + name;
        if (const size_t dot = stem.find('.'); dot != std::string::npos) stem.resize(dot);
        size_t n = 0;
        while (at < got.size() && got[at] == stem + "_" + std::to_string(n)) ++at, ++n;
        if (!starts.emplace(name, n).second && starts[name] != n)
            fuzz::fail("textbake harness: %s gave %zu message starts at one place of the list and %zu at another",
                       name.c_str(), starts[name], n);
    }
    if (at != got.size())
        fuzz::fail("textbake harness: enumerator %zu (%s) follows none of the list's names", at, got[at].c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    std::string list = "m.msg\n";
    if (data[0] & 0x80) {
        const std::vector<std::string_view> p = fuzz::parts(data + 1, size - 1, 3);
        // The names stay in the scratch directory: no "/" (nor a NUL, which the name would end at).
        list = std::string(p[0]);
        for (char& c : list)
            if (c == '/' || c == '\0') c = '_';
        fuzz::put_file(fuzz::scratch_file("a.msg"), p[1]);
        fuzz::put_file(fuzz::scratch_file("b.msg"), p[2]);
    } else {
        fuzz::put_file(fuzz::scratch_file("m.msg"), data + 1, size - 1);
    }
    fuzz::put_file(fuzz::scratch_file("list"), list);
    const char* const outputs[3] = {"out.dat", "out.tbl", "out.h"};
    for (const char* name : outputs) unlink(fuzz::scratch_file(name).c_str());

    // The list's names as textbake is to take them: each line without its newline and then a "\r".
    const std::vector<std::string> names = fuzz::lines_of({reinterpret_cast<const uint8_t*>(list.data()), list.size()});
    bool all_files = true;
    for (const std::string& name : names) {
        struct stat st;
        all_files = all_files && !name.empty() && stat(fuzz::scratch_file(name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
    }

    std::vector<std::string> args = {"textbake"};
    const char* const options[6] = {"-e", "-b", "-n", "-m", "-t", "-l8"};
    for (int bit = 0; bit < 6; ++bit)
        if (data[0] & (1 << bit)) args.push_back(options[bit]);
    for (const char* name : outputs) args.push_back(name);
    args.push_back("list");
    fuzz::run_main(textbake_main, args);

    const bool written = access(fuzz::scratch_file("out.h").c_str(), F_OK) == 0;
    if (written != all_files)
        fuzz::fail("textbake harness: the outputs were %s, but %s", written ? "written" : "not written",
                   all_files ? "every listed name is a file" : "a listed name is no file");
    if (!written) return 0;
    check_enumerators(names, enumerators(fuzz::file_text(fuzz::scratch_file("out.h"))));
    const std::string table = fuzz::file_text(fuzz::scratch_file("out.tbl"));
    const size_t data_size = fuzz::file_text(fuzz::scratch_file("out.dat")).size();
    if (table.size() % 4) fuzz::fail("textbake harness: a table of %zu bytes", table.size());
    const fuzz::Bytes ends{reinterpret_cast<const uint8_t*>(table.data()), table.size()};
    uint32_t last = 0;
    for (size_t i = 0; i < table.size(); i += 4) {
        const uint32_t end = ends.be32(i);
        if (end < last || end > data_size || (!(data[0] & 2) && end % 8))
            fuzz::fail("textbake harness: message %zu ends at %u, after %u, in %zu bytes of data", i / 4, end, last, data_size);
        last = end;
    }
    return 0;
}
