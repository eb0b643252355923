// packswap: every converted file decodes, by the fixture's decoders of both formats written from
// their layouts, to the same bytes as its ".szp"; hand-made files; refusals of broken input.
#include <gtest/gtest.h>

#include <random>

#include "buildtools/packswap_codec.hpp"
#include "buildtools/tests/szp_fixture.hpp"
#include "buildtools/tests/tool_run.hpp"

namespace {

using Bytes = std::vector<uint8_t>;
using bttest::random_szp;

// Most significant byte first: 35 goes out as 00 00 00 23, the order szp_of() and szs_of() use for
// their header words.
void put32(Bytes& b, uint32_t v)
{
    for (int s = 24; s >= 0; s -= 8) b.push_back(uint8_t(v >> s));
}

bool decode_szp(const Bytes& in, Bytes& out) { return bttest::decode_szp(in.data(), in.size(), out); }
bool decode_szs(const Bytes& in, Bytes& out) { return bttest::decode_szs(in.data(), in.size(), out); }

// `want` is checked with EXPECT, so a mismatch is recorded and the test goes on with whatever
// `out` holds.
Bytes convert(const Bytes& szp, buildtools::PackswapError want = buildtools::PackswapError::none)
{
    Bytes out;
    EXPECT_EQ(int(buildtools::packswap(szp.data(), szp.size(), out)), int(want));
    return out;
}

TEST(Packswap, RandomFilesDecodeToTheSameBytes)
{
    std::mt19937 rng(11);
    for (int i = 0; i < 300; ++i) {
        // At least 1, since a size of 0 is refused (zero_size). The first 250 files stay within
        // 3000 bytes, the last 50 may reach 200000.
        size_t size = 1 + rng() % (i < 250 ? 3000 : 200000);
        Bytes szp = random_szp(rng, size);
        Bytes szs = convert(szp);
        Bytes a, b;
        ASSERT_TRUE(decode_szp(szp, a));
        ASSERT_TRUE(decode_szs(szs, b)) << "case " << i;
        // Two decoders that stopped early at the same place would still agree, so the length is
        // held against the requested size first.
        ASSERT_EQ(a.size(), size);
        ASSERT_EQ(a, b) << "case " << i;
    }
}

// Three streams after a 16-byte header: flags at 16, then two-byte references, then literals and
// length bytes. The offsets count from the start of the file: one flag byte and one reference give
// 17 and 19.
Bytes szp_of(uint32_t size, const Bytes& flags, const Bytes& refs, const Bytes& bytes)
{
    Bytes out;
    put32(out, 0);
    put32(out, size);
    put32(out, uint32_t(16 + flags.size()));
    put32(out, uint32_t(16 + flags.size() + refs.size()));
    out.insert(out.end(), flags.begin(), flags.end());
    out.insert(out.end(), refs.begin(), refs.end());
    out.insert(out.end(), bytes.begin(), bytes.end());
    return out;
}

// A single stream after the header, each reference and length byte in line behind its flag byte.
// Whole files are compared, so packswap has to write the eight bytes after the size as zeros too.
Bytes szs_of(uint32_t size, const Bytes& stream)
{
    Bytes out{'Y', 'a', 'z', '0'};
    put32(out, size);
    out.insert(out.end(), 8, 0);
    out.insert(out.end(), stream.begin(), stream.end());
    return out;
}

// Flags are taken from the top bit: 1 is a literal, 0 a reference, whose top four bits are N and
// whose low twelve are the distance less one. N above 0 copies N + 2 bytes: 0x3001 copies 5 from 2
// back, so 9 8 grows to 9 8 9 8 9 8 9. N = 0 takes a length byte and adds 18: 0x10 gives 34.
TEST(Packswap, HandMadeFiles)
{
    // Eight literals.
    EXPECT_EQ(convert(szp_of(8, {0xFF}, {}, {1, 2, 3, 4, 5, 6, 7, 8})), szs_of(8, {0xFF, 1, 2, 3, 4, 5, 6, 7, 8}));
    // One literal, then a reference with N = 0 and length byte 0x10: 34 bytes, three in the stream.
    EXPECT_EQ(convert(szp_of(35, {0x80}, {0x00, 0x00}, {0x41, 0x10})), szs_of(35, {0x80, 0x41, 0x00, 0x00, 0x10}));
    // N = 3: five bytes from two back.
    EXPECT_EQ(convert(szp_of(7, {0xC0}, {0x30, 0x01}, {9, 8})), szs_of(7, {0xC0, 9, 8, 0x30, 0x01}));
    // Size 1: one flag byte and one literal; the other seven flags are not used.
    EXPECT_EQ(convert(szp_of(1, {0x80}, {}, {0x5A})), szs_of(1, {0x80, 0x5A}));
}

TEST(Packswap, RefusesBrokenInput)
{
    using E = buildtools::PackswapError;
    convert(Bytes(15, 0), E::too_short);
    convert(szp_of(0, {0xFF}, {}, {1}), E::zero_size);
    convert(szp_of(0xFFFFFFF0, {0xFF}, {}, {1}), E::size_too_large);
    convert(szp_of(8, {0xFF}, {}, {1, 2, 3}), E::byte_stream_ends);
    convert(szp_of(8, {0x00}, {0x30}, {}), E::reference_stream_ends);
    // The literal uses up the only byte, so the length byte that N = 0 calls for is missing.
    convert(szp_of(8, {0x80}, {0x00, 0x00}, {1}), E::byte_stream_ends);
    // Two back, with one byte written so far.
    convert(szp_of(8, {0x80}, {0x30, 0x01}, {1}), E::reference_before_start);
    // One literal and five copied bytes make 6, past the size of 4.
    convert(szp_of(4, {0x80}, {0x30, 0x00}, {1}), E::past_size);
    Bytes bad = szp_of(8, {0xFF}, {}, {1, 2, 3, 4, 5, 6, 7, 8});
    // Low byte of the reference offset, the word at 8: 17 becomes 255 in a file of 25 bytes.
    bad[11] = 0xFF;
    convert(bad, E::stream_offset);

    // Truncations and random damage of a good file never read outside it.
    std::mt19937 rng(5);
    Bytes good = random_szp(rng, 5000);
    for (size_t n = 0; n < good.size(); n += 7) {
        Bytes out;
        Bytes cut(good.begin(), good.begin() + long(n));
        buildtools::packswap(cut.data(), cut.size(), out);
    }
    for (int i = 0; i < 2000; ++i) {
        Bytes damaged = good;
        for (int k = 0; k < 4; ++k) damaged[rng() % damaged.size()] = uint8_t(rng());
        Bytes out;
        // Damage may hit just a literal and leave a valid file, so success is allowed, but then
        // both decoders must accept and agree.
        if (buildtools::packswap(damaged.data(), damaged.size(), out) == buildtools::PackswapError::none) {
            Bytes a, b;
            ASSERT_TRUE(decode_szp(damaged, a));
            ASSERT_TRUE(decode_szs(out, b));
            ASSERT_EQ(a, b);
        }
    }
}

TEST(Packswap, CommandLine)
{
    kivtest::TempDir dir;
    // 0xDF is 1101 1111: literals 7 and 8, a reference (N = 1, three bytes from one back), five
    // literals. 2 + 3 + 5 = 10.
    Bytes szp = szp_of(10, {0xDF}, {0x10, 0x00}, {7, 8, 1, 2, 3, 4, 5});
    kivtest::write_file(dir.file("a.szp"), std::string(szp.begin(), szp.end()));
    auto r = bttest::tool({"packswap", "-v", dir.file("a.szp"), dir.file("a.szs")});
    ASSERT_EQ(r.status, 0) << r.err;
    std::string szs = kivtest::read_file(dir.file("a.szs"));
    Bytes want = szs_of(10, {0xDF, 7, 8, 0x10, 0x00, 1, 2, 3, 4, 5});
    EXPECT_EQ(szs, std::string(want.begin(), want.end()));
    EXPECT_EQ(r.err, "\ndf: 07 08 01 02 03 04 05\n");
    EXPECT_EQ(r.out, " **");

    ASSERT_EQ(bttest::tool({"packswap", dir.file("a.szp"), dir.file("b.szs")}).status, 0);
    EXPECT_EQ(kivtest::read_file(dir.file("b.szs")), szs);

    for (std::vector<std::string> argv : {std::vector<std::string>{"packswap"}, {"packswap", "x"},
                                          {"packswap", "-x", "a", "b"}, {"packswap", "-v", "a"}}) {
        auto u = bttest::tool(argv);
        EXPECT_EQ(u.status, 1);
        EXPECT_EQ(u.err, "packswap 1.0\npackswap [-v] szpfile szsfile\n");
    }
    auto missing = bttest::tool({"packswap", dir.file("none.szp"), dir.file("c.szs")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, bttest::euc(dir.file("none.szp") + " ファイルがオープンできませんでした\n"));
    auto nodir = bttest::tool({"packswap", dir.file("a.szp"), dir.file("no/c.szs")});
    EXPECT_EQ(nodir.err, bttest::euc(dir.file("no/c.szs") + " ファイルがオープンできませんでした\n"));

    // A broken file leaves an existing output as it was.
    kivtest::write_file(dir.file("bad.szp"), std::string(20, '\0'));
    // Twenty bytes are enough for the header, so the refusal comes from the size word.
    auto bad = bttest::tool({"packswap", dir.file("bad.szp"), dir.file("a.szs")});
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("decompressed size is 0"), std::string::npos) << bad.err;
    EXPECT_EQ(kivtest::read_file(dir.file("a.szs")), szs);
}

}  // namespace
