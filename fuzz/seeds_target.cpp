// Seeds of the target link's readers: the target tests' fixture program list, address table
// and transfer list, and parameter files written by the ZEF screens' own writer; then each with
// its counts and lengths at the ends of their ranges and one past them (names, lines, the
// table's 513 and the list's 522 lines, the list's numbers 0-255 and extension selectors 0-1,
// the address fields' numbers), and a parameter file of every screen mode.
#include <sstream>

#include "editor/files/tests/pool_helpers.hpp"
#include "editor/target/list_text.hpp"
#include "editor/target/target_state.hpp"
#include "editor/target/zef_fields.hpp"
#include "fuzz/seeds.hpp"

namespace seeds {

namespace {
std::string fixture(const char* name) { return slurp(std::string(KIV_SOURCE_DIR "/editor/target/tests/fixtures/") + name); }

using Lines = std::vector<std::string>;

Lines lines_of(const std::string& text) {
    Lines out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

std::string text_of(const Lines& lines) {
    std::string s;
    for (const std::string& line : lines) s += line + "\n";
    return s;
}

// The index of the n-th line that is no comment.
size_t body_line(const Lines& lines, size_t n) {
    for (size_t i = 0; i < lines.size(); ++i)
        if ((lines[i].empty() || lines[i][0] != '#') && n-- == 0) return i;
    return lines.size() - 1;
}

std::string with_line(Lines lines, size_t n, const std::string& line) {
    lines[body_line(lines, n)] = line;
    return text_of(lines);
}

std::string without_line(Lines lines, size_t n) {
    lines.erase(lines.begin() + static_cast<long>(body_line(lines, n)));
    return text_of(lines);
}

Files dat(ZefVariant v) {
    Files out;
    for (uint32_t seed : {1u, 2u}) {
        filetest::fresh_pools();
        filetest::randomise_state(seed);
        const std::string path = scratch("Z.DAT");
        if (zef_dat_save(v, path.c_str()) != 0) return {};
        out.push_back(slurp(path));
    }
    // Every screen mode (the low three bits of byte 0), and a file one byte short.
    for (int mode = 0; mode < 8; ++mode) out.push_back(patched(out[0], 0, std::string(1, static_cast<char>(mode | 0x10))));
    out.push_back(out[1].substr(0, out[1].size() - 1));
    return out;
}
}  // namespace

Files target_pglist() {
    const std::string list = fixture("KIV_pglist.dat");
    const std::string name(50, 'n'), line(LIST_LINE_MAX - 50, ' ');
    return {list, name + "\n" + name + "x\n" + line + name + "\n" + line + " " + name + "\n"};
}

Files target_addtbl() {
    const Lines table = lines_of(fixture("zef_main.ADD"));
    const std::string longest = "L: 1,2," + std::string(LIST_LINE_MAX - 7, '3');
    return {text_of(table),
            without_line(table, 0),
            text_of(table) + "EXTRA: 1,2,3\n",
            with_line(table, 1, longest),
            with_line(table, 1, longest + "3"),
            with_line(table, 1, "N: 7fffffffffffffff, 8000000000000000 ,0,extra"),
            with_line(table, 1, "N: -1,+1, "),
            with_line(table, 1, "N 1,2,3"),
            with_line(table, 1, "N: 1,2")};
}

Files target_lstfile() {
    const Lines list = lines_of(fixture("KIV.zef_main.LST"));
    const std::string stem(99, 'p');
    // An entry line of the longest length, its name of the longest kept.
    const std::string longest = "/" + std::string(98, 'e') + " 1" + std::string(LIST_LINE_MAX - 103, ' ') + " 0";
    return {text_of(list),
            with_line(list, 0, "255 1"),
            with_line(list, 0, "256 0"),
            with_line(list, 0, "1 2"),
            with_line(list, 1, "/" + stem.substr(1) + ".hex 1 0"),
            with_line(list, 1, "/" + stem + ".hex 255 1"),
            with_line(list, 1, "x.hex 0 2"),
            with_line(list, 3, longest),
            with_line(list, 3, longest + " "),
            with_line(list, 3, "e 256 0"),
            // A dot in a directory and none in the name, two in a name; the largest attribute.
            with_line(lines_of(with_line(list, 3, "/dir.v2/name 0 255")), 4, "a.b.c 1 128"),
            without_line(list, 3),
            text_of(list) + "extra 0 0\n"};
}

Files target_dat_zef_main() { return dat(kZefMain); }
Files target_dat_tl_main2() { return dat(kTlMain2); }

}  // namespace seeds
