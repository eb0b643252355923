// The parameter blocks' address computation and the list readers on the editor's state.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstring>

#include "editor/shell/shell_state.hpp"
#include "editor/shell/target_params.hpp"
#include "editor/target/target_state.hpp"
#include "editor/target/tests/target_env.hpp"
#include "testing/process.hpp"

namespace {

struct Messages {
    static std::vector<std::pair<std::string, std::string>> seen;
    static void hook(const char* path, const char* message, void (*)()) { seen.emplace_back(path, message); }
    Messages() { seen.clear(); target_message_hook = hook; }
    ~Messages() { target_message_hook = nullptr; }
};
std::vector<std::pair<std::string, std::string>> Messages::seen;

const std::string kNoFile = "\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xaa\x82\xa0\x82\xe8\x82\xdc\x82\xb9\x82\xf1\x81\x49\x81\x49";
const std::string kFormat =
    "\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xcc\x8f\x91\x8e\xae\x82\xaa\x88\xe1\x82\xa2\x82\xdc\x82\xb7\x81\x49\x81\x49";

}  // namespace

TEST(ZefBlock, SourceAddressesFromBanksAndOffsets)
{
    clear_parameter_blocks();
    zefdat.b[0] = 0x0A;  // mode 2, flag bit 3 kept
    objq_bank = 3;
    col_bank = 2;
    bankdat[0] = 1;
    adofset[4] = 0x1000;  // OBJ characters
    adofset[0] = 0x8000;  // BG1: 0x0B0000 starts a 64 KB page and moves on to 0x0B8000
    bankdat[2] = 1;
    adofset[1] = 0x8000;  // BG2 has no such rule: 0x0D0000
    bankdat[6] = 1;
    adofset[6] = -0x2000;
    bankdat[5] = 1;
    bankdat[8] = 1;
    scbank[1].charsize = 1;
    zefdat.b[0] |= 0x40;  // a stale BG3 flag is cleared
    ASSERT_EQ(zefdat_save(), 0);
    struct { int at; uint32_t value; } expect[] = {
        {117, 0x088200}, {64, 0x0C9000}, {102, 0x1E8400}, {10, 0x0B8000}, {25, 0x0D0000},
        {40, 0x0A8000}, {55, 0x0A8000}, {3, 0x16A000}, {18, 0x168000}, {33, 0x168000}, {48, 0x16A000},
    };
    for (auto e : expect) EXPECT_EQ(get24(zefdat.b, e.at), e.value) << e.at;
    EXPECT_EQ(zefdat.b[0], 0x0A | 0x10 | 0x20 | 0x80);
}

TEST(ZefBlock, ModeSevenLeavesBg1Alone)
{
    clear_parameter_blocks();
    zefdat.b[0] = 7;
    put24(zefdat.b, 10, 0x128000);
    put24(zefdat.b, 3, 0x128000);
    bankdat[1] = 2;
    bankdat[5] = 2;
    zefdat_save();
    EXPECT_EQ(get24(zefdat.b, 10), 0x128000u);
    EXPECT_EQ(get24(zefdat.b, 3), 0x128000u);
    EXPECT_EQ(get24(zefdat.b, 117), 0x1A8200u);
}

TEST(Zef2Block, ObjBitAndBgAddresses)
{
    clear_parameter_blocks();
    zef2dat.b[70] = 0x03;
    adofset2[0] = 0x8000;  // 0x0C0000 stays as it is
    bankdat2[5] = 2;
    adofset2[5] = 0x400;
    bankdat2[7] = 3;
    scbank[3].charsize = 1;
    ASSERT_EQ(zef2dat_save(), 0);
    EXPECT_EQ(zef2dat.b[70], 0x13);
    struct { int at; uint32_t value; } expect[] = {
        {10, 0x0C0000}, {25, 0x0D8000}, {40, 0x0E8000}, {55, 0x0F8000},
        {3, 0x188000}, {18, 0x1A8400}, {33, 0x188000}, {48, 0x1B8000},
    };
    for (auto e : expect) EXPECT_EQ(get24(zef2dat.b, e.at), e.value) << e.at;
    EXPECT_EQ(zef2dat.b[0], 0x80);

    zef2dat.b[0] = 7;
    put24(zef2dat.b, 10, 0x148000);
    put24(zef2dat.b, 3, 0x148000);
    zef2dat_save();
    EXPECT_EQ(get24(zef2dat.b, 10), 0x148000u);
    EXPECT_EQ(get24(zef2dat.b, 3), 0x148000u);
}

class Lists : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(alloc_pools(), 0); }
    static void TearDownTestSuite() { free_pools(); }
    void SetUp() override
    {
        setenv("HOME", home_.path().c_str(), 1);
        settings_ = home_.path() + "/.KIV_QEV/";
        ASSERT_EQ(system(("mkdir -p " + settings_).c_str()), 0);
        setenv("KIVPROG", home_.path().c_str(), 1);
        ASSERT_EQ(set_program_paths("zef_main"), 0);
    }
    kivtest::TempDir home_;
    std::string settings_;
};

TEST_F(Lists, ProgramListFromTheSettingsDirectory)
{
    read_pglist();
    EXPECT_STREQ(pglist[0], "zef_main");
    EXPECT_STREQ(pglist[1], "");
    kivtest::write_file(settings_ + "KIV_pglist.dat", kivtest::read_file(target_fixture("KIV_pglist.dat")));
    read_pglist();
    EXPECT_STREQ(pglist[1], "tl_main2");
    EXPECT_STREQ(pglist[9], "scroll01");
}

TEST_F(Lists, AddressTableMessages)
{
    Messages messages;
    std::strcpy(addtbl[5], "kept");
    EXPECT_EQ(read_addtbl(nullptr), -1);
    ASSERT_EQ(messages.seen.size(), 1u);
    EXPECT_EQ(messages.seen[0].first, home_.path() + "/zef_main.ADD");
    EXPECT_EQ(messages.seen[0].second, kNoFile);
    EXPECT_STREQ(addtbl[5], "kept");

    kivtest::write_file(home_.file("zef_main.ADD"), "# short\nPRG: 0,8000,100\n\nCGX1: 0,0C8000,4000\n");
    EXPECT_EQ(read_addtbl(nullptr), -1);
    EXPECT_EQ(messages.seen.back().second, kFormat);
    EXPECT_STREQ(addtbl[0], "PRG: 0,8000,100");
    EXPECT_STREQ(addtbl[1], "");
    EXPECT_STREQ(addtbl[2], "CGX1: 0,0C8000,4000");
    EXPECT_STREQ(addtbl[5], "kept");

    kivtest::write_file(home_.file("zef_main.ADD"), kivtest::read_file(target_fixture("zef_main.ADD")));
    messages.seen.clear();
    EXPECT_EQ(read_addtbl(nullptr), 0);
    EXPECT_TRUE(messages.seen.empty());
    EXPECT_STREQ(addtbl[512], "");
    EXPECT_STREQ(addtbl[321], "MD70: 0,128000,8000");
}

TEST_F(Lists, TransferListIntoTheChains)
{
    Messages messages;
    std::string list = kivtest::read_file(target_fixture("KIV.zef_main.LST"));
    kivtest::write_file(settings_ + "KIV.zef_main.LST", list + "\n");  // one line too many
    EXPECT_EQ(read_lstfile(nullptr), -1);
    EXPECT_TRUE(messages.seen.empty());  // a wrong count is silent
    EXPECT_STREQ(prg_dat.name, (home_.path() + "/zef_main").c_str());

    std::string bad = list;
    bad.replace(bad.find("bg/town.SCR 1 0"), 15, "bg/town.SCR 1");
    kivtest::write_file(settings_ + "KIV.zef_main.LST", bad);
    EXPECT_EQ(read_lstfile(nullptr), -1);
    ASSERT_EQ(messages.seen.size(), 1u);
    EXPECT_EQ(messages.seen[0].second, kFormat);

    kivtest::write_file(settings_ + "KIV.zef_main.LST", list);
    ASSERT_EQ(read_lstfile(nullptr), 0);
    EXPECT_STREQ(prg_dat.name, "/home/kiv/prog/zef_main");
    EXPECT_EQ(top_marks[3], 1);
    TransferListEntry* e = fdat_top[3];
    e = e->next->next;
    EXPECT_STREQ(e->name, "bg/town");
    EXPECT_EQ(e->mark, 1);
    EXPECT_STREQ(e->next->name, "");
    EXPECT_EQ(fdat_top[1]->attribute, 128);
}

TEST_F(Lists, PathsThatDoNotFitAreRefused)
{
    Messages messages;
    std::string before = prg_dat.name;
    EXPECT_EQ(set_program_paths(std::string(120, 'p').c_str()), -1);
    EXPECT_EQ(prg_dat.name, before);
    ASSERT_EQ(messages.seen.size(), 1u);
    EXPECT_EQ(messages.seen[0].second, kFormat);
    EXPECT_STREQ(target_program_name(), "zef_main");
    for (bool empty : {false, true}) {  // an empty KIVPROG is no KIVPROG, not the root
        if (empty) setenv("KIVPROG", "", 1); else unsetenv("KIVPROG");
        ASSERT_EQ(set_program_paths("tl_main2"), 0);
        EXPECT_STREQ(prg_dat.name, "tl_main2") << empty;
    }
    EXPECT_STREQ(target_program_name(), "tl_main2");  // no '/': the whole path is the name
    EXPECT_STREQ(lst_dat.name, (settings_ + "KIV.tl_main2").c_str());
}
