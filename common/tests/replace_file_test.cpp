// Whole-file replacement: each kind of place at the output's path, links, modes, and the
// failures that must leave the old file and no temporary behind.
#include "common/replace_file.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "testing/bad_inputs.hpp"
#include "testing/output_cases.hpp"
#include "testing/process.hpp"

namespace {

using kivtest::OutputKind;
using kivtest::OutputPlace;

TEST(ReplaceFile, EachKindOfOutput)
{
    for (const char* suffix : {static_cast<const char*>(nullptr), ".BAK"}) {
        for (OutputKind kind : kivtest::output_kinds()) {
            const std::string what = std::string(kivtest::output_kind_name(kind)) + (suffix ? " with a backup" : "");
            kivtest::TempDir dir;
            OutputPlace place(kind, dir.path(), "out.dat", "old bytes");
            const ReplaceResult r = replace_file(place.path(), "new", 3, suffix);
            if (kivtest::refused_output(kind)) {
                EXPECT_EQ(r.status, ReplaceStatus::not_a_file) << what;
                EXPECT_EQ(r.cause(), "Not a regular file") << what;
            } else {
                EXPECT_TRUE(r) << what << ": " << r.cause();
            }
            EXPECT_EQ(place.check("new", suffix), "") << what;
        }
    }
}

TEST(ReplaceFile, NewFilesDirectoriesAndLinks)
{
    kivtest::TempDir dir;
    // A new file gets the bits of a plain create under the process's file mask.
    for (mode_t mask : {mode_t(022), mode_t(077)}) {
        const mode_t old_mask = ::umask(mask);
        const std::string path = dir.file("new" + std::to_string(mask));
        EXPECT_TRUE(replace_file(path, "x", 1));
        ::umask(old_mask);
        struct stat st;
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);
    }
    ::mkdir(dir.file("sub").c_str(), 0755);
    ReplaceResult r = replace_file(dir.file("sub"), "x", 1);
    EXPECT_EQ(r.status, ReplaceStatus::not_a_file);
    EXPECT_EQ(r.cause(), "Is a directory");
    EXPECT_EQ(kivtest::describe_path(dir.file("sub")), "directory");

    // A link to nothing yet creates its target; the link stays.
    ::symlink("made", dir.file("dangling").c_str());
    EXPECT_TRUE(replace_file(dir.file("dangling"), "m", 1));
    EXPECT_EQ(kivtest::describe_path(dir.file("dangling")), "link made");
    EXPECT_EQ(kivtest::read_file(dir.file("made")), "m");

    // A chain of links ends at one file; a loop of them is refused.
    kivtest::write_file(dir.file("end"), "e");
    ::symlink("end", dir.file("mid").c_str());
    ::symlink(dir.file("mid").c_str(), dir.file("first").c_str());
    std::string target;
    EXPECT_TRUE(replace_target(dir.file("first"), target));
    EXPECT_EQ(target, dir.file("end"));
    ::symlink("loop2", dir.file("loop1").c_str());
    ::symlink("loop1", dir.file("loop2").c_str());
    r = replace_file(dir.file("loop1"), "x", 1);
    EXPECT_EQ(r.status, ReplaceStatus::cannot_create);
    EXPECT_EQ(r.error, ELOOP);
    EXPECT_EQ(kivtest::describe_path(dir.file("loop1")), "link loop2");
}

// A work file under a fixed name in a shared directory replaces a link planted there instead of
// writing through it; a FIFO there is still refused.
TEST(ReplaceFile, LinkReplacedWhereLinksAreNotFollowed)
{
    kivtest::TempDir dir;
    kivtest::write_file(dir.file("victim"), "keep");
    ::symlink(dir.file("victim").c_str(), dir.file("work").c_str());
    FileReplacer out;
    ASSERT_TRUE(out.open(dir.file("work"), LinkRule::replace));
    EXPECT_TRUE(out.write("new", 3));
    EXPECT_TRUE(out.commit());
    EXPECT_EQ(kivtest::describe_path(dir.file("work")).substr(0, 5), "file ");
    EXPECT_EQ(kivtest::read_file(dir.file("work")), "new");
    EXPECT_EQ(kivtest::read_file(dir.file("victim")), "keep");
    ::mkfifo(dir.file("fifo").c_str(), 0644);
    EXPECT_EQ(out.open(dir.file("fifo"), LinkRule::replace).status, ReplaceStatus::not_a_file);
}

// The temporary file is made beside the link's target, so a target on another file system is
// replaced by a rename that stays on that file system.
TEST(ReplaceFile, LinkToAnotherFileSystem)
{
    kivtest::TempDir dir;
    struct stat here, shm;
    if (::stat(dir.path().c_str(), &here) != 0 || ::stat("/dev/shm", &shm) != 0 || here.st_dev == shm.st_dev ||
        ::access("/dev/shm", W_OK) != 0)
        GTEST_SKIP() << "no second writable file system at /dev/shm";
    char templ[] = "/dev/shm/kivtest.XXXXXX";
    ASSERT_NE(::mkdtemp(templ), nullptr);
    const std::string other = templ;
    kivtest::write_file(other + "/real", "old");
    ::symlink((other + "/real").c_str(), dir.file("out").c_str());
    const ReplaceResult r = replace_file(dir.file("out"), "new", 3, ".BAK");
    EXPECT_TRUE(r) << r.cause();
    EXPECT_EQ(kivtest::read_file(other + "/real"), "new");
    EXPECT_EQ(kivtest::read_file(other + "/real.BAK"), "old");
    EXPECT_EQ(kivtest::describe_path(dir.file("out")), "link " + other + "/real");
    ::unlink((other + "/real").c_str());
    ::unlink((other + "/real.BAK").c_str());
    EXPECT_EQ(::rmdir(other.c_str()), 0) << "something was left beside the target";
}

TEST(ReplaceFile, FailuresLeaveTheOldFileAndNoTemporary)
{
    kivtest::TempDir dir;
    const std::string path = dir.file("out");
    kivtest::write_file(path, "old");
    ::chmod(path.c_str(), 0644);

    // A write that fails (the file size limit) leaves the old file; so does a replacement
    // dropped before its commit.
    {
        struct rlimit old_limit;
        ::getrlimit(RLIMIT_FSIZE, &old_limit);
        struct rlimit small = old_limit;
        small.rlim_cur = 4;
        void (*old_handler)(int) = ::signal(SIGXFSZ, SIG_IGN);
        ::setrlimit(RLIMIT_FSIZE, &small);
        const ReplaceResult r = replace_file(path, "too long", 8, ".BAK");
        ::setrlimit(RLIMIT_FSIZE, &old_limit);
        ::signal(SIGXFSZ, old_handler);
        EXPECT_EQ(r.status, ReplaceStatus::cannot_write);
        EXPECT_EQ(r.error, EFBIG);
    }
    {
        FileReplacer out;
        ASSERT_TRUE(out.open(path));
        EXPECT_TRUE(out.write("new", 3));
    }
    EXPECT_EQ(kivtest::describe_path(path), "file 644 old");

    // What is put at the path between the open and the commit is looked at again.
    FileReplacer out;
    ASSERT_TRUE(out.open(path));
    EXPECT_TRUE(out.write("new", 3));
    ::unlink(path.c_str());
    ::mkfifo(path.c_str(), 0644);
    const ReplaceResult r = out.commit();
    EXPECT_EQ(r.status, ReplaceStatus::not_a_file);
    EXPECT_EQ(kivtest::describe_path(path), "fifo");
    ::unlink(path.c_str());

    // No temporary file was left in the directory.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// A link another user put in a sticky directory anyone may write (/tmp) is not followed: it
// could aim the write at any file of the writer's.
TEST(ReplaceFile, NoForeignLinkInAStickyDirectory)
{
    if (!kivtest::running_as_root()) GTEST_SKIP() << "only root makes a link of another user's";
    kivtest::TempDir dir;
    const std::string shared = dir.file("tmp"), mine = dir.file("mine");
    ::mkdir(shared.c_str(), 0777);
    ::chmod(shared.c_str(), 01777);
    kivtest::write_file(mine, "precious");
    ::symlink(mine.c_str(), (shared + "/out").c_str());
    ::lchown((shared + "/out").c_str(), 4242, 4242);
    const ReplaceResult r = replace_file(shared + "/out", "x", 1);
    EXPECT_EQ(r.status, ReplaceStatus::cannot_create);
    EXPECT_EQ(r.error, EACCES);
    EXPECT_EQ(kivtest::read_file(mine), "precious");
    EXPECT_EQ(kivtest::describe_path(shared + "/out"), "link " + mine);
    // The user's own link there is followed.
    ::lchown((shared + "/out").c_str(), 0, 0);
    EXPECT_TRUE(replace_file(shared + "/out", "x", 1));
    EXPECT_EQ(kivtest::read_file(mine), "x");
}

// Root rewriting a user's set-user-ID file must not leave a set-user-ID file of root's.
TEST(ReplaceFile, SetUserIdOnlyForTheSameOwner)
{
    if (!kivtest::running_as_root()) GTEST_SKIP() << "only root writes another user's file";
    kivtest::TempDir dir;
    const std::string mine = dir.file("mine"), theirs = dir.file("theirs");
    kivtest::write_file(mine, "m");
    kivtest::write_file(theirs, "t");
    ::chmod(mine.c_str(), 04755);
    ::chown(theirs.c_str(), 4242, 4242);
    ::chmod(theirs.c_str(), 04755);
    EXPECT_TRUE(replace_file(mine, "M", 1));
    EXPECT_TRUE(replace_file(theirs, "T", 1));
    EXPECT_EQ(kivtest::describe_path(mine), "file 4755 M");
    EXPECT_EQ(kivtest::describe_path(theirs), "file 755 T");
}

}  // namespace
