// A writer of each family against an output its user has made read-only, and against one its
// user may write in a directory the user may not (the temporary file needs the directory): the
// writer refuses it with the line it gives for an output it cannot create, a command-line writer
// naming the directory before it in the second case, and the file and its directory stay as they
// were. Run as an ordinary user (nobody, where the tests run as root, whom `open` lets write
// anything).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "converters/trvcore/file_model.hpp"
#include "converters/trvcore/trv_state.hpp"
#include "editor/files/file_io.hpp"
#include "imagetool/exchange.hpp"
#include "testing/output_cases.hpp"
#include "testing/process.hpp"

namespace {

// In the child: the program of the tree with these arguments in place of the child.
int exec_program(std::vector<std::string> argv)
{
    argv[0] = kivtest::built_program(argv[0]);
    std::vector<char*> args;
    for (std::string& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    ::execv(args[0], args.data());
    return 127;
}

std::set<std::string> names_in(const std::string& dir)
{
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
}

TEST(ProtectedOutput, EveryFamilyOfWritersRefusesAFileItsUserMayNotWriteOrReplace)
{
    static const uint8_t bytes[64] = {1, 2, 3};
    struct Writer {
        const char* family;
        std::map<std::string, std::string> inputs;
        std::string output;
        std::function<int()> run;  // in the run's directory, as the ordinary user
        int status;
        const char* out;  // null: what it writes there besides is not looked at
        std::string err;
        const char* tool = nullptr;  // the name before the line naming a directory; null: none
        bool says_on_stdout = false;  // that line on standard output, where all its messages go
    };
    const std::vector<Writer> writers = {
        {"converter", {{"in.rgb", std::string(196608, '\x40')}}, "out.rgb",
         [] { return exec_program({"trvconv", "-i", "in.rgb", "-o", "out.rgb", "-p", "16"}); }, 1,
         "FILE CREATE ERROR![out.rgb]\n", "", "trvconv", true},
        {"build tool", {{"t.ffo", "h1\nh2\nh3\nh4\nh5\nA,\n"}}, "t.c",
         [] { return exec_program({"listinit", "t.ffo", "t.c", "name"}); }, 1, nullptr, "cannot open file [t.c]\n",
         "listinit"},
        {"sound player", {{"s.txt", "frame\n"}}, "o.wav",
         [] { return exec_program({"chipsound_play", "s.txt", "o.wav"}); }, 1, "",
         "chipsound_play: cannot create o.wav: Permission denied\n", "chipsound_play"},
        {"image tool", {}, "img_kiv_backup",
         [] {
             std::printf("%d", imgtool_write_file("img_kiv_backup", bytes, sizeof bytes));
             return 0;
         },
         0, "0", "img_kiv_backup: Permission denied\n", "img_kiv"},
        {"editor", {}, "tile.CGX",
         [] {
             std::printf("%d", safe_write("tile.CGX", bytes, sizeof bytes, true));
             return 0;
         },
         0, "-5", ""},
        {"trv's save", {{"TMP.CGX", "result"}}, "OUT.CGX",
         [] {
             std::printf("%d", filesavesys("OUT", 0));
             return 0;
         },
         0, "-1", ""},
    };
    for (const bool directory : {false, true}) {
        for (const Writer& w : writers) {
            const std::string what = std::string(w.family) + (directory ? " in a read-only directory" : "");
            kivtest::TempDir dir;
            std::snprintf(result_base, sizeof result_base, "%s", dir.file("TMP").c_str());
            for (const auto& [name, content] : w.inputs) kivtest::write_file(dir.file(name), content);
            const std::string output = dir.file(w.output);
            kivtest::write_file(output, "old");
            for (const std::string& path : {dir.path(), output})
                ASSERT_EQ(::chown(path.c_str(), kivtest::unprivileged_uid(), kivtest::unprivileged_gid()), 0);
            const mode_t mode = directory ? 0644 : 0444;
            ::chmod(output.c_str(), mode);
            if (directory) ::chmod(dir.path().c_str(), 0555);
            const std::set<std::string> before = names_in(dir.path());

            const kivtest::RunResult r = kivtest::run_unprivileged(dir.path(), w.run);
            ::chmod(dir.path().c_str(), 0755);
            const std::string line = directory && w.tool
                                         ? std::string(w.tool) + ": cannot create a temporary file in .: Permission denied\n"
                                         : "";
            EXPECT_EQ(r.status, w.status) << what << ": " << r.err;
            if (w.out) {
                EXPECT_EQ(r.out, (w.says_on_stdout ? line : "") + w.out) << what;
            }
            EXPECT_EQ(r.err, (w.says_on_stdout ? "" : line) + w.err) << what;
            char described[16];
            std::snprintf(described, sizeof described, "file %o old", unsigned(mode));
            EXPECT_EQ(kivtest::describe_path(output), described) << what;
            EXPECT_EQ(names_in(dir.path()), before) << what;
        }
    }
}

}  // namespace
