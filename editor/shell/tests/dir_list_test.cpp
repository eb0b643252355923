// Reading, ordering and walking directories for the file selectors.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "editor/shell/dir_list.hpp"
#include "editor/shell/shell_state.hpp"
#include "testing/process.hpp"

namespace {

// Small directories are built in a temporary folder and read with get_dir, and the linked list
// that comes back is compared as plain strings, with a slash marking directories. Some
// expectations depend on the order in which the system itself returns names, so raw_order reads
// the same directory separately. The click tests extend the same fixture: they mostly fill the
// list by hand, pass a cell number to put_dname and check the path text and the redraw counts.
// They use relative paths and therefore run inside the temporary folder.
std::vector<std::string> names(const DirList& l) {
    std::vector<std::string> out;
    for (DirEntry* e = l.head.next; e; e = e->next) out.push_back(std::string(e->name) + (e->dirflag ? "/" : ""));
    return out;
}

// Local time of the given date, for file modification times.
time_t local(int y, int mo, int d, int h, int mi) {
    // Years count from 1900 and months from 0, so January 2020 is stored as 120 and 0.
    struct tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    // -1 lets mktime find out whether summer time applies; a fixed 0 would shift summer dates by
    // an hour in zones that have it.
    tm.tm_isdst = -1;
    return mktime(&tm);
}

void touch(const std::string& path, time_t t) {
    // The file is written before its time is set, since writing would put the current time back.
    kivtest::write_file(path, "x");
    struct utimbuf u{t, t};
    // ASSERT_EQ returns from the function it stands in, so a failure ends touch but not the
    // calling test.
    ASSERT_EQ(utime(path.c_str(), &u), 0);
}

// The order in which the directory itself returns the names.
std::vector<std::string> raw_order(const std::string& dir) {
    // Holds full names with extensions, "." and ".." included, so callers filter for themselves.
    std::vector<std::string> out;
    DIR* d = opendir(dir.c_str());
    while (struct dirent* de = readdir(d)) out.push_back(de->d_name);
    closedir(d);
    return out;
}

class DirListTest : public ::testing::Test {
protected:
    void TearDown() override {
        dirmem_free(&list);
        // The record is global; without this, the order 2 left by one test would carry over to the
        // next.
        optparam.list_order = 0;
    }
    DirList list{};
    kivtest::TempDir tmp;
};

TEST_F(DirListTest, DirectoriesAndMatchingFilesByName) {
    touch(tmp.file("b.CGX"), local(2020, 1, 2, 3, 4));
    touch(tmp.file("a.CGX"), local(2020, 1, 2, 3, 4));
    touch(tmp.file("c.cgx"), local(2020, 1, 2, 3, 4));  // case differs: not listed
    touch(tmp.file("CGX"), local(2020, 1, 2, 3, 4));    // shorter than the extension
    touch(tmp.file("d.COL"), local(2020, 1, 2, 3, 4));
    // Only the part up to the last slash names the directory; "whatever" does not exist and is
    // ignored.
    ASSERT_EQ(get_dir(".CGX", (tmp.path() + "/whatever").c_str(), &list), 0);
    EXPECT_EQ(list.count, 4);
    // The run of the kind the directory returns first comes first.
    auto first = raw_order(tmp.path()).front();
    bool dirs_first = first == "." || first == "..";
    EXPECT_EQ(names(list), dirs_first ? (std::vector<std::string>{"./", "../", "a", "b"})
                                      : (std::vector<std::string>{"a", "b", "./", "../"}));
    // Positions count from 0 behind the list head, so "a" is at 2 after the two directories or at
    // 0 before them.
    DirEntry* a = dir_entry_at(&list, dirs_first ? 2 : 0);
    EXPECT_STREQ(a->date, "20-01-02 03:04");
    EXPECT_EQ(a->dirflag, 0);
}

TEST_F(DirListTest, ListOrdersOfTheOptionRecord) {
    ASSERT_EQ(mkdir(tmp.file("zdir").c_str(), 0755), 0);
    ASSERT_EQ(mkdir(tmp.file("adir").c_str(), 0755), 0);
    touch(tmp.file("m.SCR"), local(1999, 12, 31, 23, 59));
    touch(tmp.file("k.SCR"), local(2000, 1, 1, 0, 0));
    touch(tmp.file("z.SCR"), local(2001, 3, 9, 8, 7));
    touch(tmp.file("a.SCR"), local(2000, 1, 1, 0, 0));  // same minute as k.SCR
    // Entries of one minute keep the directory's own order.
    std::vector<std::string> same;
    for (auto& n : raw_order(tmp.path()))
        if (n == "k.SCR" || n == "a.SCR") same.push_back(n.substr(0, 1));

    // 1 reverses the order and 16 sorts by date instead of name, so 17 is newest first. Files of
    // the same minute are not reversed with it: same[0] precedes same[1] under both 16 and 17.
    struct Case {
        int order;
        std::vector<std::string> files;
    } cases[] = {
        {0, {"a", "k", "m", "z"}},
        {1, {"z", "m", "k", "a"}},
        {16, {"m", same[0], same[1], "z"}},   // 1999 before 2000
        {17, {"z", same[0], same[1], "m"}},
    };
    for (const auto& c : cases) {
        optparam.list_order = c.order;
        // Reads into the list still filled by the previous round, so old entries must be replaced,
        // not added to.
        ASSERT_EQ(get_dir(".SCR", (tmp.path() + "/").c_str(), &list), 0);
        std::vector<std::string> files, dirs;
        int runs = 0;
        for (DirEntry* e = list.head.next; e; e = e->next) {
            if (e->dirflag)
                dirs.push_back(e->name);
            else
                files.push_back(e->name);
            // Counts the last entry of each block of one kind. Directories and files kept together
            // give 2; a mixed directory, file, directory, file would give 4.
            if (!e->next || e->next->dirflag != e->dirflag) ++runs;
        }
        EXPECT_EQ(runs, 2) << "order " << c.order;
        EXPECT_EQ(files, c.files) << "order " << c.order;
        // Directory names are checked only for the name orders, because the directories were given
        // no fixed dates.
        if (c.order == 0) {
            EXPECT_EQ(dirs, (std::vector<std::string>{".", "..", "adir", "zdir"}));
        } else if (c.order == 1) {
            EXPECT_EQ(dirs, (std::vector<std::string>{"zdir", "adir", "..", "."}));
        }
    }
    DirEntry* m = nullptr;
    for (DirEntry* e = list.head.next; e; e = e->next)
        if (strcmp(e->name, "m") == 0) m = e;
    ASSERT_NE(m, nullptr);
    // As text, 99-12-31 sorts after 00-01-01, yet order 16 puts this file first, so the date
    // column cannot be the sort key.
    EXPECT_STREQ(m->date, "99-12-31 23:59");

    // Any other order keeps the directory's order within each run.
    optparam.list_order = 2;
    ASSERT_EQ(get_dir(".SCR", (tmp.path() + "/").c_str(), &list), 0);
    std::vector<std::string> expect;
    // The length test keeps substr in range and drops a name that is nothing but the extension.
    for (auto& n : raw_order(tmp.path()))
        if (n.size() > 4 && n.substr(n.size() - 4) == ".SCR") expect.push_back(n.substr(0, n.size() - 4));
    std::vector<std::string> files;
    for (DirEntry* e = list.head.next; e; e = e->next)
        if (!e->dirflag) files.push_back(e->name);
    EXPECT_EQ(files, expect);
}

TEST_F(DirListTest, LongNamesAreLeftOutAndMissingDirectoriesFail) {
    // The limit applies to the name without its extension: 48 characters are listed, 49 are not.
    std::string n48(48, 'a'), n49(49, 'b');
    touch(tmp.file(n48 + ".OBJ"), local(2020, 1, 1, 0, 0));
    touch(tmp.file(n49 + ".OBJ"), local(2020, 1, 1, 0, 0));
    ASSERT_EQ(get_dir(".OBJ", (tmp.path() + "/").c_str(), &list), 0);
    auto ns = names(list);
    // Sorted because the directory's order is unknown. "../" comes before "./" since "." is a
    // lower character than "/".
    std::sort(ns.begin(), ns.end());
    EXPECT_EQ(ns, (std::vector<std::string>{"../", "./", n48}));
    EXPECT_EQ(list.count, 3);

    // Set to a value other than 0 so that the reset by the failing call can be seen.
    list.top = 4;
    EXPECT_EQ(get_dir(".OBJ", (tmp.path() + "/nothere/").c_str(), &list), -1);
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(list.top, 0);
    EXPECT_EQ(list.head.next, nullptr);
}

// The clicks, run in a working directory of their own that holds a/b/ and a/sub/.
class PutDname : public DirListTest {
protected:
    void SetUp() override {
        // The old directory must be noted before chdir, as TearDown returns to it.
        ASSERT_NE(getcwd(old_cwd, sizeof old_cwd), nullptr);
        ASSERT_EQ(chdir(tmp.path().c_str()), 0);
        mkdir("a", 0755);
        mkdir("a/b", 0755);
        mkdir("a/sub", 0755);
        touch("a/sub/pic.CGX", local(2020, 1, 1, 0, 0));
        list_redraws = bar_redraws = 0;
    }
    void TearDown() override {
        // Leaves the temporary folder before the fixture's members, tmp among them, are destroyed.
        ASSERT_EQ(chdir(old_cwd), 0);
        DirListTest::TearDown();
    }
    // A list of the given names by hand; a trailing "/" marks a directory.
    void make_list(std::vector<std::string> ns) {
        dirmem_free(&list);
        DirEntry* prev = &list.head;
        for (auto& n : ns) {
            // Zeroed memory leaves next null, so the last entry added ends the list. The entries
            // are later released by dirmem_free.
            auto* e = static_cast<DirEntry*>(calloc(1, sizeof(DirEntry)));
            bool dir = n.back() == '/';
            // The temporary string from substr lives until the end of the whole expression, so
            // strcpy can still read it.
            strcpy(e->name, dir ? n.substr(0, n.size() - 1).c_str() : n.c_str());
            e->dirflag = dir;
            prev->next = e;
            prev = e;
        }
        list.count = static_cast<int>(ns.size());
        list.top = 0;
    }
    std::string click(const std::string& start, int cell) {
        char path[100] = {};
        strcpy(path, start.c_str());
        put_dname(cell, &list, path, ".CGX", [](const char*) { ++list_redraws; },
                  [] { ++bar_redraws; });
        return path;
    }
    // Static because put_dname is given lambdas without captures, which cannot reach members of
    // the fixture object. They outlive a single test, so SetUp sets them to 0.
    static inline int list_redraws = 0, bar_redraws = 0;
    char old_cwd[4096];
};

TEST_F(PutDname, GoingUp) {
    // A file name is cut off first and then the last directory: "a/b/name" becomes "a/b/" and then
    // "a/". Where nothing is left to remove, as in "" or "../", another "../" is added, while "/"
    // stays as it is.
    struct Case {
        std::string from, to;
    } cases[] = {
        {"a/b/name", "a/"},
        {"", "../"},
        {"../", "../../"},
        {"../name", "../../"},
        {"/usr/", "/"},  // the parent, not the working directory
        {"/usr/lib/", "/usr/"},
        {"/", "/"},
        {"./", "./../"},
    };
    for (const auto& c : cases) {
        // Built anew for each case because a click on ".." replaces the list.
        make_list({"./", "../", "f"});
        list_redraws = bar_redraws = 0;
        EXPECT_EQ(click(c.from, 1), c.to) << c.from;
        EXPECT_EQ(list_redraws, 1) << c.from;
        EXPECT_EQ(bar_redraws, 1) << c.from;
    }
}

TEST_F(PutDname, FilesDirectoriesAndEmptyCells) {
    make_list({"./", "../", "pic", "sub/"});
    EXPECT_EQ(click("a/b/old", 0), "a/b/old");  // "." does nothing
    EXPECT_EQ(click("a/b/old", 7), "a/b/old");  // empty cell
    EXPECT_EQ(click("a/b/old", 2), "a/b/pic");
    EXPECT_EQ(click("old", 2), "pic");
    std::string longdir = std::string(88, 'd') + "/";
    EXPECT_EQ(click(longdir + "x", 2), longdir);  // 89 + 3 is too long: only cut
    // Picking a file changes only the path, so none of the clicks so far has caused a redraw.
    EXPECT_EQ(list_redraws, 0);

    list.top = 0;
    EXPECT_EQ(click("a/old", 3), "a/sub/");
    EXPECT_EQ(list_redraws, 1);
    EXPECT_EQ(bar_redraws, 1);
    // The list made by hand ended in "sub/", so "pic" at the end shows that the contents changed.
    EXPECT_EQ(names(list).back(), "pic");  // re-read from a/sub/

    // "gone" exists only in the list. The failed read leaves the path at its directory part,
    // empties the list and calls no redraw.
    make_list({"./", "../", "gone/"});
    list_redraws = 0;
    EXPECT_EQ(click("a/old", 2), "a/");  // cannot be read: back where it was
    EXPECT_EQ(list_redraws, 0);
    EXPECT_EQ(list.count, 0);
}

TEST_F(PutDname, CellCountsFromTheTopLine) {
    std::vector<std::string> ns;
    for (int i = 0; i < 14; ++i) ns.push_back(std::string("f").append(std::to_string(i)));
    make_list(ns);
    list.top = 3;
    EXPECT_EQ(click("x/", 4), "x/f10");
}

}  // namespace
