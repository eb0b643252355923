// textbake: compiles EUC-JP message texts into the game's message data, the table of message
// offsets and the enum header of message numbers.
// This file is compiled with an EUC-JP execution character set: its Japanese literals are the
// bytes the message files hold; its messages go to the terminal in the user's locale.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "buildtools/byte_order.hpp"
#include "buildtools/file_io.hpp"
#include "buildtools/line_reader.hpp"
#include "common/replace_file.hpp"
#include "common/terminal_text.hpp"

namespace {

// The game's 256-character set; a character's byte code is its index.
const char data_table[] =
    "あいうえおかきくけこさしすせそた"
    "ちつてとなにぬねのはひふへほまみ"
    "　！”むめ％＆’（）×＋，−．÷"
    "０１２３４５６７８９：；＜＝＞？"
    "＠ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯ"
    "ＰＱＲＳＴＵＶＷＸＹＺも￥やゆ＿"
    "よａｂｃｄｅｆｇｈｉｊｋｌｍｎｏ"
    "ｐｑｒｓｔｕｖｗｘｙｚらりるれ　"
    "　。「」、・ヲァィゥェォャュョッ"
    "ーアイウエオカキクケコサシスセソ"
    "タチツテトナニヌネノハヒフヘホマ"
    "ミムメモヤユヨラリルレロワン゛゜"
    "ろわをんぁぃぅぇぉゃゅょっ　ガギ"
    "グゲゴザジズゼゾダヂヅデドバビブ"
    "ベボパピプペポがぎぐげござじずぜ"
    "ぞだぢづでどばびぶべぼぱぴぷぺぽ";
static_assert(sizeof data_table == 2 * 256 + 1, "the character set must be compiled as EUC-JP");

constexpr int kPercent = 0x25;  // "％"
constexpr int kDigit0 = 0x30;   // "０"
constexpr uint8_t kLineEnd = 0xCD;
constexpr uint8_t kControl = 0x7F;

// What follows a control tag.
enum ArgKind {
    a_none, a_1char, a_2char, a_3char, a_4char, a_1short, a_2short, a_3short, a_4short,
    a_1char1short, a_ssw, a_ignore, a_end, a_1char_end, a_boundary,
};

struct CodeRow {
    const char* tag;
    uint8_t code;
    int length;
    ArgKind args;
};

// The control tags, tried in this order.
const CodeRow code_data[] = {
    {"％ＭＥ％", 0x00, 2, a_end},
    {"％ＭＣ％", 0x01, 2, a_boundary},
    {"％ＣＣ％", 0x02, 2, a_ignore},
    {"％ＰＢ％", 0x04, 2, a_none},
    {"％ＰＰＮ０％", 0x1A, 6, a_none},
    {"％ＰＴＮ％", 0x1B, 6, a_none},
    {"％ＰＳＴ％", 0x1C, 3, a_none},
    {"％ＳＣ％", 0x05, 2, a_3char},
    {"％ＳＣＴ％", 0x03, 2, a_1char},
    {"％ＰＮＹ％", 0x1D, 6, a_none},
    {"％ＰＮＭＴ％", 0x1E, 4, a_none},
    {"％ＰＮＷ％", 0x1F, 5, a_none},
    {"％ＰＮＤ％", 0x20, 4, a_none},
    {"％ＰＮＨ％", 0x21, 6, a_none},
    {"％ＰＮＭＩ％", 0x22, 4, a_none},
    {"％ＰＮＳ％", 0x23, 5, a_none},
    {"％ＰＦ０％", 0x24, 10, a_none},
    {"％ＰＦ１％", 0x25, 10, a_none},
    {"％ＰＦ２％", 0x26, 10, a_none},
    {"％ＰＦ３％", 0x27, 10, a_none},
    {"％ＰＦ４％", 0x28, 10, a_none},
    {"％ＰＦ５％", 0x29, 10, a_none},
    {"％ＰＦ６％", 0x2A, 10, a_none},
    {"％ＰＦ７％", 0x2B, 10, a_none},
    {"％ＰＦ８％", 0x2C, 10, a_none},
    {"％ＰＦ９％", 0x2D, 10, a_none},
    {"％ＡＣ％", 0x06, 2, a_none},
    {"％ＵＣ％", 0x07, 2, a_none},
    {"％ＳＤＯＰ０％", 0x08, 2, a_1char1short},
    {"％ＳＤＯＮ０％", 0x09, 2, a_1char1short},
    {"％ＳＤＯＮ１％", 0x0A, 2, a_1char1short},
    {"％ＳＤＯＮ２％", 0x0B, 2, a_1char1short},
    {"％ＳＤＯＱ０％", 0x0C, 2, a_1char1short},
    {"％ＳＳＷ％", 0x04, 2, a_ssw},
    {"％ＰＤ％", 0x2E, 10, a_none},
    {"％ＳＮＭＦ０％", 0x0E, 2, a_1short},
    {"％ＳＮＭＳ０％", 0x0F, 2, a_1short},
    {"％ＳＮＭＳ１％", 0x10, 2, a_1short},
    {"％ＳＮＭＳ２％", 0x11, 2, a_1short},
    {"％ＳＮＭＳ３％", 0x12, 2, a_1short},
    {"％ＳＮＭＲ２％", 0x13, 2, a_2short},
    {"％ＳＮＭＲ３％", 0x14, 2, a_3short},
    {"％ＳＮＭＲ４％", 0x15, 2, a_4short},
    {"％ＳＳＳ２％", 0x16, 2, a_2short},
    {"％ＳＳＳ３％", 0x17, 2, a_3short},
    {"％ＳＳＳ４％", 0x18, 2, a_4short},
    {"％ＰＣＮ％", 0x2F, 8, a_none},
    {"％ＰＲＮ２％", 0x30, 2, a_none},
    {"％ＳＦＮ％", 0x19, 2, a_none},
    {"％ＰＩ０％", 0x31, 10, a_none},
    {"％ＰＩ１％", 0x32, 10, a_none},
    {"％ＰＩ２％", 0x33, 10, a_none},
    {"％ＰＩ３％", 0x34, 10, a_none},
    {"％ＰＩ４％", 0x35, 10, a_none},
    {"％ＰＦ１０％", 0x36, 10, a_none},
    {"％ＰＦ１１％", 0x37, 10, a_none},
    {"％ＰＦ１２％", 0x38, 10, a_none},
    {"％ＰＦ１３％", 0x39, 10, a_none},
    {"％ＰＦ１４％", 0x3A, 10, a_none},
    {"％ＰＦ１５％", 0x3B, 10, a_none},
    {"％ＰＦ１６％", 0x3C, 10, a_none},
    {"％ＰＦ１７％", 0x3D, 10, a_none},
    {"％ＰＦ１８％", 0x3E, 10, a_none},
    {"％ＰＦ１９％", 0x3F, 10, a_none},
    {"％ＰＭ０％", 0x40, 68, a_none},
    {"％ＳＰＤ０％", 0x41, 2, a_none},
    {"％ＳＰＤ１％", 0x42, 2, a_none},
    {"％ＳＰＤ２％", 0x43, 2, a_none},
    {"％ＳＰＤ３％", 0x44, 2, a_none},
    {"％ＳＰＤ４％", 0x45, 2, a_none},
    {"％ＳＰＤ５％", 0x46, 2, a_none},
    {"％ＳＰＤ６％", 0x47, 2, a_none},
    {"％ＳＰＤ７％", 0x48, 2, a_none},
    {"％ＳＰＤ８％", 0x49, 2, a_none},
    {"％ＳＰＤ９％", 0x4A, 2, a_none},
    {"％ＳＭＣＮ％", 0x4B, 2, a_none},
    {"％ＳＭＣＡ％", 0x4C, 2, a_none},
    {"％ＳＭＣＳ％", 0x4D, 2, a_none},
    {"％ＳＭＣＦ％", 0x4E, 2, a_none},
    {"％ＳＭＣＳ２％", 0x4F, 2, a_none},
    {"％ＳＣＣ％", 0x50, 2, a_4char},
    {"％ＳＣＵＴ％", 0x51, 2, a_1char},
    {"％ＳＬＯ％", 0x52, 2, a_1char},
    {"％ＳＬＴ％", 0x53, 2, a_1char},
    {"％ＳＣＳ％", 0x54, 2, a_1char},
    {"％ＰＢ２％", 0x55, 2, a_none},
    {"％ＢＧＭＭＡＫＥ％", 0x56, 2, a_2char},
    {"％ＢＧＭＤＥＬＥＴＥ％", 0x57, 2, a_2char},
    {"％ＭＴＥ％", 0x58, 2, a_1char_end},
    {"％ＳＴＲＧＳＹＳ％", 0x59, 2, a_1char},
    {"％ＳＬＳ％", 0x5A, 2, a_1char},
    {"％ＳＮＰＡＧＥ％", 0x5B, 2, a_none},
    {"％ＶＴ％", 0x5C, 2, a_none},
    {"％ＶＦ％", 0x5D, 2, a_none},
    {"％ＳＮＢ％", 0x5E, 2, a_none},
    {"％ＧＯＰ％", 0x5F, 2, a_none},
    {"％ＧＣＬ％", 0x60, 2, a_none},
    {"％ＳＭＣＧ％", 0x61, 2, a_none},
};
static_assert(sizeof code_data / sizeof code_data[0] == 98);

const char kMsgStart[] = "％ＭＳ％";

// A message of this file, whose literals are EUC-JP, for the terminal.
const char* euc_text(const char* text) { return term_text_from(text, "EUC-JP"); }

// How textbake words an input it cannot take.
const buildtools::InputMessages kInputWords{"textbake", "can't open %s\n"};
const char kDoublePercent[] = "％％";

struct Options {
    bool no_boundary = false;  // -b
    bool no_end = false;       // -e
    bool message_check = false;  // -m
    bool no_return = false;    // -n
    long limit = 0;            // -l, -m, -t; 0: no length check
};

struct Baker {
    Options opt;
    std::vector<uint8_t> data;                 // the data area
    std::vector<uint32_t> table;               // message end offsets
    std::vector<std::string> enum_names;       // one per message start
    long length = 0;                           // current message length
    long max_length = 0;
    int returns = 0;                           // line ends in the current message
    bool in_message = false;
    int errors = 0;                            // reported faults: the exit status says so
    std::string file;                          // the message file being read
    int line_no = 0;
    int starts_in_file = 0;

    void put(uint8_t b) { data.push_back(b); }

    static bool at_line_end(const std::string& line, size_t pos)
    {
        return pos >= line.size() || line[pos] == '\0' || line[pos] == '\n' || line[pos] == '\r';
    }

    static bool starts_with(const std::string& line, size_t pos, const char* text)
    {
        size_t n = std::strlen(text);
        return line.size() >= pos + n && std::memcmp(line.data() + pos, text, n) == 0;
    }

    // The code of the two-byte character at `pos`, or -1 when the set does not hold it.
    static int data_no(const std::string& line, size_t pos)
    {
        if (pos + 1 >= line.size()) return -1;
        for (int i = 0; i < 256; ++i)
            if (line[pos] == data_table[2 * i] && line[pos + 1] == data_table[2 * i + 1]) return i;
        return -1;
    }

    // One argument: full-width decimal digits closed by "％"; nothing before the "％" is 0.
    uint32_t data_atoi(const std::string& line, size_t& pos)
    {
        uint32_t value = 0;
        for (;;) {
            int c = at_line_end(line, pos) ? -1 : data_no(line, pos);
            if (c == kPercent) {
                pos += 2;
                return value;
            }
            if (c >= kDigit0 && c <= kDigit0 + 9) {
                value = value * 10 + uint32_t(c - kDigit0);
                pos += 2;
                continue;
            }
            std::printf("\nERROR(argument) %s:%d\n", file.c_str(), line_no);
            ++errors;
            return value;
        }
    }

    void data_char(const std::string& line, size_t& pos, int count)
    {
        for (int i = 0; i < count; ++i) {
            put(uint8_t(data_atoi(line, pos)));
            length += 1;
        }
    }

    void data_short(const std::string& line, size_t& pos, int count)
    {
        for (int i = 0; i < count; ++i) {
            uint32_t v = data_atoi(line, pos);
            put(uint8_t(v >> 8));
            put(uint8_t(v));
            length += 2;
        }
    }

    const char* current_name() const
    {
        return table.size() < enum_names.size() ? enum_names[table.size()].c_str() : "";
    }

    // Message end of "％ＭＣ％", and the last step of every other end.
    void data_boundary()
    {
        if (!opt.no_boundary)
            while (data.size() % 8) put(0);
        table.push_back(uint32_t(data.size()));
        if (length > max_length) max_length = length;
        if (!in_message) {
            std::fputs(euc_text("メッセージの終了が２回発生しました\n"), stdout);
            ++errors;
        }
        in_message = false;
    }

    // Message end of "％ＭＥ％": the end checks, then the boundary.
    void data_end(bool take_back_code)
    {
        if (opt.no_end && take_back_code) {
            data.resize(data.size() - 2);
            length -= 2;
        }
        if (opt.limit > 0 && length > opt.limit) {
            std::printf("%s %ldbyte over\n", current_name(), opt.limit);
            ++errors;
        }
        if (opt.message_check) {
            if (returns > 6) {
                std::printf("%s message return over\n", current_name());
                ++errors;
            } else {
                while (returns < 6 && length < opt.limit) {
                    put(kLineEnd);
                    ++length;
                    ++returns;
                }
            }
            if (length > opt.limit) {
                std::printf("%s message over\n", current_name());
                ++errors;
            }
        }
        data_boundary();
    }

    // Tries the control tags at `pos`; true when one matched. `cut` is set when the rest of the
    // line is to be ignored.
    bool code_handle(const std::string& line, size_t& pos, bool& cut)
    {
        for (const CodeRow& row : code_data) {
            if (!starts_with(line, pos, row.tag)) continue;
            put(kControl);
            put(row.code);
            length += row.length;
            pos += std::strlen(row.tag);
            switch (row.args) {
            case a_none: break;
            case a_1char: data_char(line, pos, 1); break;
            case a_2char: data_char(line, pos, 2); break;
            case a_3char: data_char(line, pos, 3); break;
            case a_4char: data_char(line, pos, 4); break;
            case a_1short: data_short(line, pos, 1); break;
            case a_2short: data_short(line, pos, 2); break;
            case a_3short: data_short(line, pos, 3); break;
            case a_4short: data_short(line, pos, 4); break;
            case a_1char1short:
                data_char(line, pos, 1);
                data_short(line, pos, 1);
                break;
            case a_ssw:
                put(kControl);
                put(0x0D);
                length += 2;
                break;
            case a_ignore: cut = true; break;
            case a_end:
                data_end(true);
                cut = true;
                break;
            case a_1char_end:
                // The end code carries an argument the game reads, so -e leaves all three bytes.
                data_char(line, pos, 1);
                data_end(false);
                cut = true;
                break;
            case a_boundary:
                data_boundary();
                cut = true;
                break;
            }
            return true;
        }
        return false;
    }

    std::string make_name(int n) const
    {
        std::string name = "MSG_DATA_NUMBER_" + file;
        std::string::size_type dot = name.find('.');
        if (dot != std::string::npos) name.resize(dot);
        return name + "_" + std::to_string(n);
    }

    void bake_line(const std::string& line)
    {
        size_t pos = 0;
        bool cut = false;
        while (!at_line_end(line, pos) && !cut) {
            int c = data_no(line, pos);
            if (c < 0) {
                std::printf("\nERROR(%02X)\n", unsigned(uint8_t(line[pos])));
                ++errors;
                ++pos;
                continue;
            }
            if (code_handle(line, pos, cut)) continue;
            if (starts_with(line, pos, kDoublePercent)) {
                put(kPercent);
                ++length;
                pos += 4;
                continue;
            }
            if (starts_with(line, pos, kMsgStart)) {
                if (in_message) {
                    std::fputs(euc_text("メッセージの開始が２回続いて発生しました\n"), stdout);
                    ++errors;
                }
                length = 0;
                returns = 0;
                in_message = true;
                enum_names.push_back(make_name(starts_in_file++));
                cut = true;
                break;
            }
            put(uint8_t(c));
            ++length;
            pos += 2;
        }
        if (!opt.no_return && in_message && !cut && pos < line.size() &&
            (line[pos] == '\n' || line[pos] == '\r')) {
            put(kLineEnd);
            ++length;
            ++returns;
        }
    }

    // Bakes one message file; false (after the message) when it cannot be read whole.
    bool bake_file(const std::string& name)
    {
        buildtools::TextLines in;
        if (!buildtools::read_input(name, in.text, kInputWords)) return false;
        file = name;
        line_no = 0;
        starts_in_file = 0;
        std::string line;
        while (buildtools::read_line(in, line)) {
            ++line_no;
            bake_line(line);
        }
        if (in_message) {
            std::fputs(euc_text("メッセージが終了せずにファイルが終了しました\n"), stdout);
            ++errors;
        }
        return true;
    }
};

// The next message-file name of a list: its line without the line end.
bool next_name(buildtools::TextLines& list, std::string& name)
{
    if (!buildtools::read_line(list, name)) return false;
    buildtools::strip_line_end(name);
    return true;
}

void usage(const char* prog)
{
    std::printf("usage: %s [-bel[length]mnt] [output data name] [output table name] [output enum name] "
                "[input message table name *]\n", prog);
    std::printf("-b         : no boundary\n");
    std::printf("-e         : no end code\n");
    std::printf("-l[length] : length check\n");
    std::printf("-m         : message check\n");
    std::printf("-n         : no return\n");
    std::printf("-t         : 10byte check\n");
}

void parse_option(const char* word, Options& opt)
{
    for (const char* p = word + 1; *p; ++p) {
        switch (*p) {
        case 'b': opt.no_boundary = true; break;
        case 'e': opt.no_end = true; break;
        case 'm':
            opt.message_check = true;
            opt.limit = 96;
            break;
        case 'n': opt.no_return = true; break;
        case 't': opt.limit = 10; break;
        case 'l': {
            long v = 0;
            while (p[1] >= '0' && p[1] <= '9') {
                if (v < 100000000) v = v * 10 + (p[1] - '0');
                ++p;
            }
            opt.limit = v;
            break;
        }
        default: break;
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // A TERM, INT or HUP that ends the run takes the temporary of an output in progress with it.
    discard_replacements_on_termination();
    Baker baker;
    std::vector<std::string> names;
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] == '-')
            parse_option(argv[i], baker.opt);
        else
            names.push_back(argv[i]);
    }
    if (names.size() < 4) {
        usage(argv[0]);
        return 1;
    }
    std::printf("%s\n", argv[0]);
    std::printf("output data ----> %s\n", names[0].c_str());
    std::printf("output table ---> %s\n", names[1].c_str());
    std::printf("output enum  ---> %s\n", names[2].c_str());

    // The lists are kept as read, and their names taken from them a second time to bake: a name
    // costs no copy of its own, however long the list.
    std::vector<buildtools::TextLines> lists;
    int listed = 0;
    std::string name;
    for (size_t i = 3; i < names.size(); ++i) {
        std::printf("input name -----> %s\n", names[i].c_str());
        buildtools::TextLines& list = lists.emplace_back();
        if (!buildtools::read_input(names[i], list.text, kInputWords)) return 1;
        for (int line_no = 1; next_name(list, name); ++line_no) {
            // An empty line names no file: refused here, before any file is read.
            if (name.empty()) {
                std::fflush(stdout);
                std::fprintf(stderr, "textbake: %s: line %d: empty message file name\n", names[i].c_str(), line_no);
                return 1;
            }
            std::printf("\tin -----> %s (%d)\n", name.c_str(), listed++);
        }
        list.pos = 0;
    }

    int number = 0;
    for (buildtools::TextLines& list : lists)
        while (next_name(list, name)) {
            std::printf("%d\t%s\n", number++, name.c_str());
            if (!baker.bake_file(name)) return 1;
        }

    std::printf("max message length %ld (0x%04lx)\n", baker.max_length, baker.max_length);
    std::printf("message number %d (0x%04x)\n", int(baker.table.size()), unsigned(baker.table.size()));
    std::fflush(stdout);

    std::vector<uint8_t> table;
    for (uint32_t offset : baker.table) buildtools::put_be32(table, offset);
    std::string header = "enum {\n";
    for (size_t i = 0; i < baker.enum_names.size(); ++i)
        header += "\t" + baker.enum_names[i] + ",\t/* " + std::to_string(i) + " */\n";
    header += "};\n";

    // All three outputs or none: one that cannot be written leaves the others as they were.
    size_t failed = 0;
    switch (buildtools::replace_files({{names[0], baker.data.data(), baker.data.size()},
                                       {names[1], table.data(), table.size()},
                                       {names[2], header.data(), header.size()}},
                                      failed)) {
    case buildtools::WriteResult::ok: break;
    case buildtools::WriteResult::cannot_open:
        std::fprintf(stderr, "can't open %s\n", names[failed].c_str());
        return 1;
    case buildtools::WriteResult::not_a_file: buildtools::say_not_a_file("textbake", names[failed]); return 1;
    case buildtools::WriteResult::cannot_write:
        std::fprintf(stderr, "can't write %s\n", names[failed].c_str());
        return 1;
    }
    return baker.errors ? 1 : 0;
}
