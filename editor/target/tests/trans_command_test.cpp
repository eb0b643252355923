// The transfer command: run by name from PATH with an argument vector, its status the answer.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include "editor/target/trans_command.hpp"
#include "editor/target/tests/fake_trans.hpp"
#include "testing/process.hpp"

TEST(TransCommand, WordsArriveUnsplitAndStatusIsTheAnswer)
{
    FakeTrans trans;
    std::vector<std::string> words{"-b", "my dir/a;b$(touch x).cgx", "-r0", "-w", "18000"};
    EXPECT_EQ(run_trans(words), 0);
    EXPECT_EQ(trans.calls(), (std::vector<std::vector<std::string>>{words}));
    EXPECT_FALSE(kivtest::file_exists("x"));

    trans.set_status(3);
    EXPECT_EQ(run_trans({"-h", "prog.hex"}), -3);
    EXPECT_EQ(trans.calls().size(), 2u);
}

TEST(TransCommand, NewlineRefusedAndMissingCommandFails)
{
    FakeTrans trans;
    EXPECT_EQ(run_trans({"-b", "two\nlines.cgx"}), -1);
    EXPECT_TRUE(trans.calls().empty());
    setenv("KIV_TRANS", "kiv-no-such-transfer-command", 1);
    EXPECT_EQ(run_trans({"-h", "x.hex"}), -3);
    unsetenv("KIV_TRANS");
}
