// Setting a refused file aside: the first free ".BAD" name, earlier ones kept as they were, and
// what is not a regular file left in place.
#include "common/set_aside.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "testing/process.hpp"

namespace {

TEST(SetAside, TakesTheFirstFreeNameAndKeepsEarlierOnes)
{
    kivtest::TempDir dir;
    const std::string path = dir.file("kivbak");
    // Each refusal in turn: the earlier ones stay under their names with their bytes.
    const char* const names[] = {".BAD", ".BAD.1", ".BAD.2"};
    for (int i = 0; i < 3; ++i) {
        kivtest::write_file(path, "refused " + std::to_string(i));
        EXPECT_EQ(set_aside_refused(path), path + names[i]);
        EXPECT_FALSE(kivtest::file_exists(path));
    }
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(kivtest::read_file(path + names[i]), "refused " + std::to_string(i));

    // A gap is filled; a name taken by a directory is passed over.
    unlink((path + ".BAD.1").c_str());
    ASSERT_EQ(mkdir((path + ".BAD.3").c_str(), 0755), 0);
    kivtest::write_file(path, "again");
    EXPECT_EQ(set_aside_refused(path), path + ".BAD.1");
    kivtest::write_file(path, "and again");
    EXPECT_EQ(set_aside_refused(path), path + ".BAD.4");
    EXPECT_EQ(kivtest::read_file(path + ".BAD.4"), "and again");
}

TEST(SetAside, LeavesWhatIsNotARegularFile)
{
    kivtest::TempDir dir;
    const std::string path = dir.file("kivbak");
    EXPECT_EQ(set_aside_refused(path), "");  // none at all
    ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
    EXPECT_EQ(set_aside_refused(path), "");
    struct stat st;
    EXPECT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_FALSE(kivtest::file_exists(path + ".BAD"));
}

}  // namespace
