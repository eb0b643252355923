// The command-line converters on inputs they must refuse (a directory, an endless device, a file
// that cannot be read, a missing file) and on an output that is a directory: status, message, and
// every file they found left byte for byte as it was, with nothing new beside them.
#include <gtest/gtest.h>

#include <cstdlib>

#include "converters/tests/fixtures.hpp"
#include "testing/bad_inputs.hpp"
#include "testing/output_cases.hpp"

namespace {

using kivtest::Bad;

struct Case {
    std::vector<std::string> argv;
    std::map<std::string, std::string> files;
    std::map<std::string, Bad> bad;
    std::string out;  // standard output (trvconv's messages)
    std::string err;
};

const std::string kOld = "earlier output\n";

// A verbatim 1x1 SGI picture of three channels.
std::string tiny_sgi()
{
    std::string s(512, '\0');
    s[0] = char(474 >> 8), s[1] = char(474 & 255), s[3] = 1, s[5] = 3, s[7] = 1, s[9] = 1, s[11] = 3;
    return s + "abc";
}

TEST(ConvertersBadInput, RefusedWithEverythingLeftAsItWas)
{
    const std::map<std::string, std::string> old_out{{"out.rgb", kOld}};
    const std::map<std::string, std::string> raw{{"in.rgb", std::string(convtest::kRawSize, '\x40')}};
    const std::vector<std::string> trvconv{"trvconv", "-i", "in.rgb", "-o", "out.rgb", "-p", "4"};
    const std::vector<std::string> imgtoraw{"imgtoraw", "in.tif", "out.rgb"};
    const std::vector<std::string> planetoraw{"planetoraw", "in.sgi", "out.rgb"};
    const std::vector<std::string> imgcopy{"imgcopy", "-fsgi", "-Crgb", "-cbl", "in.sgi", "out.rgb"};
    std::vector<Case> cases = {
        {trvconv, old_out, {{"in.rgb", Bad::directory}}, "trvconv: in.rgb: Is a directory\n", ""},
        {trvconv, old_out, {{"in.rgb", Bad::endless}}, "trvconv: in.rgb: Not a regular file\n", ""},
        {trvconv, old_out, {{"in.rgb", Bad::unreadable}}, "trvconv: in.rgb: Input/output error\n", ""},
        {trvconv, old_out, {}, "FILE READ ERROR![in.rgb]\n", ""},
        {trvconv, raw, {{"out.rgb", Bad::directory}}, "FILE CREATE ERROR![out.rgb]\n", ""},
        {{"trvconv", "-z1", "-i", "in.rgb", "-o", "out.rgb", "-p", "4"}, raw, {{"out.rgb", Bad::directory}},
         "FILE CREATE ERROR![out.rgb]\n", ""},
    };
    for (const auto& [argv, input] : {std::pair{imgtoraw, std::string("in.tif")}, {planetoraw, "in.sgi"}, {imgcopy, "in.sgi"}}) {
        cases.push_back({argv, old_out, {{input, Bad::directory}}, "", input + ": Is a directory\n"});
        cases.push_back({argv, old_out, {{input, Bad::endless}}, "", input + ": Not a regular file\n"});
        cases.push_back({argv, old_out, {}, "", input + ": No such file or directory\n"});
    }
    // A file whose first read fails: imgcopy names the system's cause; imgtoraw, which measures
    // the file first, finds it empty.
    cases.push_back({imgtoraw, old_out, {{"in.tif", Bad::unreadable}}, "", "in.tif: unexpected end of file\n"});
    cases.push_back({imgcopy, old_out, {{"in.sgi", Bad::unreadable}}, "", "in.sgi: Input/output error\n"});
    cases.push_back({imgcopy, {{"in.sgi", tiny_sgi()}}, {{"out.rgb", Bad::directory}}, "", "out.rgb: Is a directory\n"});
    cases.push_back({planetoraw, {{"in.sgi", tiny_sgi()}}, {{"out.rgb", Bad::directory}}, "", "out.rgb: Is a directory\n"});
    convtest::TiffSpec rgb{false, {{256, 3, {1}}, {257, 3, {1}}, {258, 3, {8, 8, 8}}, {262, 3, {2}}, {273, 4, {0}}, {277, 3, {3}}}, "abc"};
    cases.push_back({imgtoraw, {{"in.tif", convtest::make_tiff(rgb)}}, {{"out.rgb", Bad::directory}}, "", "out.rgb: Is a directory\n"});
    if (!kivtest::running_as_root()) {
        cases.push_back({trvconv, old_out, {{"in.rgb", Bad::locked}}, "FILE READ ERROR![in.rgb]\n", ""});
        cases.push_back({imgtoraw, old_out, {{"in.tif", Bad::locked}}, "", "in.tif: Permission denied\n"});
    }
    for (const Case& c : cases) {
        std::string what;
        for (const std::string& a : c.argv) what += a + " ";
        kivtest::BadInputDir dir(c.files, c.bad);
        std::vector<std::string> argv = c.argv;
        argv[0] = kivtest::built_program(argv[0]);
        kivtest::Process::Options o;
        o.cwd = dir.path();
        auto r = convtest::run_tool(argv, o);
        EXPECT_EQ(r.status, 1) << what << r.err;
        EXPECT_EQ(r.out, c.out) << what;
        EXPECT_EQ(r.err, c.err) << what;
        EXPECT_EQ(dir.changes(), "") << what;
    }
}

// Each converter over each place its output may be: a private file keeps its mode, a link is
// written through to its target, a FIFO or device is refused with the tool's line.
TEST(ConvertersOutput, EachKindOfOutputPlace)
{
    convtest::TiffSpec rgb{false, {{256, 3, {1}}, {257, 3, {1}}, {258, 3, {8, 8, 8}}, {262, 3, {2}}, {273, 4, {0}}, {277, 3, {3}}}, "abc"};
    const std::map<std::string, std::string> inputs{
        {"in.rgb", std::string(convtest::kRawSize, '\x40')}, {"in.tif", convtest::make_tiff(rgb)}, {"in.sgi", tiny_sgi()}};
    struct Tool {
        std::vector<std::string> argv;
        bool says_on_stdout;
    };
    const Tool tools[] = {
        {{"trvconv", "-q", "-i", "in.rgb", "-o", "out.rgb", "-p", "4"}, true},
        {{"imgtoraw", "in.tif", "out.rgb"}, false},
        {{"planetoraw", "in.sgi", "out.rgb"}, false},
        {{"imgcopy", "-fsgi", "-Crgb", "-cbl", "in.sgi", "out.rgb"}, false},
    };
    for (const Tool& t : tools) {
        auto run_in = [&](const std::string& dir) {
            std::vector<std::string> argv = t.argv;
            argv[0] = kivtest::built_program(argv[0]);
            kivtest::Process::Options o;
            o.cwd = dir;
            const char* path = std::getenv("PATH");  // planetoraw finds imgcopy on it
            o.env["PATH"] = kivtest::built_program("") + ":" + (path ? path : "/usr/bin:/bin");
            return convtest::run_tool(argv, o);
        };
        kivtest::BadInputDir plain(inputs, {});
        ASSERT_EQ(run_in(plain.path()).status, 0) << t.argv[0];
        const std::string made = kivtest::read_file(plain.file("out.rgb"));
        for (kivtest::OutputKind kind : kivtest::output_kinds()) {
            const std::string what = t.argv[0] + " over a " + kivtest::output_kind_name(kind);
            kivtest::BadInputDir dir(inputs, {});
            kivtest::OutputPlace place(kind, dir.path(), "out.rgb", kOld);
            const auto r = run_in(dir.path());
            const bool refused = kivtest::refused_output(kind);
            EXPECT_EQ(r.status, refused ? 1 : 0) << what << r.err;
            const std::string line = refused ? t.argv[0] + ": out.rgb: Not a regular file\n" : "";
            EXPECT_EQ(t.says_on_stdout ? r.out : r.err, line) << what;
            EXPECT_EQ(place.check(made), "") << what;
        }
    }
}

}  // namespace
