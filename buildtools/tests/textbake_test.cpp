// textbake: message data, offset table and enum header against bytes written by hand, with the
// message texts encoded by Python's euc_jp codec.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "buildtools/tests/tool_run.hpp"

namespace {

using bttest::euc;
using bttest::euc_py;
using bttest::hex;
using bttest::repeat;

// The run's result and the three output files, read before the temporary directory is removed.
struct Baked {
    kivtest::RunResult run;
    std::string data, table, header;
};

// Runs textbake in a fresh directory over message files given as UTF-8 texts, listed in order.
Baked bake(const std::vector<std::string>& options, const std::vector<std::pair<std::string, std::string>>& files,
           const std::string& list_text = "")
{
    kivtest::TempDir dir;
    std::string list;
    // The order of `files` is the order in the list, and so decides the order of the messages in
    // all three outputs.
    for (const auto& [name, text] : files) {
        kivtest::write_file(dir.file(name), euc_py(text));
        list += name + "\n";
    }
    // An empty `list_text` selects the generated list, so a test cannot ask for an empty list file
    // this way.
    kivtest::write_file(dir.file("list"), list_text.empty() ? list : list_text);
    std::vector<std::string> argv{"textbake"};
    argv.insert(argv.end(), options.begin(), options.end());
    // The options go first, then four names in fixed order: data, table, header, list. They are
    // relative, so the tool has to run inside `dir`.
    argv.insert(argv.end(), {"out.dat", "out.tbl", "out.h", "list"});
    Baked b;
    b.run = bttest::tool(argv, dir.path());
    b.data = kivtest::read_file(dir.file("out.dat"));
    b.table = kivtest::read_file(dir.file("out.tbl"));
    b.header = kivtest::read_file(dir.file("out.h"));
    return b;
}

// One message file and what textbake must make of it. `what` is also used as the test's name, so
// it must be unique and hold only letters, digits and underscores.
struct DataCase {
    const char* what;
    std::vector<std::string> options;
    std::string text;      // one message file, UTF-8
    std::string data;      // expected data, hex
    std::string table;     // expected table, hex
    // The longest message in bytes, end code included and padding left out. It is not always the
    // number of bytes written: ppn0_counts_six writes 4 bytes but counts 6 + 2 = 8.
    int max_length;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DataCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const DataCase& c, std::ostream* os) { *os << c.what; }

class TextbakeData : public ::testing::TestWithParam<DataCase> {};

TEST_P(TextbakeData, EncodesAsWrittenByHand)
{
    const DataCase& c = GetParam();
    Baked b = bake(c.options, {{"m.msg", c.text}});
    ASSERT_EQ(b.run.status, 0) << b.run.out << b.run.err;
    EXPECT_EQ(hex(b.data), c.data);
    EXPECT_EQ(hex(b.table), c.table);
    // The blank after the number is part of the match; without it an expected 3 would also accept
    // 36.
    EXPECT_NE(b.run.out.find("max message length " + std::to_string(c.max_length) + " "), std::string::npos)
        << b.run.out;
}

// The padding after a one-byte message, without a trailing blank because hex() puts blanks between
// bytes only.
const std::string z7 = "00 00 00 00 00 00 00";

// Codes start with 7f, a line end is cd, and each message is filled with zeros to a multiple of 8
// unless -b is given. A table entry is the offset where its message ends, high byte first. In
// two_messages the second message has 7 + 2 = 9 bytes, filled to 16, so the entries are 8 and 8 +
// 16 = 0x18. A byte argument keeps its low 8 bits (300 becomes 2c) and an empty one is 0. The
// newline right after ％ＭＳ％ gives no code.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextbakeData,
    ::testing::Values(
        DataCase{"char_then_end", {}, "％ＭＳ％\nあ％ＭＥ％\n", "00 7f 00 00 00 00 00 00", "00 00 00 08", 3},
        DataCase{"ssw_adds_four", {}, "％ＭＳ％\n％ＳＳＷ％％ＭＣ％\n", "7f 04 7f 0d 7f 01 00 00", "00 00 00 08", 6},
        DataCase{"ppn0_counts_six", {}, "％ＭＳ％\n％ＰＰＮ０％％ＭＣ％\n", "7f 1a 7f 01 00 00 00 00", "00 00 00 08", 8},
        DataCase{"empty_line_is_one_line_end", {}, "％ＭＳ％\n\n％ＭＣ％\n", "cd 7f 01 00 00 00 00 00", "00 00 00 08", 3},
        DataCase{"crlf_line_end", {}, "％ＭＳ％\r\nい\r\n％ＭＣ％\r\n", "01 cd 7f 01 00 00 00 00", "00 00 00 08", 4},
        DataCase{"byte_arguments_and_empty", {}, "％ＭＳ％\n％ＳＣ％１％３００％％％ＭＣ％\n",
                 "7f 05 01 2c 00 7f 01 00", "00 00 00 08", 7},
        DataCase{"word_arguments_high_first", {}, "％ＭＳ％\n％ＳＮＭＲ２％２５６％１％％ＭＣ％\n",
                 "7f 13 01 00 00 01 7f 01", "00 00 00 08", 8},
        DataCase{"byte_then_word", {}, "％ＭＳ％\n％ＳＤＯＰ０％３％４％％ＭＣ％\n",
                 "7f 08 03 00 04 7f 01 00", "00 00 00 08", 7},
        DataCase{"doubled_percent", {}, "％ＭＳ％\n％％％ＭＣ％\n", "25 7f 01 00 00 00 00 00", "00 00 00 08", 3},
        DataCase{"space_is_first_index", {}, "％ＭＳ％\n　ー％ＭＣ％\n", "20 90 7f 01 00 00 00 00", "00 00 00 08", 4},
        DataCase{"comment_cuts_the_line", {}, "％ＭＳ％\nあ％ＣＣ％いう\n％ＭＣ％\n", "00 7f 02 7f 01 00 00 00",
                 "00 00 00 08", 5},
        DataCase{"last_line_without_newline", {}, "％ＭＳ％\nあ\nい％ＭＣ％", "00 cd 01 7f 01 00 00 00",
                 "00 00 00 08", 5},
        DataCase{"no_end_code", {"-e"}, "％ＭＳ％\nあ％ＭＥ％\n", "00 " + z7, "00 00 00 08", 1},
        DataCase{"no_end_keeps_mte_whole", {"-e"}, "％ＭＳ％\n％ＭＴＥ％５％\n", "7f 58 05 00 00 00 00 00",
                 "00 00 00 08", 3},
        DataCase{"no_boundary", {"-b"}, "％ＭＳ％\nあ％ＭＥ％\n％ＭＳ％\nい％ＭＣ％\n", "00 7f 00 01 7f 01",
                 "00 00 00 03 00 00 00 06", 3},
        DataCase{"no_return", {"-n"}, "％ＭＳ％\nあ\nい％ＭＣ％\n", "00 01 7f 01 00 00 00 00", "00 00 00 08", 4},
        DataCase{"two_messages", {}, "％ＭＳ％\nあ％ＭＣ％\n％ＭＳ％\n" + repeat("か", 7) + "％ＭＣ％\n",
                 "00 7f 01 00 00 00 00 00 05 05 05 05 05 05 05 7f 01 00 00 00 00 00 00 00",
                 "00 00 00 08 00 00 00 18", 9}),
    [](const auto& info) { return std::string(info.param.what); });

// With -m a message is brought up to six line ends. The length is 23 + 1 + 23 + 1 + 2 = 50, and 6
// - 2 = 4 added codes make it 54 (0x36), the maximum reported. Two zeros then fill it to 56.
TEST(Textbake, MessageCheckFillsSixLineEnds)
{
    // Two line ends and a length of 50 at the end: four more line-end codes after the end code.
    std::string text = "％ＭＳ％\n" + repeat("あ", 23) + "\n" + repeat("あ", 23) + "\n％ＭＥ％\n";
    Baked b = bake({"-m"}, {{"m.msg", text}});
    ASSERT_EQ(b.run.status, 0) << b.run.out;
    std::string want = repeat("00 ", 23) + "cd " + repeat("00 ", 23) + "cd 7f 00 cd cd cd cd 00 00";
    EXPECT_EQ(hex(b.data), want);
    EXPECT_NE(b.run.out.find("max message length 54 (0x0036)"), std::string::npos) << b.run.out;
}

// A failed check gives status 1 and a message on stdout, but does not stop the outputs from being
// written. Lengths include the end code: three characters and 2 bytes are 5, over the limit of
// -l4, and nine make 11, over the 10 of -t. ERROR(41) shows the unknown byte, an ASCII "A", in
// hex.
TEST(Textbake, ChecksReportAndFailAfterWriting)
{
    struct Case {
        std::vector<std::string> options;
        std::string text, message;
    } cases[] = {
        {{"-l4"}, "％ＭＳ％\nあいう％ＭＥ％\n", "MSG_DATA_NUMBER_m_0 4byte over\n"},
        {{"-t"}, "％ＭＳ％\n" + repeat("あ", 9) + "％ＭＥ％\n", "MSG_DATA_NUMBER_m_0 10byte over\n"},
        {{"-m"}, "％ＭＳ％\n" + repeat("あ\n", 7) + "％ＭＥ％\n", "MSG_DATA_NUMBER_m_0 message return over\n"},
        {{"-m", "-l8"}, "％ＭＳ％\n" + repeat("あ", 9) + "％ＭＥ％\n", "MSG_DATA_NUMBER_m_0 message over\n"},
        {{}, "％ＭＳ％\n％ＭＳ％\nあ％ＭＣ％\n", euc("メッセージの開始が２回続いて発生しました\n")},
        {{}, "％ＭＳ％\nあ％ＭＣ％\n％ＭＣ％\n", euc("メッセージの終了が２回発生しました\n")},
        {{}, "％ＭＳ％\nあ\n", euc("メッセージが終了せずにファイルが終了しました\n")},
        {{}, "％ＭＳ％\nAあ％ＭＣ％\n", "\nERROR(41)\n"},
        {{}, "％ＭＳ％\n％ＳＣＴ％Ａ％ＭＣ％\n", "\nERROR(argument) m.msg:2\n"},
    };
    for (const Case& c : cases) {
        Baked b = bake(c.options, {{"m.msg", c.text}});
        EXPECT_EQ(b.run.status, 1) << c.message;
        EXPECT_NE(b.run.out.find(c.message), std::string::npos) << "want: " << c.message << "\ngot: " << b.run.out;
        EXPECT_FALSE(b.header.empty()) << "the outputs are still written: " << c.message;
    }
}

// A character's code is its place in the table, row * 16 + column: "ち" opens row 1 and is 0x10.
// All 256 go through in one message on one line.
TEST(Textbake, WholeCharacterSetAgainstPythonCodec)
{
    // Every row as printed in the character set, first occurrence wins (the spaces).
    const std::string rows[16] = {
        "あいうえおかきくけこさしすせそた", "ちつてとなにぬねのはひふへほまみ", "　！”むめ％＆’（）×＋，−．÷",
        "０１２３４５６７８９：；＜＝＞？", "＠ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯ", "ＰＱＲＳＴＵＶＷＸＹＺも￥やゆ＿",
        "よａｂｃｄｅｆｇｈｉｊｋｌｍｎｏ", "ｐｑｒｓｔｕｖｗｘｙｚらりるれ　", "　。「」、・ヲァィゥェォャュョッ",
        "ーアイウエオカキクケコサシスセソ", "タチツテトナニヌネノハヒフヘホマ", "ミムメモヤユヨラリルレロワン゛゜",
        "ろわをんぁぃぅぇぉゃゅょっ　ガギ", "グゲゴザジズゼゾダヂヅデドバビブ", "ベボパピプペポがぎぐげござじずぜ",
        "ぞだぢづでどばびぶべぼぱぴぷぺぽ"};
    std::string text = "％ＭＳ％\n";
    std::string want;
    for (int r = 0; r < 16; ++r) {
        // "％" begins tags: written doubled it stands for itself.
        std::string row = rows[r];
        // The search works on UTF-8 bytes, where one character's bytes cannot match inside
        // another's. Only row 2 holds "％", at code 0x25, and doubling it still gives a single
        // byte.
        std::string::size_type pct = row.find("％");
        if (pct != std::string::npos) row.replace(pct, std::string("％").size(), "％％");
        text += row;
        for (int i = 0; i < 16; ++i) {
            int code = r * 16 + i;
            // The table has a space in these three places, and a space is encoded by its first
            // place, 0x20. 7f and cd could not stand for a character anyway, as they begin a code
            // and mark a line end.
            if (code == 0x7F || code == 0x80 || code == 0xCD) code = 0x20;
            // Two hex digits, a blank and the terminator fill the buffer exactly; `code` must stay
            // below 256.
            char b[4];
            std::snprintf(b, sizeof b, "%02x ", code);
            want += b;
        }
    }
    text += "％ＭＣ％\n";
    want += "7f 01";
    // -b leaves out the padding, so the 256 codes and the end code are the whole output.
    Baked b = bake({"-b"}, {{"all.msg", text}});
    ASSERT_EQ(b.run.status, 0) << b.run.out;
    EXPECT_EQ(hex(b.data), want);
}

// The number in an enum name starts again at 0 for each file, while the one in the comment runs on
// through the list: inn_0 is message 3 after shop's three. The name is that of the file without
// its extension. Each message takes 3 bytes filled to 8, so the table goes up in steps of 8.
TEST(Textbake, EnumNamesAndProgress)
{
    kivtest::TempDir sub;
    Baked b = bake({}, {{"shop.msg", "％ＭＳ％\nあ％ＭＣ％\n％ＭＳ％\nい％ＭＣ％\n％ＭＳ％\nう％ＭＣ％\n"},
                        {"inn.msg", "％ＭＳ％\nあ％ＭＥ％\n"}});
    ASSERT_EQ(b.run.status, 0) << b.run.out;
    EXPECT_EQ(b.header,
              "enum {\n\tMSG_DATA_NUMBER_shop_0,\t/* 0 */\n\tMSG_DATA_NUMBER_shop_1,\t/* 1 */\n"
              "\tMSG_DATA_NUMBER_shop_2,\t/* 2 */\n\tMSG_DATA_NUMBER_inn_0,\t/* 3 */\n};\n");
    EXPECT_EQ(hex(b.table), "00 00 00 08 00 00 00 10 00 00 00 18 00 00 00 20");
    const std::string& out = b.run.out;
    EXPECT_NE(out.find("output data ----> out.dat\noutput table ---> out.tbl\noutput enum  ---> out.h\n"
                       "input name -----> list\n\tin -----> shop.msg (0)\n\tin -----> inn.msg (1)\n0\tshop.msg\n"
                       "1\tinn.msg\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("max message length 3 (0x0003)\nmessage number 4 (0x0004)\n"), std::string::npos) << out;
}

// The path "../dir/shop.msg" begins with a dot, so nothing is left of it for the enum name and two
// underscores meet in MSG_DATA_NUMBER__0. The list's only line has no newline and must still be
// read.
TEST(Textbake, NamesCutAtFirstDotAndListWithoutLastNewline)
{
    kivtest::TempDir dir;
    ASSERT_EQ(::mkdir(dir.file("dir").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir(dir.file("work").c_str(), 0755), 0);
    kivtest::write_file(dir.file("dir/shop.msg"), euc_py("％ＭＳ％\nあ％ＭＣ％\n"));
    kivtest::write_file(dir.file("work/list"), "../dir/shop.msg");
    auto r = bttest::tool({"textbake", "o.dat", "o.tbl", "o.h", "list"}, dir.file("work"));
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(kivtest::read_file(dir.file("work/o.h")), "enum {\n\tMSG_DATA_NUMBER__0,\t/* 0 */\n};\n");
}

// The usage text is expected on stdout, the failures to open a file on stderr.
TEST(Textbake, UsageAndOpenFailures)
{
    auto usage = bttest::tool({"textbake", "a", "b", "c"});
    EXPECT_EQ(usage.status, 1);
    EXPECT_NE(usage.out.find("[-bel[length]mnt] [output data name]"), std::string::npos) << usage.out;
    EXPECT_NE(usage.out.find("-t         : 10byte check\n"), std::string::npos);

    kivtest::TempDir dir;
    // The list can be read but the message file it names is absent; no data file may appear in
    // that case.
    kivtest::write_file(dir.file("list"), "missing.msg\n");
    auto missing = bttest::tool({"textbake", "o.dat", "o.tbl", "o.h", "list"}, dir.path());
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("can't open missing.msg\n"), std::string::npos) << missing.err;
    EXPECT_FALSE(kivtest::file_exists(dir.file("o.dat")));

    kivtest::write_file(dir.file("m.msg"), euc_py("％ＭＳ％\nあ％ＭＣ％\n"));
    kivtest::write_file(dir.file("list"), "m.msg\n");
    // nodir does not exist, so the second of the three outputs cannot be opened. Checking for
    // o.dat and o.h covers the one named before it and the one after.
    auto unwritable = bttest::tool({"textbake", "o.dat", "nodir/o.tbl", "o.h", "list"}, dir.path());
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_NE(unwritable.err.find("can't open nodir/o.tbl\n"), std::string::npos) << unwritable.err;
    // The outputs are written together or not at all.
    EXPECT_FALSE(kivtest::file_exists(dir.file("o.dat")));
    EXPECT_FALSE(kivtest::file_exists(dir.file("o.h")));
}

// The terminal gets the messages in the user's locale; the outputs stay in the game's EUC-JP.
TEST(Textbake, MessagesFollowTheLocaleAndTheDataDoesNot)
{
    kivtest::TempDir dir;
    // The doubled start makes each run report an error and end with status 1, yet still write its
    // data, so one input tests both the message and the bytes.
    kivtest::write_file(dir.file("m.msg"), euc_py("％ＭＳ％\n％ＭＳ％\nあ％ＭＣ％\n"));
    kivtest::write_file(dir.file("list"), "m.msg\n");
    std::string data;
    // In the plain C locale the message is expected as UTF-8, just as in C.UTF-8; only ja_JP.eucJP
    // gets it in EUC-JP.
    for (const char* locale : {"C.UTF-8", "ja_JP.eucJP", "C"}) {
        auto r = bttest::tool_in(locale, {"textbake", "o.dat", "o.tbl", "o.h", "list"}, dir.path());
        EXPECT_EQ(r.status, 1) << locale;
        std::string message = "メッセージの開始が２回続いて発生しました\n";
        EXPECT_NE(r.out.find(std::string(locale) == "ja_JP.eucJP" ? euc(message) : message), std::string::npos)
            << locale << "\n" << r.out;
        // The first locale's data becomes the reference for the others. The comparison after the
        // loop checks the reference itself, and would also catch it being empty.
        if (data.empty()) data = kivtest::read_file(dir.file("o.dat"));
        EXPECT_EQ(kivtest::read_file(dir.file("o.dat")), data) << locale;
    }
    // The repeated start adds no message of its own: there is one, of 3 bytes filled to 8.
    EXPECT_EQ(bttest::hex(data), "00 7f 01 00 00 00 00 00");
    // segtable follows the locale in the same way, here for the usage text it writes to stderr
    // when run without arguments.
    auto usage = bttest::tool_in("C.UTF-8", {"segtable"});
    EXPECT_EQ(usage.err, "ＲＯＭマップとアドレステーブルを指定してください\n");
}

}  // namespace
