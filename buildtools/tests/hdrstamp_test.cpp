// hdrstamp: CRC against Python's binascii.crc_hqx, patch and dump of the registration block in
// both byte orders, the file-name rule, escapes, warnings and refusals.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <random>
#include <sstream>
#include <thread>

#include "buildtools/rom_crc.hpp"
#include "buildtools/tests/tool_run.hpp"
#include "testing/write_faults.hpp"

namespace {

using bttest::hex;

std::string random_bytes(size_t n, unsigned seed)
{
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (char& c : s) c = char(rng());
    return s;
}

std::string swap_pairs(std::string s)
{
    for (size_t i = 0; i + 1 < s.size(); i += 2) std::swap(s[i], s[i + 1]);
    return s;
}

TEST(RomCrc, FoldingPathMatchesTableLoop)
{
    std::string data = random_bytes(70000, 1);
    const auto* p = reinterpret_cast<const uint8_t*>(data.data());
    std::mt19937 rng(2);
    for (int i = 0; i < 200; ++i) {
        size_t start = rng() % 64, n = rng() % 5000;
        if (i % 20 == 0) n = 65536 + rng() % 200;
        uint16_t init = uint16_t(rng());
        bool swapped = i % 2;
        size_t fed = swapped ? n & ~size_t(1) : n;
        EXPECT_EQ(buildtools::rom_crc_update(init, p + start, n, swapped),
                  buildtools::getcrc(init, p + start, fed, swapped))
            << "start " << start << " n " << n << " swapped " << swapped;
    }
}

TEST(Hdrstamp, CrcAgainstPythonInBothByteOrders)
{
    kivtest::TempDir dir;
    const size_t lengths[] = {0, 1, 2, 63, 64, 65, 999, 4096, (1u << 20) + 3, (1u << 20) + 64 * 3};
    std::vector<std::string> paths;
    for (size_t n : lengths) {
        paths.push_back(dir.file("img" + std::to_string(n)));
        kivtest::write_file(paths.back(), random_bytes(n, unsigned(n) + 7));
    }
    // Python's CRC-CCITT with initial value 0; the little-endian image feeds each pair swapped and
    // leaves an odd last byte out.
    std::string expected = bttest::python(
        "import sys, binascii\n"
        "for p in sys.argv[1:]:\n"
        "    d = open(p, 'rb').read()\n"
        "    e = bytearray(d[:len(d) // 2 * 2]); e[0::2], e[1::2] = e[1::2], e[0::2]\n"
        "    print('%04x %04x' % (binascii.crc_hqx(d, 0), binascii.crc_hqx(bytes(e), 0)))\n",
        paths);
    std::istringstream lines(expected);
    for (const std::string& path : paths) {
        std::string big, little;
        lines >> big >> little;
        auto rb = bttest::tool({"hdrstamp", "-c", "-b", path});
        auto rl = bttest::tool({"hdrstamp", "-c", "-l", path});
        ASSERT_EQ(rb.status, 0) << rb.err;
        ASSERT_EQ(rl.status, 0) << rl.err;
        EXPECT_EQ(rb.out, "Orrin Master Data Utility  Version 1.02\n\nbig-endian\n\nCRC = 0x" + big + "\n") << path;
        EXPECT_EQ(rl.out, "Orrin Master Data Utility  Version 1.02\n\nlittle-endian\n\nCRC = 0x" + little + "\n")
            << path;
    }
}

// An image of 0x100 bytes of 0xAA.
std::string make_image(const kivtest::TempDir& dir, const std::string& name)
{
    std::string path = dir.file(name);
    kivtest::write_file(path, std::string(0x100, '\xAA'));
    return path;
}

std::string block_of(const std::string& path, bool little)
{
    std::string b = kivtest::read_file(path).substr(0x20, 32);
    return little ? swap_pairs(b) : b;
}

TEST(Hdrstamp, PatchAndDumpInBothByteOrders)
{
    for (bool little : {false, true}) {
        kivtest::TempDir dir;
        std::string path = make_image(dir, little ? "game.l" : "game.b");
        auto r = bttest::tool({"hdrstamp", "-tHELLO", "-i", "ab", "-v", "c", "-d", path});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.err.find("\aWarning: Invalid intial code\n"), std::string::npos) << r.err;
        std::string want = "HELLO" + std::string(15, ' ') + std::string(7, '\0') + "ABAA" + "\x0c";
        EXPECT_EQ(hex(block_of(path, little)), hex(want));
        std::string file = kivtest::read_file(path);
        EXPECT_EQ(file.substr(0, 0x20), std::string(0x20, '\xAA'));
        EXPECT_EQ(file.substr(0x40), std::string(0xC0, '\xAA'));

        std::string dump = "ROM ADDR +0 +1 +2 +3 +4 +5 +6 +7 +8 +9 +a +b +c +d +e +f"
                           "\n00000020 48 45 4c 4c 4f 20 20 20 20 20 20 20 20 20 20 20"
                           "\n00000030 20 20 20 20 00 00 00 00 00 00 00 41 42 41 41 0c"
                           "\n\nGame Title:   HELLO               \nInitial Code: ABAA\nVersion:      c\n\n";
        EXPECT_EQ(r.out, std::string("Orrin Master Data Utility  Version 1.02\n\n") +
                             (little ? "little" : "big") + "-endian\n\n" + dump);
    }
}

TEST(Hdrstamp, CodeAndVersionFromTheFileName)
{
    kivtest::TempDir dir;
    std::string path = make_image(dir, "unaze0x.srb");
    ASSERT_EQ(bttest::tool({"hdrstamp", "-p", "-b", path}).status, 0);
    EXPECT_EQ(hex(block_of(path, false).substr(0x14)), hex(std::string(7, '\0') + "NAZE" + '\0'));

    path = make_image(dir, "UNAZE5X.SRB");
    ASSERT_EQ(bttest::tool({"hdrstamp", "-p", "-i", "ABCD", "-b", path}).status, 0);
    EXPECT_EQ(block_of(path, false).substr(0x1B), std::string("ABCD") + '\x05');

    // A name outside the rule: only the reserved bytes change.
    path = make_image(dir, "plain.b");
    ASSERT_EQ(bttest::tool({"hdrstamp", "-p", path}).status, 0);
    EXPECT_EQ(block_of(path, false), std::string(20, '\xAA') + std::string(7, '\0') + std::string(5, '\xAA'));
}

TEST(Hdrstamp, TitleEscapesAndInvalidCharacters)
{
    struct Case {
        std::string value, title;
        bool warns;
    } cases[] = {
        {"\\x41B", "AB", false},
        {"\\101", "A", false},
        {"\\q", "q", false},
        {"a\\\\b", "a\\b", false},
        {"\\xg", "g", false},
        {"\\261k", "\xB1k", false},
        {"\\340\\t\\011x", "?t?x", true},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOPQRST", false},
    };
    for (const Case& c : cases) {
        kivtest::TempDir dir;
        std::string path = make_image(dir, "t.b");
        auto r = bttest::tool({"hdrstamp", "-t", c.value, path});
        ASSERT_EQ(r.status, 0) << c.value;
        std::string want = c.title + std::string(20 - c.title.size(), ' ');
        EXPECT_EQ(hex(block_of(path, false).substr(0, 20)), hex(want)) << c.value;
        EXPECT_EQ(r.err.find("\aWarning: Invalid game name\n") != std::string::npos, c.warns) << c.value;
    }
}

TEST(Hdrstamp, InitialCodeAndVersionRules)
{
    struct Case {
        std::vector<std::string> options;
        std::string code;  // at 0x3B, 4 bytes, and the version byte
        std::string warning;
    } cases[] = {
        {{"-i", "ab"}, std::string("ABAA") + '\xAA', "Invalid intial code"},
        {{"-i1x9?"}, std::string("NX9A") + '\xAA', "Invalid intial code"},
        {{"-i", "zq12"}, std::string("ZQ1A") + '\xAA', "Invalid intial code"},
        {{"-v", "G"}, std::string(4, '\xAA') + '\x10', ""},
        {{"-v9"}, std::string(4, '\xAA') + '\x09', ""},
        {{"-v", "#"}, std::string(4, '\xAA') + '\x00', "Invalid version number"},
    };
    for (const Case& c : cases) {
        kivtest::TempDir dir;
        std::string path = make_image(dir, "c.b");
        std::vector<std::string> argv{"hdrstamp"};
        argv.insert(argv.end(), c.options.begin(), c.options.end());
        argv.push_back(path);
        auto r = bttest::tool(argv);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(hex(block_of(path, false).substr(0x1B)), hex(c.code)) << c.options[0];
        if (c.warning.empty()) {
            EXPECT_EQ(r.err, "") << c.options[0];
        } else {
            EXPECT_NE(r.err.find(c.warning), std::string::npos) << r.err;
        }
    }
}

TEST(Hdrstamp, ByteOrderUsageAndRefusals)
{
    kivtest::TempDir dir;
    std::string bin = make_image(dir, "GAME.BIN");
    auto unknown = bttest::tool({"hdrstamp", "-c", bin});
    EXPECT_EQ(unknown.status, 1);
    EXPECT_EQ(unknown.err, "\aError: Unknown endianness\n");
    EXPECT_EQ(bttest::tool({"hdrstamp", "-c", "-l", bin}).status, 0);
    // Both orders named: the file name decides.
    EXPECT_EQ(bttest::tool({"hdrstamp", "-c", "-b", "-l", bin}).status, 1);
    auto byname = bttest::tool({"hdrstamp", "-c", make_image(dir, "gameb")});
    EXPECT_NE(byname.out.find("big-endian\n"), std::string::npos);

    for (std::vector<std::string> argv : {std::vector<std::string>{"hdrstamp"}, {"hdrstamp", bin},
                                          {"hdrstamp", "-h", bin}, {"hdrstamp", "-c", "-?", bin}}) {
        auto r = bttest::tool(argv);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out.rfind("Usage:\n\thdrstamp [options] [filename]\n\nOption:\n\t-h\thelp message\n", 0), 0u)
            << r.out;
    }

    auto missing = bttest::tool({"hdrstamp", "-c", dir.file("none.b")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "\aError: No input file\n");
    ASSERT_EQ(::chmod(bin.c_str(), 0444), 0);
    if (::geteuid() != 0) {
        auto ro = bttest::tool({"hdrstamp", "-p", "-b", bin});
        EXPECT_EQ(ro.status, 1);
        EXPECT_NE(ro.err.find("Permission denied"), std::string::npos) << ro.err;
    }

    // An image shorter than the block is refused and left as it was.
    std::string shortfile = dir.file("short.b");
    kivtest::write_file(shortfile, std::string(0x30, 'x'));
    auto s = bttest::tool({"hdrstamp", "-p", "-tX", shortfile});
    EXPECT_EQ(s.status, 1);
    EXPECT_NE(s.err.find("shorter than its registration block"), std::string::npos) << s.err;
    EXPECT_EQ(kivtest::read_file(shortfile), std::string(0x30, 'x'));
    EXPECT_EQ(bttest::tool({"hdrstamp", "-d", shortfile}).status, 1);

    auto twice = bttest::tool({"hdrstamp", "-c", "-c", "-x", bin});
    EXPECT_EQ(twice.status, 1);  // GAME.BIN without an order
    EXPECT_NE(twice.err.find("\aWarning: \"-c\" option is unrecognized.\n"), std::string::npos) << twice.err;
    EXPECT_NE(twice.err.find("\aWarning: \"-x\" option is unrecognized.\n"), std::string::npos) << twice.err;

    auto novalue = bttest::tool({"hdrstamp", "-t", bin});
    EXPECT_EQ(novalue.status, 1);
    EXPECT_NE(novalue.err.find("No value for option -t"), std::string::npos) << novalue.err;
}

// The patch is flushed to the disk before hdrstamp reports it: a flush that fails (a failing
// disk's EIO, here from a flush put before the C library's) is a failed write, status 1.
TEST(Hdrstamp, PatchIsOnTheDiskBeforeItIsReported)
{
    kivtest::TempDir dir;
    const std::string path = make_image(dir, "rom.b");
    kivtest::Process::Options o;
    o.env = kivtest::write_faults_env({.flush = -1, .flush_error = EIO});
    o.env["LC_ALL"] = "C";
    auto patch = kivtest::run({kivtest::built_program("hdrstamp"), "-p", "-tNEW", path}, o);
    EXPECT_EQ(patch.status, 1);
    EXPECT_EQ(patch.err, "\aError: Cannot write " + path + ": Input/output error\n");
    // The dump and the check sum write nothing, so they need no flush.
    auto look = kivtest::run({kivtest::built_program("hdrstamp"), "-d", "-c", path}, o);
    EXPECT_EQ(look.status, 0) << look.err;
    EXPECT_NE(look.out.find("CRC = 0x"), std::string::npos);
}

// The check sum reads an image of at most the console's 64 MB ROM and refuses a larger one
// before anything is patched; the patch alone touches the block of an image of any size.
TEST(Hdrstamp, CheckSumBoundedToTheWholeRom)
{
    kivtest::TempDir dir;
    const std::string rom = dir.file("rom.b");
    const off_t limit = off_t(64) << 20;
    auto block = [&] {
        std::string b(32, '\0');
        const int fd = ::open(rom.c_str(), O_RDONLY);
        EXPECT_EQ(::pread(fd, b.data(), b.size(), 0x20), 32);
        ::close(fd);
        return b;
    };
    ASSERT_EQ(::truncate(make_image(dir, "rom.b").c_str(), limit), 0);  // sparse: cheap to make
    auto fits = bttest::tool({"hdrstamp", "-c", rom});
    EXPECT_EQ(fits.status, 0) << fits.err;
    EXPECT_NE(fits.out.find("CRC = 0x"), std::string::npos);

    ASSERT_EQ(::truncate(rom.c_str(), limit + 1), 0);
    const std::string before = block();
    auto big = bttest::tool({"hdrstamp", "-c", "-p", "-tNEW", rom});
    EXPECT_EQ(big.status, 1);
    EXPECT_EQ(big.err, "\aError: " + rom + ": Larger than 67108864 bytes\n");
    EXPECT_EQ(block(), before);
    auto patch = bttest::tool({"hdrstamp", "-p", "-tNEW", rom});
    EXPECT_EQ(patch.status, 0) << patch.err;
    EXPECT_EQ(block().substr(0, 3), "NEW");
}

// The image that is checked is the image patched. A FIFO is refused at once by every option; and
// while the image's name swaps between a regular image and a FIFO, each patch either patches the
// image or refuses the FIFO, never opens the name a second time and finds the other.
TEST(Hdrstamp, PatchesTheFileItChecked)
{
    kivtest::TempDir dir;
    const std::string fifo = dir.file("fifo.b"), image = make_image(dir, "image.b"), name = dir.file("rom.b");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    for (const char* option : {"-p", "-d", "-c"}) {
        auto r = bttest::tool({"hdrstamp", option, fifo});
        EXPECT_EQ(r.status, 1) << option;
        EXPECT_EQ(r.err, "\aError: " + fifo + ": Not a regular file\n") << option;
    }

    // The name holds the image before the swapper starts, so that every patch finds a file there;
    // the swapper then puts the other one in its place each time (a rename onto a link of the same
    // file would leave the step's name behind).
    ASSERT_EQ(::link(image.c_str(), name.c_str()), 0);
    std::atomic<bool> stop{false};
    std::thread swapper([&] {
        const std::string step = dir.file("next");
        for (bool to_fifo = true; !stop; to_fifo = !to_fifo) {
            ::link(to_fifo ? fifo.c_str() : image.c_str(), step.c_str());
            ::rename(step.c_str(), name.c_str());
        }
    });
    int patched = 0, refused = 0;
    for (int run = 0; run < 60; ++run) {
        auto r = bttest::tool({"hdrstamp", "-p", "-tNEW", name});
        if (r.status == 0) {
            ++patched;
        } else {
            ++refused;
            EXPECT_EQ(r.err, "\aError: " + name + ": Not a regular file\n");
        }
    }
    stop = true;
    swapper.join();
    EXPECT_EQ(patched + refused, 60);
    if (patched) {
        EXPECT_EQ(kivtest::read_file(image).substr(0x20, 3), "NEW");
    }
}

}  // namespace
