// seglist: turns the ROM image builder's symbol listing into the ROM map, one line per segment
// with its size and start, sorted by start.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "buildtools/buildtools_state.hpp"
#include "buildtools/file_io.hpp"
#include "buildtools/line_reader.hpp"
#include "buildtools/text_fields.hpp"
#include "common/terminal_text.hpp"

namespace {

constexpr size_t kStartSuffix = 15;  // "SegmentRomStart" after the segment name

using buildtools::SegmentEntry;

// The lines the builder's listing filter keeps: "RomStart " or "RomEnd " anywhere in the line.
bool is_rom_symbol_line(const std::string& line)
{
    return line.find("RomStart ") != std::string::npos || line.find("RomEnd ") != std::string::npos;
}

// ".globl <word> _<name> = <hex>"; false when the line has another form.
bool parse_symbol(const std::string& line, std::string& name, uint32_t& value)
{
    std::vector<std::string> w = buildtools::split_words(line);
    if (w.size() < 4 || w[0] != ".globl" || w[2].size() < 2 || w[2][0] != '_') return false;
    std::string number;
    if (w[3] == "=" && w.size() >= 5) number = w[4];
    else if (w[3].size() > 1 && w[3][0] == '=') number = w[3].substr(1);
    else return false;
    name = w[2].substr(1);
    return buildtools::parse_hex32(number, value);
}

bool comp(const SegmentEntry& a, const SegmentEntry& b) { return a.start < b.start; }

int fail(const std::string& text)
{
    std::fprintf(stderr, "seglist: %s\n", text.c_str());
    return 1;
}

}  // namespace

std::vector<SegmentEntry> buildtools::data;

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs(term_text("メモリーマップを指定してください\n"), stderr);
        return 1;
    }
    buildtools::TextLines in;
    if (!buildtools::read_input(argv[1], in.text, {"seglist"})) return 1;

    using buildtools::data;
    data.push_back({"bootarea", 0, 0});
    bool have_start = false, any_start = false;
    SegmentEntry pending;
    uint32_t last_start = 0;
    std::string line;
    int line_no = 0;
    int status = 0;
    while (buildtools::read_line(in, line)) {
        ++line_no;
        if (!is_rom_symbol_line(line)) continue;
        buildtools::strip_line_end(line);
        std::string name;
        uint32_t value = 0;
        if (!parse_symbol(line, name, value)) {
            status = fail(std::string(argv[1]) + ":" + std::to_string(line_no) + ": not a symbol line: " + line);
            break;
        }
        if (!have_start) {
            if (name.size() <= kStartSuffix) {
                status = fail(std::string(argv[1]) + ":" + std::to_string(line_no) +
                              ": start symbol too short for a segment name: " + name);
                break;
            }
            pending.name = name.substr(0, name.size() - kStartSuffix);
            pending.start = value;
            last_start = value;
            have_start = any_start = true;
            continue;
        }
        have_start = false;
        if (value < pending.start) {
            status = fail(std::string(argv[1]) + ":" + std::to_string(line_no) + ": segment " + pending.name +
                          " ends before it starts");
            break;
        }
        pending.size = value - pending.start;
        if (pending.size) data.push_back(pending);
    }
    if (status) return status;
    if (have_start) return fail("segment " + pending.name + " has a start but no end");

    data[0].size = data.size() > 1 ? data[1].start : (any_start ? last_start : 0);
    std::stable_sort(data.begin(), data.end(), comp);
    for (const SegmentEntry& s : data) std::printf("%s.d %x %x\n", s.name.c_str(), s.size, s.start);
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) return fail("cannot write the map");
    return 0;
}
