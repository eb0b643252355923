// Whole-input reads: what each kind of input gives, the bound, and the causes in words.
#include "common/whole_input.hpp"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "testing/process.hpp"

namespace {

struct Case {
    const char* name;  // under the test's directory, or an absolute path
    // What read_whole_input must report under a bound of 10 bytes; `cause` below belongs to this
    // read as well.
    InputStatus whole;
    // What read_input_head must report when asked for 4 bytes. It differs from `whole` only for
    // "big", since a head read does not refuse a longer file.
    InputStatus head;
    const char* cause;
};

TEST(WholeInput, EachKindOfInput)
{
    kivtest::TempDir dir;
    kivtest::write_file(dir.file("ten"), "0123456789");
    // Eleven bytes, one more than the bound of 10, while "ten" fills the bound exactly; together
    // they pin both sides of the limit.
    kivtest::write_file(dir.file("big"), std::string(11, 'x'));
    kivtest::write_file(dir.file("empty"), "");
    ::mkdir(dir.file("sub").c_str(), 0755);
    ::mkfifo(dir.file("fifo").c_str(), 0644);
    const Case cases[] = {
        {"ten", InputStatus::ok, InputStatus::ok, ""},
        {"empty", InputStatus::ok, InputStatus::ok, ""},
        {"big", InputStatus::too_large, InputStatus::ok, "Larger than 10 bytes"},
        {"sub", InputStatus::not_a_file, InputStatus::not_a_file, "Is a directory"},
        {"fifo", InputStatus::not_a_file, InputStatus::not_a_file, "Not a regular file"},
        {"/dev/zero", InputStatus::not_a_file, InputStatus::not_a_file, "Not a regular file"},
        {"missing", InputStatus::cannot_open, InputStatus::cannot_open, "No such file or directory"},
        // A regular file whose first read fails, also for root.
        {"/proc/self/mem", InputStatus::cannot_read, InputStatus::cannot_read, "Input/output error"},
    };
    for (const Case& c : cases) {
        std::string path = c.name[0] == '/' ? c.name : dir.file(c.name);
        // Filled beforehand, so that the check after a failed read shows the old contents were
        // dropped.
        std::vector<uint8_t> data{1, 2, 3};
        InputResult whole = read_whole_input(path.c_str(), data, 10);
        EXPECT_EQ(whole.status, c.whole) << c.name;
        EXPECT_EQ(whole.cause(), c.cause) << c.name;
        if (!whole) {
            EXPECT_TRUE(data.empty()) << c.name;
        }
        InputResult head = read_input_head(path.c_str(), data, 4);
        EXPECT_EQ(head.status, c.head) << c.name;
    }
    std::vector<uint8_t> data;
    ASSERT_TRUE(read_whole_input(dir.file("ten").c_str(), data, 10));
    EXPECT_EQ(std::string(data.begin(), data.end()), "0123456789");
    ASSERT_TRUE(read_input_head(dir.file("big").c_str(), data, 4));
    EXPECT_EQ(std::string(data.begin(), data.end()), "xxxx");
}

TEST(WholeInput, UnreadableFileCannotBeOpened)
{
    // Root opens the file whatever its mode, so the expected failure would not come.
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
    kivtest::TempDir dir;
    kivtest::write_file(dir.file("secret"), "x");
    ::chmod(dir.file("secret").c_str(), 0);
    std::vector<uint8_t> data;
    InputResult r = read_whole_input(dir.file("secret").c_str(), data, 10);
    EXPECT_EQ(r.status, InputStatus::cannot_open);
    EXPECT_EQ(r.cause(), "Permission denied");
}

TEST(WholeInput, StreamsAreBoundedAndDirectoriesRefused)
{
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    // Six bytes fit in the pipe's buffer, so the write returns with nobody reading yet. The write
    // end must then be closed, or the read would wait for more instead of meeting the end.
    ASSERT_EQ(::write(fds[1], "abcdef", 6), 6);
    ::close(fds[1]);
    std::vector<uint8_t> data;
    // Exactly at the bound: after six bytes the reader still asks for a seventh, and getting the
    // end instead tells a fit from an overflow.
    EXPECT_TRUE(read_whole_stream(fds[0], data, 6));
    EXPECT_EQ(data.size(), 6u);
    ::close(fds[0]);

    // The path reader refuses this device, but the stream reader takes it, so only the bound ends
    // the read.
    int zero = ::open("/dev/zero", O_RDONLY);
    InputResult endless = read_whole_stream(zero, data, 100000);
    ::close(zero);
    EXPECT_EQ(endless.status, InputStatus::too_large);
    EXPECT_TRUE(data.empty());
    // With full 65536-byte reads, the second brings 100001 bytes; doubling would give 131072, so
    // exactly 100001 are reserved. Clearing the vector keeps that capacity, which is why it can be
    // checked here.
    EXPECT_LE(data.capacity(), 100001u);  // grown to the bound and one byte, not doubled past it

    // A regular file: what is left after its offset counts, and more than the bound is not read.
    kivtest::TempDir dir;
    // 21 bytes in all: past the five of "skip:" there remain 16, just the bound used below.
    kivtest::write_file(dir.file("list"), "skip:0123456789abcdef");
    int list = ::open(dir.file("list").c_str(), O_RDONLY);
    ::lseek(list, 5, SEEK_SET);
    EXPECT_TRUE(read_whole_stream(list, data, 16));
    EXPECT_EQ(std::string(data.begin(), data.end()), "0123456789abcdef");
    ::lseek(list, 0, SEEK_SET);
    EXPECT_EQ(read_whole_stream(list, data, 16).cause(), "Larger than 16 bytes");
    // The offset has not moved, so the refusal came from the file's size and not from reading it.
    EXPECT_EQ(::lseek(list, 0, SEEK_CUR), 0);
    ::close(list);

    int root = ::open("/", O_RDONLY | O_DIRECTORY);
    EXPECT_EQ(read_whole_stream(root, data, 10).cause(), "Is a directory");
    ::close(root);
}

}  // namespace
