// planetoraw with imgcopy against ImageMagick's reading of the same SGI files, its
// temporary file, the call of imgcopy without a shell, and damaged input.
#include <gtest/gtest.h>

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "converters/tests/fixtures.hpp"

namespace {

using convtest::kRawSize;

// Lists hidden names too, which the search for leftover temporaries relies on. A directory that
// cannot be opened gives an empty list, the same as an empty one.
std::vector<std::string> entries(const std::string& path)
{
    std::vector<std::string> names;
    if (DIR* d = opendir(path.c_str())) {
        while (dirent* e = readdir(d))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.push_back(e->d_name);
        closedir(d);
    }
    return names;
}

// Runs planetoraw with a TMPDIR of its own, kept apart from the pictures and the output, so that
// anything left in it is a temporary the program failed to remove.
class Planetoraw : public ::testing::Test {
protected:
    // The directory must exist before the program runs, since it is handed over as TMPDIR.
    void SetUp() override { mkdir(tmp.c_str(), 0700); }
    kivtest::RunResult planetoraw(const std::vector<std::string>& args, const std::string& path = "")
    {
        std::vector<std::string> argv = {kivtest::built_program("planetoraw")};
        argv.insert(argv.end(), args.begin(), args.end());
        kivtest::Process::Options opts;
        const char* old = std::getenv("PATH");
        opts.env["PATH"] = path.empty() ? kivtest::built_program("") + ":" + (old ? old : "/usr/bin:/bin") : path;
        opts.env["TMPDIR"] = tmp;
        return convtest::run_tool(argv, opts);
    }
    // An SGI file made by ImageMagick from a photo; returns the photo.
    std::string make_sgi(const std::string& sgi, int w, int h, const std::vector<std::string>& options)
    {
        const std::string ppm = dir.file("src.ppm");
        // The seed follows from the size, so pictures of one size have the same pixels whatever
        // options store them: 256 x 256 gives seed 2048.
        const std::string rgb = convtest::photo(w, h, unsigned(w * 7 + h));
        convtest::write_ppm(ppm, w, h, rgb);
        std::vector<std::string> args = {ppm, "-depth", "8"};
        args.insert(args.end(), options.begin(), options.end());
        args.push_back(sgi);
        // The fatal form of this check needs a function returning void, so a failed conversion is
        // recorded here and the test goes on.
        EXPECT_EQ(convtest::convert(args), 0);
        return rgb;
    }
    // Must stay declared before tmp and out, whose initializers call it.
    kivtest::TempDir dir;
    std::string tmp = dir.file("tmp");
    std::string out = dir.file("out.rgb");
};

TEST_F(Planetoraw, MatchesImageMagickOnVerbatimAndRunLengthSgi)
{
    for (const char* compress : {"None", "RLE"}) {
        SCOPED_TRACE(compress);
        const std::string sgi = dir.file(std::string(compress) + ".sgi");
        const std::string rgb = make_sgi(sgi, 256, 256, {"-compress", compress});
        const kivtest::RunResult r = planetoraw({sgi, out});
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string result = kivtest::read_file(out);
        // At exactly 256 x 256 nothing is cut or filled, so the whole output can be compared with
        // ImageMagick's decoding and with the photo itself.
        EXPECT_TRUE(result == convtest::decode(sgi));
        EXPECT_TRUE(result == rgb);
        EXPECT_TRUE(entries(tmp).empty());
    }
}

TEST_F(Planetoraw, PicturesOfOtherSizesLandTopLeftUpright)
{
    // 300 x 40 is cut on the right and 60 x 300 at the bottom. SGI files store the bottom row
    // first, so for 300 rows the 256 to keep are the last ones stored, and starting at the first
    // stored row would give the wrong part.
    struct Case {
        int w, h;
        const char* compress;
    } cases[] = {{100, 50, "None"}, {300, 40, "None"}, {300, 40, "RLE"}, {60, 300, "RLE"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " " << c.compress);
        const std::string sgi = dir.file("sized.sgi");
        const std::string rgb = make_sgi(sgi, c.w, c.h, {"-compress", c.compress});
        ASSERT_EQ(planetoraw({sgi, out}).status, 0);
        EXPECT_TRUE(kivtest::read_file(out) == convtest::placed(c.w, c.h, rgb));
    }
}

TEST_F(Planetoraw, RowsThatAllPointAtOneRunCostOnlyWhatIsKept)
{
    // A 262 KB grey run-length picture of 65535 x 65535 whose rows all point at one row of
    // repeated runs: imgcopy hands on only the 256 x 256 that planetoraw keeps.
    std::string s(512, '\0');
    // The fields are big-endian: the mark 474, run-length storage, one byte a channel, three
    // dimensions, then width 65535, height 65535 and one channel.
    const unsigned char head[12] = {0x01, 0xDA, 1, 1, 0, 3, 0xFF, 0xFF, 0xFF, 0xFF, 0, 1};
    s.replace(0, 12, reinterpret_cast<const char*>(head), 12);
    // The shared row lies directly behind 65535 row offsets of four bytes, at 512 + 262140 =
    // 262652.
    const uint32_t row = 512 + 65535 * 4;
    for (int k = 0; k < 65535; ++k)
        for (int b = 3; b >= 0; --b) s += static_cast<char>((row >> (8 * b)) & 255);
    // A count byte without its high bit repeats the next byte: 516 runs of 127 make 65532 pixels,
    // and the run of 3 below completes the 65535.
    for (int i = 0; i < 65535 / 127; ++i) s += "\x7f\x5a";
    s += "\x03\x5a";
    // A count of zero ends the row. It is appended as a character because a string literal holding
    // only a zero byte would add nothing.
    s += '\0';
    const std::string sgi = dir.file("runs.sgi");
    kivtest::write_file(sgi, s);
    const auto start = std::chrono::steady_clock::now();
    const kivtest::RunResult r = planetoraw({sgi, out});
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_EQ(r.status, 0) << r.err;
    // The single grey channel must fill all three output channels, so every byte is the repeated
    // value.
    EXPECT_TRUE(kivtest::read_file(out) == std::string(kRawSize, '\x5a'));
    // The limit is generous for 256 rows but is meant to catch a reader that expands all 65535
    // rows of 65535 pixels, over four thousand million bytes.
    EXPECT_LT(seconds, 10);
    EXPECT_TRUE(entries(tmp).empty());
    // A 512-byte header claiming 16384 x 16384, in both storages, is refused as the short file it is.
    for (unsigned char storage : {0, 1}) {
        std::string frame(512, '\0');
        // 0x40 followed by 0 is 16384, used for width and height, with three channels. No tables
        // or pixels follow the header.
        const unsigned char h[12] = {0x01, 0xDA, storage, 1, 0, 3, 0x40, 0, 0x40, 0, 0, 3};
        frame.replace(0, 12, reinterpret_cast<const char*>(h), 12);
        kivtest::write_file(sgi, frame);
        const kivtest::RunResult refused = planetoraw({sgi, out});
        EXPECT_EQ(refused.status, 1) << int(storage);
        EXPECT_NE(refused.err.find("unexpected end of file"), std::string::npos) << refused.err;
    }
}

TEST_F(Planetoraw, GreyPicturesGiveThreeEqualChannels)
{
    const std::string sgi = dir.file("grey.sgi");
    // The returned photo is in colour and of no use here, so the expected bytes come from decoding
    // the grey file.
    make_sgi(sgi, 256, 256, {"-colorspace", "Gray", "-type", "Grayscale", "-compress", "RLE"});
    ASSERT_EQ(planetoraw({sgi, out}).status, 0);
    EXPECT_TRUE(kivtest::read_file(out) == convtest::decode(sgi));
}

TEST_F(Planetoraw, UsageLineRunsNoCommand)
{
    const std::string bin = dir.file("bin");
    mkdir(bin.c_str(), 0700);
    const std::string marker = dir.file("ran");
    // This imgcopy only leaves a marker file, so the marker's absence shows that planetoraw
    // stopped at its usage line before starting anything.
    kivtest::write_file(bin + "/imgcopy", "#!/bin/sh\ntouch '" + marker + "'\n");
    // Without the execute bit the script could not run at all, and the check for the marker would
    // pass for the wrong reason.
    chmod((bin + "/imgcopy").c_str(), 0755);
    const kivtest::RunResult r = planetoraw({"only-one"}, bin + ":/usr/bin:/bin");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, kivtest::built_program("planetoraw") + " <SGI FILE> <RGB FILE>\n");
    EXPECT_FALSE(kivtest::file_exists(marker));
    EXPECT_TRUE(entries(tmp).empty());
}

TEST_F(Planetoraw, PathsReachImgcopyAsWordsNotThroughAShell)
{
    // The name holds a blank, a semicolon, a command substitution and a quote. Passed through a
    // shell it would be split or run as commands; passed as one argument it is just a file name.
    const std::string sgi = dir.file("a b;touch pwned;$(touch pwned2)'.sgi");
    const std::string rgb = make_sgi(sgi, 256, 256, {"-compress", "None"});
    const kivtest::RunResult r = planetoraw({sgi, out});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(kivtest::read_file(out) == rgb);
    // A bare name is looked up in the test's own working directory, the likely place for files
    // made by such commands.
    EXPECT_FALSE(kivtest::file_exists("pwned"));
    EXPECT_FALSE(kivtest::file_exists("pwned2"));
    EXPECT_FALSE(kivtest::file_exists(dir.file("pwned")));
}

TEST_F(Planetoraw, FailuresAreReportedAndLeaveNoTemporaryFile)
{
    // imgcopy not on PATH
    const std::string sgi = dir.file("ok.sgi");
    make_sgi(sgi, 16, 16, {"-compress", "None"});
    // The only directory on this PATH does not exist, so no imgcopy can be found, neither the
    // built one nor an installed one.
    kivtest::RunResult r = planetoraw({sgi, out}, dir.file("nothing-here"));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "imgcopy: No such file or directory\n");
    EXPECT_TRUE(entries(tmp).empty());
    // a missing picture is named before imgcopy runs
    r = planetoraw({dir.file("absent.sgi"), out});
    EXPECT_EQ(r.status, 1);
    // The whole text is compared, so a second message from imgcopy would also fail the test.
    EXPECT_EQ(r.err, dir.file("absent.sgi") + ": No such file or directory\n");
    EXPECT_TRUE(entries(tmp).empty());
    EXPECT_FALSE(kivtest::file_exists(out));
    // imgcopy fails on a picture it cannot read: its temporary file stays empty and is reported
    kivtest::write_file(dir.file("text.sgi"), std::string(600, 'x'));
    // The 600 bytes are longer than the 512-byte SGI header, so the picture is refused for its
    // content and not for being short.
    r = planetoraw({dir.file("text.sgi"), out});
    EXPECT_EQ(r.status, 1);
    // Two messages are expected, imgcopy's about the picture and planetoraw's about the empty
    // copy, so each is searched for in the output and not compared as a whole.
    EXPECT_NE(r.err.find("text.sgi: not an SGI image"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(": unexpected end of file"), std::string::npos) << r.err;
    EXPECT_TRUE(entries(tmp).empty());
    EXPECT_FALSE(kivtest::file_exists(out));
    // the output cannot be created
    r = planetoraw({sgi, dir.file("none/out.rgb")});
    // The picture itself is good, so imgcopy has done its work by now and its copy must be removed
    // on this path too.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, dir.file("none/out.rgb") + ": No such file or directory\n");
    EXPECT_TRUE(entries(tmp).empty());
}

// A TERM, INT, HUP or QUIT while imgcopy runs ends planetoraw by that signal: imgcopy is ended and
// waited for first (killed when it ignores the TERM), so that it cannot write the SGI copy again
// once that is removed, and the output's temporary goes; the output it had is kept.
TEST_F(Planetoraw, EndedBySignalLeavesNoTemporary)
{
    const std::string bin = dir.file("bin");
    mkdir(bin.c_str(), 0700);
    const std::string started = dir.file("started");
    const std::string sgi = dir.file("ok.sgi");
    make_sgi(sgi, 16, 16, {"-compress", "None"});
    struct Case {
        int sig;
        bool ignores_term;
    };
    // The first four cases differ only in the signal, with an imgcopy that ends on TERM; the last
    // one ignores TERM, so it can be ended only by the kill.
    for (const Case c : {Case{SIGTERM, false}, Case{SIGINT, false}, Case{SIGHUP, false}, Case{SIGQUIT, false},
                         Case{SIGTERM, true}}) {
        const std::string what = std::string(strsignal(c.sig)) + (c.ignores_term ? ", imgcopy ignoring TERM" : "");
        // An imgcopy that gives its process number, waits until its SGI copy ($5) is gone and
        // then writes it again.
        kivtest::write_file(bin + "/imgcopy", std::string("#!/bin/sh\n") + (c.ignores_term ? "trap '' TERM\n" : "") +
                                                  "echo $$ >'" + started + ".new'; mv '" + started + ".new' '" + started +
                                                  "'\nn=0\nwhile [ -e \"$5\" ] && [ $n -lt 600 ]; do sleep 0.05; "
                                                  "n=$((n+1)); done\necho again >\"$5\"\n");
        chmod((bin + "/imgcopy").c_str(), 0755);
        // The marker of the previous case must go, or the wait below would end at once and read an
        // old process number.
        std::remove(started.c_str());
        kivtest::write_file(out, "keep");
        // The program must meet the signal's own default, whatever this test was started with.
        struct sigaction dfl {}, old {};
        // A signal ignored by the parent stays ignored in a program it starts, as under nohup. The
        // default is set just before the start, and the test's own setting is put back right after
        // it.
        dfl.sa_handler = SIG_DFL;
        ::sigaction(c.sig, &dfl, &old);
        kivtest::Process::Options opts;
        opts.env["PATH"] = bin + ":/usr/bin:/bin";
        opts.env["TMPDIR"] = tmp;
        // Started directly and not through the fixture's helper, which returns only after the
        // program has ended; here it must still be running when the signal is sent.
        kivtest::Process p({kivtest::built_program("planetoraw"), sgi, out}, opts);
        ::sigaction(c.sig, &old, nullptr);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // Waits until the script has reported itself, but stops early when planetoraw has ended
        // and after 30 seconds at the latest.
        while (!kivtest::file_exists(started) && p.running() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_TRUE(kivtest::file_exists(started)) << what << ": " << p.err();
        const pid_t child = std::atoi(kivtest::read_file(started).c_str());
        // An unreadable number becomes 0, and a kill aimed at process 0 would reach the test's own
        // process group, so this must stop the test before the calls below.
        ASSERT_GT(child, 0) << what;
        // The SGI copy must be there before the signal is sent; otherwise finding TMPDIR empty
        // afterwards would prove nothing.
        ASSERT_EQ(entries(tmp).size(), 1u) << what;
        p.signal(c.sig);
        // Death by a signal is reported as 128 plus its number, 143 for SIGTERM, so an ordinary
        // exit with status 1 would not pass.
        EXPECT_EQ(p.wait(), 128 + c.sig) << what << ": " << p.err();
        // imgcopy ended before planetoraw: nothing can come into TMPDIR after this.
        const bool child_gone = ::kill(child, 0) != 0 && errno == ESRCH;
        // Signal 0 only asks whether the process exists. One that has ended but has not been
        // waited for still exists, so this also shows that imgcopy was waited for.
        EXPECT_TRUE(child_gone) << what;
        // After a failed check the script may still be running; it is killed so that it cannot
        // disturb the next case.
        if (!child_gone) ::kill(child, SIGKILL);
        EXPECT_TRUE(entries(tmp).empty()) << what;
        EXPECT_EQ(kivtest::read_file(out), "keep") << what;
        // A name with a leading dot beside the output would be a temporary of the output that was
        // left behind.
        for (const std::string& name : entries(dir.path())) EXPECT_NE(name[0], '.') << what << ": " << name;
    }
}

TEST_F(Planetoraw, TruncatedAndDamagedSgiEndsWithAMessage)
{
    const std::string bad = dir.file("bad.sgi");
    unsigned seed = 5;
    auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 8; };
    int runs = 0;
    for (const char* compress : {"None", "RLE"}) {
        const std::string sgi = dir.file("src.sgi");
        make_sgi(sgi, 64, 48, {"-compress", compress});
        const std::string src = kivtest::read_file(sgi);
        std::vector<std::string> files;
        // 511 is one byte short of the SGI header and 512 is the header alone; the last length
        // lacks only the file's final byte.
        for (size_t len : {size_t(0), size_t(100), size_t(511), size_t(512), size_t(600), src.size() / 2, src.size() - 1})
            files.push_back(src.substr(0, len));
        // Odd rounds hit the first 12 bytes, which hold the size and storage fields. Even rounds
        // spread over the first 1700: for 64 x 48 in three channels the run-length tables take 2 x
        // 144 x 4 = 1152 bytes and end at 1664, so the first runs are reached as well.
        for (int k = 0; k < 30; ++k) {
            std::string damaged = src;
            // the header, the run-length tables behind it, and the runs
            for (int n = 0; n < 3; ++n) damaged[next() % (k % 2 ? 12 : std::min<size_t>(src.size(), 1700))] = char(next());
            files.push_back(damaged);
        }
        for (const std::string& bytes : files) {
            kivtest::write_file(bad, bytes);
            const kivtest::RunResult r = planetoraw({bad, out});
            ++runs;
            ASSERT_TRUE(convtest::clean_end(r)) << "status " << r.status << "\n" << r.err;
            // A changed pixel or an unused header byte can still give a picture, so success is
            // accepted and only a refusal must carry a message.
            if (r.status == 1) {
                EXPECT_FALSE(r.err.empty());
            }
        }
    }
    // Checked once after all runs, since a copy left by any one of them would still be there.
    EXPECT_TRUE(entries(tmp).empty());
    // Two storages with 7 truncated and 30 damaged files each make 74 runs.
    EXPECT_GT(runs, 70);
}

}  // namespace
