// Whole-file replacement: each kind of place at the output's path, links, modes, and the
// failures that must leave the old file and no temporary behind.
#include "common/replace_file.hpp"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>

#include "common/replace_files.hpp"
#include "testing/bad_inputs.hpp"
#include "testing/output_cases.hpp"
#include "testing/process.hpp"
#include "testing/write_faults.hpp"

// Hard links refused as a file system without them refuses them (vfat, exfat), while set: the
// writer's own call of link() comes here.
static bool g_refuse_links = false;
extern "C" int link(const char* from, const char* to)
{
    if (!g_refuse_links) return ::linkat(AT_FDCWD, from, AT_FDCWD, to, 0);
    errno = EPERM;
    return -1;
}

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

// The names in a directory, sorted.
std::set<std::string> names_in(const std::string& dir)
{
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
}

// A file its user could not open for writing is refused as `open` refuses it, also through a
// link; root, whom `open` lets write it, replaces it with its mode kept.
TEST(ReplaceFile, WriteProtectedFile)
{
    kivtest::TempDir dir;
    const std::string path = dir.file("out");
    kivtest::write_file(path, "old");
    ::chmod(path.c_str(), 0444);
    ::symlink("out", dir.file("link").c_str());
    ASSERT_EQ(::chown(dir.path().c_str(), kivtest::unprivileged_uid(), kivtest::unprivileged_gid()), 0);
    ASSERT_EQ(::chown(path.c_str(), kivtest::unprivileged_uid(), kivtest::unprivileged_gid()), 0);
    for (const char* name : {"out", "link"}) {
        for (const char* suffix : {static_cast<const char*>(nullptr), ".BAK"}) {
            const auto r = kivtest::run_unprivileged(dir.path(), [&] {
                const ReplaceResult w = replace_file(name, "new", 3, suffix);
                std::printf("%d %s", int(w.status), w.cause().c_str());
                return 0;
            });
            EXPECT_EQ(r.out, std::to_string(int(ReplaceStatus::cannot_create)) + " Permission denied") << name;
            EXPECT_EQ(kivtest::describe_path(path), "file 444 old") << name;
            EXPECT_EQ(names_in(dir.path()), (std::set<std::string>{"link", "out"})) << name;
        }
    }
    if (!kivtest::running_as_root()) return;
    EXPECT_TRUE(replace_file(path, "new", 3));
    EXPECT_EQ(kivtest::describe_path(path), "file 444 new");
}

// A file its user may write in a directory the user may not is refused, since the temporary file
// needs the directory: the line for it names that directory, the link's target's where the path
// is a link; a new file there gets no such line (the file's own line says it all).
TEST(ReplaceFile, DirectoryThatRefusesTheTemporaryIsNamed)
{
    kivtest::TempDir dir;
    const std::string locked = dir.file("locked");
    ::mkdir(locked.c_str(), 0755);
    kivtest::write_file(locked + "/out", "old");
    ::chmod((locked + "/out").c_str(), 0666);
    ::symlink("locked/out", dir.file("link").c_str());
    ASSERT_EQ(::chown(dir.path().c_str(), kivtest::unprivileged_uid(), kivtest::unprivileged_gid()), 0);
    ::chmod(locked.c_str(), 0555);
    const auto r = kivtest::run_unprivileged(dir.path(), [&] {
        for (const std::string& path : {locked + "/out", std::string("link"), std::string("locked/new")}) {
            const ReplaceResult w = replace_file(path, "new", 3);
            say_directory_refusal(stderr, "tool", w, path);
            std::printf("%d %s\n", int(w.status), w.cause().c_str());
        }
        return 0;
    });
    const std::string refused = std::to_string(int(ReplaceStatus::cannot_create)) + " Permission denied\n";
    EXPECT_EQ(r.out, refused + refused + refused);
    EXPECT_EQ(r.err, "tool: cannot create a temporary file in " + locked + ": Permission denied\n"
                     "tool: cannot create a temporary file in locked: Permission denied\n");
    EXPECT_EQ(kivtest::describe_path(locked + "/out"), "file 666 old");
    EXPECT_EQ(names_in(locked), std::set<std::string>{"out"});
    ::chmod(locked.c_str(), 0755);
}

// A child that replaces `path` ("old", mode 640, beside "older" at its .BAK) by "new" with a
// backup once `prepare` has set it up; its wait status, -1 when it could not be started.
int replace_in_child(const std::string& path, const std::function<void()>& prepare)
{
    kivtest::write_file(path, "old");
    kivtest::write_file(path + ".BAK", "older");
    ::chmod(path.c_str(), 0640);
    const pid_t pid = ::fork();
    if (pid == 0) {
        prepare();
        const ReplaceResult r = replace_file(path, "new", 3, ".BAK");
        ::_exit(r ? 0 : 1);
    }
    int st = 0;
    return pid > 0 && ::waitpid(pid, &st, 0) == pid ? st : -1;
}

// Where the writer ends at each step of a replacement that keeps a backup: the name holds the
// old or the new file whole every time, and the backup the older one until the old takes its
// place.
ReplaceStep g_end_at;
bool g_by_kill;
void end_here(ReplaceStep step)
{
    if (step != g_end_at) return;
    if (g_by_kill) ::raise(SIGKILL);
    ::_exit(3);
}

TEST(ReplaceFile, EndedAtEachStep)
{
    const ReplaceStep steps[] = {ReplaceStep::created,        ReplaceStep::written, ReplaceStep::flushed,
                                 ReplaceStep::backup_linked,  ReplaceStep::backup_renamed,
                                 ReplaceStep::renamed,        ReplaceStep::done};
    for (bool by_kill : {false, true}) {
        for (ReplaceStep step : steps) {
            const std::string what = std::string(by_kill ? "killed" : "exit") + " at step " + std::to_string(int(step));
            kivtest::TempDir dir;
            const std::string path = dir.file("out");
            const int st = replace_in_child(path, [&] {
                g_end_at = step;
                g_by_kill = by_kill;
                set_replace_step_hook(end_here);
            });
            ASSERT_NE(st, -1) << what;
            EXPECT_TRUE(by_kill ? WIFSIGNALED(st) : WIFEXITED(st) && WEXITSTATUS(st) == 3) << what;
            const bool replaced = step >= ReplaceStep::renamed;
            const bool backed_up = step >= ReplaceStep::backup_renamed;
            EXPECT_EQ(kivtest::describe_path(path), replaced ? "file 640 new" : "file 640 old") << what;
            EXPECT_EQ(kivtest::read_file(path + ".BAK"), backed_up ? "old" : "older") << what;
            // Besides the two names, only hidden temporaries that the end left behind.
            for (const std::string& name : names_in(dir.path()))
                EXPECT_TRUE(name == "out" || name == "out.BAK" || name.rfind(".out.", 0) == 0) << what << ": " << name;
        }
    }
}

// Where hard links are refused the old file becomes the backup by a rename, and the name is empty
// until the new file takes it: an end in between (a termination, a crash exit that removes the
// pending temporaries) finishes the replacement instead of removing the new file. A KILL there
// still leaves the name empty.
int g_end_sig;  // 0: a crash exit's removal, then _exit
void end_by(ReplaceStep step)
{
    if (step != g_end_at) return;
    if (g_end_sig > 0) ::kill(::getpid(), g_end_sig);
    discard_pending_replacements();
    ::_exit(3);
}

TEST(ReplaceFile, EndedWhereHardLinksAreRefused)
{
    struct Case {
        int sig;  // 0: crash exit, -1: no end
        ReplaceStep at;
        const char* name;  // what the name then holds ("" nothing)
        const char* backup;
    };
    const Case cases[] = {
        {-1, ReplaceStep::done, "new", "old"},          {SIGTERM, ReplaceStep::backup_renamed, "new", "old"},
        {SIGINT, ReplaceStep::backup_renamed, "new", "old"}, {SIGHUP, ReplaceStep::backup_renamed, "new", "old"},
        {0, ReplaceStep::backup_renamed, "new", "old"},  {SIGTERM, ReplaceStep::flushed, "old", "older"},
        {SIGTERM, ReplaceStep::renamed, "new", "old"},   {SIGKILL, ReplaceStep::backup_renamed, "", "old"},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.sig > 0 ? strsignal(c.sig) : c.sig ? "no end" : "crash exit") +
                                 " at step " + std::to_string(int(c.at));
        kivtest::TempDir dir;
        const std::string path = dir.file("out");
        const int st = replace_in_child(path, [&] {
            g_refuse_links = true;
            for (int sig : {SIGTERM, SIGINT, SIGHUP}) ::signal(sig, SIG_DFL);
            discard_replacements_on_termination();
            g_end_sig = c.sig;
            g_end_at = c.at;
            if (c.sig >= 0) set_replace_step_hook(end_by);
        });
        ASSERT_NE(st, -1) << what;
        if (c.sig > 0)
            EXPECT_TRUE(WIFSIGNALED(st) && WTERMSIG(st) == c.sig) << what;
        else
            EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == (c.sig ? 0 : 3)) << what;
        EXPECT_EQ(kivtest::describe_path(path), *c.name ? std::string("file 640 ") + c.name : "missing") << what;
        EXPECT_EQ(kivtest::read_file(path + ".BAK"), c.backup) << what;
        std::set<std::string> names = names_in(dir.path());
        if (c.sig == SIGKILL) {
            // The new file in its hidden temporary, as a KILL leaves it.
            ASSERT_EQ(names.size(), 2u) << what;
            EXPECT_EQ(names.begin()->rfind(".out.", 0), 0u) << what;
            names.erase(names.begin());
        }
        EXPECT_EQ(names, (std::set<std::string>{*c.name ? "out" : "out.BAK", "out.BAK"})) << what;
    }
}

// A TERM, INT or HUP that ends a writer takes its pending temporaries with it (a program's own
// temporary file too); one that was ignored at start stays ignored, and the replacement goes on.
int g_signal;
ReplaceStep g_signal_at;
void signal_here(ReplaceStep step)
{
    if (step == g_signal_at) ::kill(::getpid(), g_signal);
}

TEST(ReplaceFile, TerminationRemovesPendingTemporaries)
{
    struct Case {
        int sig;
        ReplaceStep at;
        bool ignored;
    };
    for (const Case& c : {Case{SIGTERM, ReplaceStep::written, false}, Case{SIGINT, ReplaceStep::flushed, false},
                          Case{SIGHUP, ReplaceStep::backup_linked, false}, Case{SIGHUP, ReplaceStep::written, true}}) {
        const std::string what = std::string(strsignal(c.sig)) + (c.ignored ? " ignored" : "");
        kivtest::TempDir dir;
        const std::string path = dir.file("out");
        kivtest::write_file(path, "old");
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            if (c.ignored) ::signal(c.sig, SIG_IGN);
            discard_replacements_on_termination();
            PendingTemporary scratch;
            scratch.make_file(dir.file("scratchXXXXXX").c_str());
            g_signal = c.sig;
            g_signal_at = c.at;
            set_replace_step_hook(signal_here);
            FileReplacer other;  // a second replacement pending at the same time
            other.open(dir.file("second"));
            replace_file(path, "new", 3, ".BAK");
            ::_exit(0);
        }
        int st = 0;
        ASSERT_EQ(::waitpid(pid, &st, 0), pid);
        if (c.ignored) {
            EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << what;
            EXPECT_EQ(kivtest::read_file(path), "new") << what;
            continue;
        }
        EXPECT_TRUE(WIFSIGNALED(st) && WTERMSIG(st) == c.sig) << what;
        EXPECT_EQ(kivtest::read_file(path), "old") << what;
        EXPECT_EQ(names_in(dir.path()), std::set<std::string>{"out"}) << what;
    }
}

// A program's own temporary file: removed when asked (once) and when destroyed.
TEST(ReplaceFile, PendingTemporaryRemoval)
{
    kivtest::TempDir dir;
    {
        PendingTemporary file, destroyed;
        int fd = file.make_file(dir.file("fXXXXXX").c_str());
        ASSERT_GE(fd, 0);
        ::close(fd);
        fd = destroyed.make_file(dir.file("eXXXXXX").c_str());
        ASSERT_GE(fd, 0);
        ::close(fd);
        EXPECT_EQ(names_in(dir.path()).size(), 2u);
        EXPECT_TRUE(file.remove());
        EXPECT_TRUE(file.remove());  // once only
        EXPECT_EQ(names_in(dir.path()), std::set<std::string>{std::filesystem::path(destroyed.path()).filename()});
    }
    EXPECT_TRUE(names_in(dir.path()).empty());
    PendingTemporary too_long;
    EXPECT_EQ(too_long.make_file((dir.path() + "/" + std::string(PATH_MAX, 'x')).c_str()), -1);
    EXPECT_EQ(errno, ENAMETOOLONG);
}

// Root replacing a user's file leaves it the user's, owner and group, with its set-ID bits, so
// that the user's own writers still take it; a user replacing a file of someone else's (in the
// user's directory) gets it as the user's, without set-ID bits; root's and the user's own keep
// them.
TEST(ReplaceFile, OwnerKeptWhereTheProcessMaySetIt)
{
    if (!kivtest::running_as_root()) GTEST_SKIP() << "only root writes another user's file";
    const uid_t user = kivtest::unprivileged_uid();
    const gid_t group = kivtest::unprivileged_gid();
    auto owner = [](const std::string& path) {
        struct stat st {};
        ::stat(path.c_str(), &st);
        return std::to_string(st.st_uid) + ":" + std::to_string(st.st_gid);
    };
    const std::string users = std::to_string(user) + ":" + std::to_string(group);
    kivtest::TempDir dir;
    ASSERT_EQ(::chown(dir.path().c_str(), user, group), 0);
    const std::string mine = dir.file("mine"), theirs = dir.file("theirs"), plain = dir.file("plain");
    const std::string roots = dir.file("roots"), own = dir.file("own");
    kivtest::write_file(mine, "m");
    ::chmod(mine.c_str(), 04755);
    for (const std::string& path : {theirs, plain}) {
        kivtest::write_file(path, "t");
        ASSERT_EQ(::chown(path.c_str(), user, group), 0);
    }
    ::chmod(theirs.c_str(), 06755);
    ::chmod(plain.c_str(), 0640);
    kivtest::write_file(own, "o");
    ASSERT_EQ(::chown(own.c_str(), user, group), 0);
    ::chmod(own.c_str(), 04750);
    kivtest::write_file(roots, "r");
    ::chmod(roots.c_str(), 06777);
    for (const std::string& path : {mine, theirs, plain}) EXPECT_TRUE(replace_file(path, "R", 1, ".BAK")) << path;
    EXPECT_EQ(kivtest::describe_path(mine), "file 4755 R");
    EXPECT_EQ(owner(mine), "0:0");
    EXPECT_EQ(kivtest::describe_path(theirs), "file 6755 R");
    EXPECT_EQ(owner(theirs), users);
    EXPECT_EQ(kivtest::describe_path(plain), "file 640 R");
    EXPECT_EQ(owner(plain), users);
    // The user's own writer takes the file root wrote, as after the shell's `>`.
    const auto r = kivtest::run_unprivileged(dir.path(), [] {
        const ReplaceResult a = replace_file("plain", "U", 1, ".BAK");
        const ReplaceResult b = replace_file("roots", "U", 1);
        const ReplaceResult c = replace_file("own", "U", 1);
        std::printf("%s|%s|%s", a.cause().c_str(), b.cause().c_str(), c.cause().c_str());
        return 0;
    });
    EXPECT_EQ(r.out, "||");
    EXPECT_EQ(kivtest::describe_path(plain), "file 640 U");
    EXPECT_EQ(kivtest::read_file(plain + ".BAK"), "R");
    EXPECT_EQ(owner(plain), users);
    EXPECT_EQ(kivtest::describe_path(roots), "file 777 U");
    EXPECT_EQ(owner(roots), users);
    EXPECT_EQ(kivtest::describe_path(own), "file 4750 U");
}

// Where hard links are refused and the rename of the new file fails after the old one became the
// backup, the old file goes back under its name: an end that comes right after that (here a TERM
// after the rename that puts it back) leaves it there, rather than finishing the replacement over
// it, with the backup gone.
TEST(ReplaceFile, OldFilePutBackStaysWhateverEndComes)
{
    for (int sig : {0, SIGTERM}) {
        const std::string what = sig ? strsignal(sig) : "no end";
        kivtest::TempDir dir;
        const std::string path = dir.file("out");
        const int st = replace_in_child(path, [&] {
            g_refuse_links = true;
            ::signal(SIGTERM, SIG_DFL);
            discard_replacements_on_termination();
            // Renames: the old file to the backup, the new one to the name (refused), the old
            // one back.
            kivtest::arm_write_faults({.rename = 2, .rename_error = EIO, .end_after = sig ? 3 : 0, .end_signal = sig});
        });
        ASSERT_NE(st, -1) << what;
        if (sig)
            EXPECT_TRUE(WIFSIGNALED(st) && WTERMSIG(st) == sig) << what;
        else
            EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 1) << what;
        EXPECT_EQ(kivtest::describe_path(path), "file 640 old") << what;
        EXPECT_EQ(names_in(dir.path()), std::set<std::string>{"out"}) << what;
    }
}

// Three outputs of one result, "a" and "b" there before, "c" new, as replace_files replaces them;
// what each holds afterwards ("" missing), and whether anything else is left beside them.
struct SetOutputs {
    kivtest::TempDir dir;
    SetOutputs()
    {
        kivtest::write_file(dir.file("a"), "old a");
        kivtest::write_file(dir.file("b"), "old b");
    }
    ReplaceResult replace(size_t& failed) const
    {
        return replace_files({{dir.file("a"), "new a", 5}, {dir.file("b"), "new b", 5}, {dir.file("c"), "new c", 5}},
                             failed);
    }
    std::string held() const
    {
        std::string s;
        for (const char* name : {"a", "b", "c"})
            s += std::string(s.empty() ? "" : "|") +
                 (kivtest::file_exists(dir.file(name)) ? kivtest::read_file(dir.file(name)) : "");
        return s;
    }
    bool nothing_else() const
    {
        for (const std::string& name : names_in(dir.path()))
            if (name != "a" && name != "b" && name != "c") return false;
        return true;
    }
};
const char kAllOld[] = "old a|old b|";
const char kAllNew[] = "new a|new b|new c";

// A full disk or a quota met at a later output's flush (where delayed allocation reports it)
// leaves every output old, none renamed before all are flushed, and names the failed flush.
TEST(ReplaceFiles, FailedFlushLeavesEveryOutputOld)
{
    struct Case {
        int flush;  // which output's flush fails, from 1
        int error;
    };
    for (const Case& c : {Case{2, ENOSPC}, Case{3, EDQUOT}}) {
        const std::string what = std::to_string(c.flush) + " " + std::strerror(c.error);
        SetOutputs set;
        size_t failed = 99;
        kivtest::arm_write_faults({.flush = c.flush, .flush_error = c.error});
        const ReplaceResult r = set.replace(failed);
        kivtest::arm_write_faults({});
        EXPECT_EQ(r.status, ReplaceStatus::cannot_write) << what;
        EXPECT_EQ(r.cause(), std::strerror(c.error)) << what;
        EXPECT_EQ(failed, size_t(c.flush - 1)) << what;
        EXPECT_EQ(set.held(), kAllOld) << what;
        EXPECT_TRUE(set.nothing_else()) << what;
    }
}

// A rename the system refuses after the first (a sticky directory's file of another user's) is
// reported and leaves that output old, its temporary gone; the set goes on past it, being new
// from its first rename.
TEST(ReplaceFiles, RenameRefusedOnTheWayIsReported)
{
    SetOutputs set;
    size_t failed = 99;
    kivtest::arm_write_faults({.rename = 2, .rename_error = EPERM});
    const ReplaceResult r = set.replace(failed);
    kivtest::arm_write_faults({});
    EXPECT_EQ(r.status, ReplaceStatus::cannot_rename);
    EXPECT_EQ(r.error, EPERM);
    EXPECT_EQ(failed, 1u);
    EXPECT_EQ(set.held(), "new a|old b|new c");
    EXPECT_TRUE(set.nothing_else());
}

// An end before the first rename leaves every output old; one between the renames (a TERM, INT
// or HUP, or a crash exit's removal of the pending temporaries) ends the program with all of
// them new.
int g_set_step_count;
ReplaceStep g_set_step;
int g_set_end;  // the signal, or 0 for a crash exit
void end_in_set(ReplaceStep step)
{
    if (step != g_set_step || --g_set_step_count != 0) return;
    if (g_set_end) {
        ::kill(::getpid(), g_set_end);
        return;
    }
    discard_pending_replacements();
    ::_exit(3);
}

TEST(ReplaceFiles, EndBetweenTheRenamesFinishesTheSet)
{
    struct Case {
        int end;
        ReplaceStep step;
        int count;  // at its count-th time
        const char* held;
    };
    const Case cases[] = {
        {SIGTERM, ReplaceStep::renamed, 1, kAllNew}, {SIGINT, ReplaceStep::renamed, 2, kAllNew},
        {SIGHUP, ReplaceStep::renamed, 1, kAllNew},  {0, ReplaceStep::renamed, 1, kAllNew},
        {0, ReplaceStep::renamed, 2, kAllNew},       {SIGTERM, ReplaceStep::flushed, 3, kAllOld},
        {0, ReplaceStep::flushed, 3, kAllOld},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.end ? strsignal(c.end) : "crash exit") + " at step " +
                                 std::to_string(int(c.step)) + " #" + std::to_string(c.count);
        SetOutputs set;
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            for (int sig : {SIGTERM, SIGINT, SIGHUP}) ::signal(sig, SIG_DFL);
            discard_replacements_on_termination();
            g_set_end = c.end;
            g_set_step = c.step;
            g_set_step_count = c.count;
            set_replace_step_hook(end_in_set);
            size_t failed = 0;
            ::_exit(set.replace(failed) ? 0 : 1);
        }
        int st = 0;
        ASSERT_EQ(::waitpid(pid, &st, 0), pid);
        if (c.end)
            EXPECT_TRUE(WIFSIGNALED(st) && WTERMSIG(st) == c.end) << what;
        else
            EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 3) << what;
        EXPECT_EQ(set.held(), c.held) << what;
        EXPECT_TRUE(set.nothing_else()) << what;
    }
}

// A replaced file keeps what its user set on it, on every way of replacing it: the grant to a
// colleague in its ACL with the ACL's mask and the mode bits, and its user attributes.
TEST(ReplaceFile, KeepsTheOldFilesAclAndAttributes)
{
    enum class Way { plain, backup, backup_without_links, through_a_link, in_a_set };
    for (Way way : {Way::plain, Way::backup, Way::backup_without_links, Way::through_a_link, Way::in_a_set}) {
        const std::string what = "way " + std::to_string(int(way));
        kivtest::TempDir dir;
        const std::string path = dir.file("out");
        kivtest::write_file(path, "old");
        ::chmod(path.c_str(), 0640);
        std::string why;
        if (!kivtest::share_file(path, why)) GTEST_SKIP() << why;
        const std::string before = kivtest::attributes_text(path);
        ASSERT_NE(before.find("user:nobody:rw-\n"), std::string::npos) << before;
        ASSERT_NE(before.find("mask::rw-\n"), std::string::npos) << before;
        ::symlink("out", dir.file("link").c_str());
        g_refuse_links = way == Way::backup_without_links;
        ReplaceResult r;
        size_t failed = 0;
        switch (way) {
        case Way::plain: r = replace_file(path, "new", 3); break;
        case Way::backup:
        case Way::backup_without_links: r = replace_file(path, "new", 3, ".BAK"); break;
        case Way::through_a_link: r = replace_file(dir.file("link"), "new", 3); break;
        case Way::in_a_set: r = replace_files({{path, "new", 3}, {dir.file("other"), "x", 1}}, failed); break;
        }
        g_refuse_links = false;
        EXPECT_TRUE(r) << what << ": " << r.cause();
        EXPECT_EQ(kivtest::read_file(path), "new") << what;
        EXPECT_EQ(kivtest::attributes_text(path), before) << what;
    }
}

// What the process may not set is left out without failing the save: a user who replaces a file
// that root gave a file capability keeps its ACL and user attributes, not the capability; root's
// replace keeps that too.
TEST(ReplaceFile, AttributeThatCannotBeSetIsLeftOut)
{
    if (!kivtest::running_as_root()) GTEST_SKIP() << "only root sets a file capability";
    kivtest::TempDir dir;
    const std::string path = dir.file("out");
    kivtest::write_file(path, "old");
    ::chmod(path.c_str(), 0640);
    ASSERT_EQ(::chown(dir.path().c_str(), kivtest::unprivileged_uid(), kivtest::unprivileged_gid()), 0);
    ASSERT_EQ(::chown(path.c_str(), kivtest::unprivileged_uid(), kivtest::unprivileged_gid()), 0);
    std::string why;
    if (!kivtest::share_file(path, why)) GTEST_SKIP() << why;
    const std::string shared = kivtest::attributes_text(path);
    // Revision 2, the raw-socket capability permitted.
    const unsigned char capability[20] = {0, 0, 0, 2, 0, 0x20, 0, 0};
    ASSERT_EQ(::setxattr(path.c_str(), "security.capability", capability, sizeof capability, 0), 0);
    const std::string with_capability = kivtest::attributes_text(path);
    ASSERT_NE(with_capability.find("security.capability="), std::string::npos);

    EXPECT_TRUE(replace_file(path, "root", 4));
    EXPECT_EQ(kivtest::attributes_text(path), with_capability);
    const auto user = kivtest::run_unprivileged(dir.path(), [] {
        std::printf("%s", replace_file("out", "user", 4).cause().c_str());
        return 0;
    });
    EXPECT_EQ(user.out, "");
    EXPECT_EQ(kivtest::read_file(path), "user");
    EXPECT_EQ(kivtest::attributes_text(path), shared);
}

}  // namespace
