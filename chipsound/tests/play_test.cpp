// chipsound_play: script errors, the length of what it renders, and a busy script of every
// channel with the menu player and the fade-out.
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "chipsound/tests/chip_test_util.hpp"
#include "testing/bad_inputs.hpp"
#include "testing/output_cases.hpp"

namespace {

kivtest::RunResult play(const kivtest::TempDir& dir, const std::string& script)
{
    kivtest::write_file(dir.file("s.txt"), script);
    return kivtest::run({kivtest::built_program("chipsound_play"), dir.file("s.txt"), dir.file("o.wav")});
}

TEST(Play, BadScriptsFailWithTheLineAndLeaveTheOutputAlone)
{
    struct Case {
        const char* script;
        const char* message;
    };
    for (const Case c : {Case{"frame\nw 4000 xx\n", ":2: not a byte: xx"},
                         Case{"w 3fff 00\n", ":1: not a sound register: 3fff"},
                         Case{"w 4000 00 1093\n", ":1: sample out of range: 1093"},
                         Case{"frame 2\ntv 0\n", ":2: tv must come before everything else"},
                         Case{"# nothing\n\nbeep\n", ":3: unknown command: beep"},
                         Case{"mem 3fff 01 02\n", ":1: bytes run past the window"}}) {
        kivtest::TempDir dir;
        kivtest::write_file(dir.file("o.wav"), "keep");
        const auto r = play(dir, c.script);
        EXPECT_EQ(r.status, 1) << c.script;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(kivtest::read_file(dir.file("o.wav")), "keep");
        EXPECT_EQ(kivtest::run({"/bin/ls", "-A", dir.path()}).out, "o.wav\ns.txt\n");  // no temporary left
    }
    const auto r = kivtest::run({kivtest::built_program("chipsound_play"), "/nonexistent/s.txt", "/tmp/x.wav"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("cannot read /nonexistent/s.txt"), std::string::npos);
}

// A script whose WAV file would pass the format's 4 GiB is refused before anything is written:
// at 60 Hz 800 samples a frame, at 50 Hz 960, and two buffers of 816 or 976 to play out. One at
// the limit passes the check and stops only at its output, here a directory that is not there.
TEST(Play, AScriptPastTheWavLimitIsRefusedBeforeAnythingIsWritten)
{
    struct Case {
        const char* script;
        const char* refusal;  // the line past the script's name, or null for a script at the limit
    };
    for (const Case c : {Case{"frame 1342175\n", nullptr},
                         Case{"frame 1342176\n", "1342176 video frames pass the 4 GiB limit of a WAV file "
                                                  "(at most 1342175 at 60 Hz)"},
                         Case{"tv 0\nframe 1118479\n", nullptr},
                         Case{"tv 0\nframe 1118480\n", "1118480 video frames pass the 4 GiB limit of a WAV file "
                                                        "(at most 1118479 at 50 Hz)"},
                         Case{"frame 671088\nw 4015 0f\nframe 671088\n", "1342176 video frames"},
                         Case{"frame 100000000", "100000000 video frames"}}) {
        kivtest::TempDir dir;
        kivtest::write_file(dir.file("s.txt"), c.script);
        kivtest::write_file(dir.file("o.wav"), "keep");
        const std::string out = c.refusal ? dir.file("o.wav") : dir.file("none/o.wav");
        const auto r = kivtest::run({kivtest::built_program("chipsound_play"), dir.file("s.txt"), out});
        EXPECT_EQ(r.status, 1) << c.script;
        if (c.refusal) {
            EXPECT_EQ(r.err.rfind("chipsound_play: " + dir.file("s.txt") + ": " + c.refusal, 0), 0u) << r.err;
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        } else {
            EXPECT_EQ(r.err.rfind("chipsound_play: cannot create " + out, 0), 0u) << r.err;
        }
        EXPECT_EQ(kivtest::read_file(dir.file("o.wav")), "keep");
        EXPECT_EQ(kivtest::run({"/bin/ls", "-A", dir.path()}).out, "o.wav\ns.txt\n");
    }
}

// A script that is no regular file or cannot be read, and an output path that is a directory:
// nothing is rendered, nothing renamed, every file left as it was.
TEST(Play, BadInputsAndADirectoryOutputLeaveEverythingAsItWas)
{
    using kivtest::Bad;
    struct Case {
        std::map<std::string, std::string> files;
        std::map<std::string, Bad> bad;
        const char* message;
    };
    const std::map<std::string, std::string> old{{"o.wav", "keep"}};
    std::vector<Case> cases = {
        {old, {{"s.txt", Bad::directory}}, "chipsound_play: cannot read s.txt: Is a directory\n"},
        {old, {{"s.txt", Bad::endless}}, "chipsound_play: cannot read s.txt: Not a regular file\n"},
        {old, {{"s.txt", Bad::unreadable}}, "chipsound_play: cannot read s.txt: Input/output error\n"},
        {old, {}, "chipsound_play: cannot read s.txt: No such file or directory\n"},
        {{{"s.txt", "frame\n"}}, {{"o.wav", Bad::directory}}, "chipsound_play: cannot create o.wav: Is a directory\n"},
        {{{"s.txt", "frame\n"}}, {{"o.wav", Bad::endless}}, "chipsound_play: cannot create o.wav: Not a regular file\n"},
    };
    if (!kivtest::running_as_root())
        cases.push_back({old, {{"s.txt", Bad::locked}}, "chipsound_play: cannot read s.txt: Permission denied\n"});
    for (const Case& c : cases) {
        kivtest::BadInputDir dir(c.files, c.bad);
        kivtest::Process::Options o;
        o.cwd = dir.path();
        const auto r = kivtest::run({kivtest::built_program("chipsound_play"), "s.txt", "o.wav"}, o);
        EXPECT_EQ(r.status, 1) << c.message;
        EXPECT_EQ(r.err, c.message);
        EXPECT_EQ(dir.changes(), "") << c.message;
    }
}

// A TERM, INT or HUP while a long script renders ends the player as that signal does, with the
// earlier output as it was and no temporary left.
TEST(Play, EndedBySignalLeavesNoTemporary)
{
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        const std::string what = strsignal(sig);
        // The player must meet the signal's own default, whatever this test was started with.
        struct sigaction dfl {}, old {};
        dfl.sa_handler = SIG_DFL;
        ::sigaction(sig, &dfl, &old);
        kivtest::TempDir dir;
        kivtest::write_file(dir.file("s.txt"), "frame 1300000\n");
        kivtest::write_file(dir.file("o.wav"), "keep");
        kivtest::Process player({kivtest::built_program("chipsound_play"), dir.file("s.txt"), dir.file("o.wav")});
        ::sigaction(sig, &old, nullptr);
        // Signalled once its temporary holds a good part of a second of sound.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        bool writing = false;
        while (!writing && player.running() && std::chrono::steady_clock::now() < deadline) {
            for (const auto& e : std::filesystem::directory_iterator(dir.path()))
                if (e.path().filename().string().rfind(".o.wav.", 0) == 0 && e.file_size() > 100000) writing = true;
            if (!writing) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_TRUE(writing) << what << ": " << player.err();
        player.signal(sig);
        EXPECT_EQ(player.wait(), 128 + sig) << what;
        EXPECT_EQ(kivtest::read_file(dir.file("o.wav")), "keep") << what;
        EXPECT_EQ(kivtest::run({"/bin/ls", "-A", dir.path()}).out, "o.wav\ns.txt\n") << what;
    }
}

// The WAV file over each place it may be: the old file kept as .BAK beside it (beside a link's
// target, the link left a link), a FIFO or device refused untouched.
TEST(Play, OutputOverEachKindOfPlace)
{
    kivtest::TempDir plain;
    ASSERT_EQ(play(plain, "frame 2\n").status, 0);
    const std::string wav = kivtest::read_file(plain.file("o.wav"));
    for (kivtest::OutputKind kind : kivtest::output_kinds()) {
        const char* what = kivtest::output_kind_name(kind);
        kivtest::TempDir dir;
        kivtest::write_file(dir.file("s.txt"), "frame 2\n");
        kivtest::OutputPlace place(kind, dir.path(), "o.wav", "old");
        kivtest::Process::Options o;
        o.cwd = dir.path();
        const auto r = kivtest::run({kivtest::built_program("chipsound_play"), "s.txt", "o.wav"}, o);
        const bool refused = kivtest::refused_output(kind);
        EXPECT_EQ(r.status, refused ? 1 : 0) << what;
        EXPECT_EQ(r.err, refused ? "chipsound_play: cannot create o.wav: Not a regular file\n" : "") << what;
        EXPECT_EQ(place.check(wav, ".BAK"), "") << what;
    }
}

TEST(Play, LengthFollowsTheFramesAtBothRates)
{
    for (const auto& [tv, per_frame] : {std::pair{"1", 800}, std::pair{"0", 960}}) {
        kivtest::TempDir dir;
        const auto r = play(dir, std::string("tv ") + tv + "\nframe 50\n");
        ASSERT_EQ(r.status, 0) << r.err;
        const chiptest::Wav w = chiptest::read_wav(dir.file("o.wav"));
        // 50 frames of time, then what was still queued plays out: within two buffers of it.
        EXPECT_GE(w.left.size(), 50u * per_frame);
        EXPECT_LE(w.left.size(), 52u * per_frame + 32);
        EXPECT_EQ(w.left[49 * per_frame], 16384);
    }
}

TEST(Play, BusyScriptWithMenuPlayerAndFadeOut)
{
    kivtest::TempDir dir;
    std::string s;
    char line[32];
    for (int i = 0x4040; i < 0x4060; i++) {
        std::snprintf(line, sizeof line, "w %04x %02x\n", i, (i * 7) & 0x3F);
        s += line;
    }
    s += "w 4015 1f\nw 4000 bf\nw 4002 fd\nw 4003 08\nw 4004 7a\nw 4006 40\nw 4007 09\n"
                    "w 4008 ff\nw 400a 80\nw 400b 08\nw 400c 38\nw 400e 04\nw 400f 08\n"
                    "mem 0 f0 0f 55 aa\nw 4010 4e\nw 4012 00\nw 4013 01\nw 4015 1f 400\n"
                    "w 4080 90\nw 4082 00\nw 4083 03\nw 4087 80\n"
                    "w 5015 07\nw 5000 3f\nw 5002 80\nw 5003 81\nw 5004 5f\nw 5006 00\nw 5007 82\n"
                    "w 5008 10\nw 500a 00\nw 500b 83\npcm 1\nframe 30\nmode 1\nmenu 2\nframe 10\nmode 0\nframe 5\nexit\n";
    const auto r = play(dir, s);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("PCM  addr "), std::string::npos);  // the PCM channel's debug line
    const chiptest::Wav w = chiptest::read_wav(dir.file("o.wav"));
    ASSERT_GT(w.left.size(), 45u * 800);
    // Menu frames differ between left and right only while a released voice plays; here they match.
    EXPECT_EQ(w.left, w.right);
    // The fade ends the file at silence.
    EXPECT_LT(std::abs(w.left.back()), 60);
    const auto sx = kivtest::run({"sox", dir.file("o.wav"), "-n", "stat"});
    EXPECT_EQ(sx.status, 0);
}

}  // namespace
