// Shift-JIS conversions: sjis2jis over the whole two-byte range against iconv, the buffer
// bound, and the UTF-8 source texts.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cstring>
#include <string>

#include "editor/shell/xlayer/sjis.hpp"

namespace {

// iconv's JIS X 0208 code of a Shift-JIS pair through EUC-JP, or 0 when it is no JIS X 0208
// character there.
uint16_t iconv_jis(uint16_t code) {
    static iconv_t cd = iconv_open("EUC-JP", "SHIFT_JIS");
    char in[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
    unsigned char out[8] = {};
    char* ip = in;
    char* op = reinterpret_cast<char*>(out);
    size_t il = 2, ol = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &ip, &il, &op, &ol) == static_cast<size_t>(-1)) return 0;
    if (sizeof out - ol != 2 || out[0] < 0xA1 || out[0] > 0xFE) return 0;
    return static_cast<uint16_t>((out[0] - 0x80) << 8 | (out[1] - 0x80));
}

}  // namespace

TEST(Sjis, MatchesIconvOverTheWholeRange) {
    int checked = 0;
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (!issjis1(lead)) continue;
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            if (trail == 0x7F) continue;
            uint16_t code = static_cast<uint16_t>(lead << 8 | trail);
            uint16_t want = iconv_jis(code);
            if (!want) continue;
            ASSERT_EQ(sjis2jis(code), want) << std::hex << code;
            ++checked;
        }
    }
    EXPECT_GT(checked, 6000);  // JIS X 0208 has 6879 characters
}

TEST(Sjis, LeadBytes) {
    for (int c = 0; c < 256; ++c)
        EXPECT_EQ(issjis1(c), (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) << c;
}

TEST(Sjis, ThreeCharactersAndAnOddByte) {
    const char* text = sjis("　あア");
    EXPECT_EQ(jstrlen(text), 3);
    EXPECT_EQ(sjis2jis(0x8140), 0x2121);
    std::string odd = std::string(text) + "A";
    unsigned char out[2 * kJisBufferChars];
    ASSERT_EQ(sjis_to_jis_pairs(odd.c_str(), out, kJisBufferChars), 3);
    const unsigned char want[] = {0x21, 0x21, 0x24, 0x22, 0x25, 0x22};
    EXPECT_EQ(memcmp(out, want, sizeof want), 0);
}

TEST(Sjis, LongTextIsCutAtTheBuffer) {
    std::string longtext;
    for (int i = 0; i < 500; ++i) longtext += "\x82\xA0";
    unsigned char out[2 * kJisBufferChars + 2] = {};
    out[2 * kJisBufferChars] = 0xEE;  // a guard just past the buffer
    EXPECT_EQ(sjis_to_jis_pairs(longtext.c_str(), out, kJisBufferChars), kJisBufferChars);
    EXPECT_EQ(out[2 * kJisBufferChars], 0xEE);
}

TEST(Sjis, SourceTextsConvertOnceAndBack) {
    const char* a = sjis("メモリー不足のため実行出来ません！！");
    EXPECT_EQ(a, sjis("メモリー不足のため実行出来ません！！"));  // the same stored text
    EXPECT_EQ(static_cast<unsigned char>(a[0]), 0x83);      // メ = 0x8381
    EXPECT_EQ(static_cast<unsigned char>(a[1]), 0x81);
    EXPECT_EQ(sjis_to_utf8(a), "メモリー不足のため実行出来ません！！");
    // A character without a Shift-JIS form becomes the full-width question mark.
    EXPECT_EQ(utf8_to_sjis("a\xF0\x9F\x98\x80" "b"), "a\x81\x48" "b");
}
