// Seeds of the build tools', chipsound_play's and hostchime's inputs, after the inputs of their
// tests: message texts in EUC-JP, a ROM image, a builder's listing, a ROM map and DMA table, a
// ".szp" file of the packswap tests' fixture, room tables, lines to sort, sound scripts, and a
// host list with rwho's lines.
#include <iconv.h>

#include <random>

#include "buildtools/tests/szp_fixture.hpp"
#include "fuzz/seeds.hpp"

namespace seeds {

namespace {

// The EUC-JP bytes of a UTF-8 text.
std::string euc(const std::string& utf8) {
    iconv_t cd = iconv_open("EUC-JP", "UTF-8");
    std::string in = utf8, out(utf8.size() * 2 + 16, '\0');
    char* ip = in.data();
    char* op = out.data();
    size_t il = in.size(), ol = out.size();
    iconv(cd, &ip, &il, &op, &ol);
    iconv_close(cd);
    out.resize(out.size() - ol);
    return out;
}

std::string room(int entries) {
    std::string s = "h1\nh2\nh3\nh4\nSTR_DR0,door,1\n";
    for (int i = 1; i <= entries; ++i) s += "V" + std::to_string(i) + ",x,y\n";
    return s + "LAST,1";
}

}  // namespace

Files tools_textbake() {
    const std::string two = euc("％ＭＳ％\nあ％ＭＥ％\n％ＭＳ％\nい％ＭＣ％\n"), one = euc("％ＭＳ％\nう％ＭＥ％\n");
    const auto listed = [](char form, const std::string& list, const std::string& a, const std::string& b) {
        return std::string(1, form) + part(list) + part(a) + b;
    };
    std::string many;
    for (int i = 0; i < 300; ++i) many += "a.msg\nb.msg\n";
    // The first byte chooses options: none, -m, -e with -b, all six; then messages of the most
    // lines -m takes and one more, -l8's longest line and one more, and arguments at the ends of
    // a byte and a word and past them.
    return {std::string(1, '\0') + euc("％ＭＳ％\nあ％ＭＥ％\n％ＭＳ％\n％ＳＳＷ％％ＰＰＮ０％い\n％ＳＣ％１％３００％％％ＭＣ％\n"),
            std::string(1, '\x08') + euc("％ＭＳ％\nかきく\n　ー％ＣＣ％いう\n％ＳＮＭＲ２％２５６％１％％ＭＣ％\n"),
            std::string(1, '\x03') + euc("％ＭＳ％\r\n％ＳＤＯＰ０％３％４％％ＭＴＥ％５％\r\n％％％ＭＣ％"),
            std::string(1, '\x3f') + euc("％ＭＳ％\nあ\nい\nう\nえ\nお\nか％ＭＥ％\n％ＭＳ％\nあ\nい\nう\nえ\nお\nか\nき％ＭＥ％\n"
                                         "％ＭＳ％\nあいうえおかきく\nあいうえおかきくけ％ＭＥ％\n"),
            std::string(1, '\x00') + euc("％ＭＳ％\n％ＳＣＴ％２５５％％ＳＣＴ％２５６％％ＳＮＭＦ０％６５５３５％"
                                         "％ＳＮＭＦ０％６５５３６％％ＭＥ％\n"),
            // Bit 7: a list and the two files it may name. Both files in order; one name twice
            // and the list itself, "\r\n" ends and a last name without one; a message that runs
            // on from one file into the next; an empty name and a missing file (refused before
            // anything is written); no name; a list of 600 names.
            listed('\x80', "a.msg\nb.msg\n", two, one), listed('\x82', "b.msg\r\na.msg\r\nb.msg\r\nlist", two, one),
            listed('\x88', "a.msg\nb.msg", euc("％ＭＳ％\nあ\n"), euc("い％ＭＥ％\n")),
            listed('\x80', "a.msg\n\nb.msg\n", two, one), listed('\x80', "a.msg\nnone.msg\n", two, one),
            listed('\x80', "\r\n", two, one), listed('\x80', "", two, one), listed('\x81', many, two, one)};
}

Files tools_hdrstamp() {
    std::string image(0x1040, '\xAA');
    image.replace(0x20, 20, "SEED TITLE          ");
    image.replace(0x3B, 5, "NSDE\x02");
    std::string swapped = image;
    for (size_t i = 0; i + 1 < swapped.size(); i += 2) std::swap(swapped[i], swapped[i + 1]);
    // The first byte chooses the byte order (bit 0 swapped) and whether the name gives it (bit 1);
    // images of the registration block's end (0x40) and one byte short, odd and even lengths
    // around the CRC's 64-byte blocks, and a title and an initial code that end at a zero byte.
    std::string zeros = image;
    zeros[0x20 + 4] = '\0';
    zeros[0x3B + 2] = '\0';
    return {std::string(1, '\0') + image,
            std::string(1, '\x01') + swapped,
            std::string(1, '\x02') + image.substr(0, 0x40),
            std::string(1, '\x03') + swapped.substr(0, 0x3f),
            std::string(1, '\x01') + swapped.substr(0, 0x41),
            std::string(1, '\0') + image.substr(0, 0x7f),
            std::string(1, '\x02') + image.substr(0, 0x80),
            std::string(1, '\x03') + swapped.substr(0, 0x81),
            std::string(1, '\x01') + swapped.substr(0, 0x1001),
            std::string(1, '\0') + zeros.substr(0, 0x100)};
}

Files tools_seglist() {
    auto line = [](const std::string& seg, const char* end, const char* v) {
        return "\t.globl\tabs _" + seg + "Segment" + end + " = 0x" + v + "\n";
    };
    // Names of one character and of none before the suffix (refused), the "=" joined to the
    // number, and numbers of the most digits taken and one more.
    return {line("code", "RomStart", "1000") + line("code", "RomEnd", "1400") + line("gfx", "RomStart", "1400") +
                line("gfx", "RomEnd", "2000"),
            line("boot", "RomEnd", "40") + "\t.text\n" + line("boot", "RomStart", "0"),
            line("c", "RomStart", "ffffffff") + line("c", "RomEnd", "0") + ".globl x _dRomStart =0x10\n",
            line("", "RomStart", "10"),
            line("c", "RomStart", "100000000")};
}

Files tools_segtable() {
    constexpr size_t kRecords = 4096;  // the table's records, refused from this count on
    const std::string record(16, '\x55');
    // Tables one record larger than their map needs (one a segment and the zero one that ends
    // them), just large enough and one too small; a segment with files of all three forms, an
    // empty one; tables of the most records taken and one more, and of a size no record count
    // gives; map numbers of the most digits taken and one more.
    return {part("code.d 64 0\ngfx.d 40 64\nsnd.szp 24 104\n") + std::string(3 * 16, '\x55'),
            // A file of each form of one name (the first taken), an empty file between two.
            part("pair.d 80 0\nempty.d 0 80\ncode.d 40 80\n") + std::string(5 * 16, '\x55'),
            part("code.d 4 0\n") + std::string(16, '\0'),
            part("code.d 4 0\ngfx.d 0 4\n") + std::string(4 * 16, '\x55'),
            part("code.d 4 0\ngfx.d 0 4\n") + std::string(3 * 16, '\x55'),
            part("code.d 4 0\ngfx.d 0 4\n") + std::string(2 * 16, '\x55'),
            part("code.d ffffffff ffffffff\n") + std::string((kRecords - 1) * 16, '\x33'),
            part("code.d 1 1\n") + std::string(kRecords * 16, '\x33'),
            part("code.d 1 1\n") + std::string(2 * 16 + 1, '\x33'),
            part("code.d 100000000 0\n") + std::string(2 * 16, '\x33')};
}

Files tools_packswap() {
    std::mt19937 rng(7);
    Files out;
    for (size_t size : {40u, 300u}) {
        const std::vector<uint8_t> szp = bttest::random_szp(rng, size);
        out.emplace_back(szp.begin(), szp.end());
    }
    // A header one byte short; a decompressed size of 0, of the most the codes of a file of its
    // length could hold and one more; stream offsets at the file's end and one past.
    const std::string szp = out[0];
    const uint64_t n = szp.size();
    out.push_back(szp.substr(0, 15));
    out.push_back(patched(szp, 4, be(0, 4)));
    out.push_back(patched(szp, 4, be(137 * n, 4)));
    out.push_back(patched(szp, 4, be(137 * n + 1, 4)));
    out.push_back(patched(szp, 8, be(n, 4)));
    out.push_back(patched(szp, 12, be(n + 1, 4)));
    // The most a file's codes hold: one literal, then references of the longest length (273
    // bytes) one byte back; a first reference to the first byte and one to before it (refused).
    auto szp_of = [](uint32_t size, const std::string& flags, const std::string& refs, const std::string& bytes) {
        return be(0x534D5031, 4) + be(size, 4) + be(16 + flags.size(), 4) + be(16 + flags.size() + refs.size(), 4) + flags + refs +
               bytes;
    };
    std::string refs, bytes = "\x5a";
    for (int i = 0; i < 15; ++i) refs += std::string(2, '\0'), bytes += '\xff';
    out.push_back(szp_of(1 + 15 * 273, "\x80\x00", refs, bytes));
    out.push_back(szp_of(4, "\x80", std::string("\x10\x00", 2), "\x11"));
    out.push_back(szp_of(4, "\x80", std::string("\x10\x01", 2), "\x11"));
    return out;
}

// Room tables of 256 entries, the most a half takes, and 257, of 512, the most both take, and 513
// (after roomsplit's 4 header lines room(n) holds n + 2, after listinit's 5 n + 1); values of
// the longest length kept and one past; a header cut before its fourth line; a table of lines the
// converters skip; one without its door.
Files tools_roomsplit() {
    const std::string longest(49, 'v');
    return {room(19), room(300), room(254), room(255), room(510), room(511),
            "h1\nh2\nh3\nh4\n" + longest + ",x\n" + longest + "w,x\n \n\tskip\n\n", "h1\nh2\nh3\nh4\nV1,x\r\nV2\n"};
}
Files tools_roomdecl() {
    return {room(3), "one\ntwo\nVAL3_1,q\nVAL4,r\nV1,x,y\n", "one\ntwo\n" + std::string(49, 'a') + ",\n" + std::string(50, 'b') + ",\n",
            "one\ntwo\nthree\n"};
}
Files tools_listinit() { return {room(17), "a\nb\nc\nd\ne\nV1,x,y\nV2,x,y\n", room(255), room(256)}; }

// `keyed` lines that reach the column at `offset`, of bytes around the newline and a byte's ends
// (so that a pile holds lines whose keys end after their first byte, at their newline, and
// lines whose second byte is each of those), and `short_lines` shorter than the column among
// them; the last line has no newline and its key one byte.
std::string random_lines(std::mt19937& rng, int keyed, int short_lines, size_t offset) {
    const char bytes[] = {'\0', '\x01', '\t', '\x0b', ' ', 'a', 'b', 'z', '\x7f', '\x80', '\xfe', '\xff'};
    std::string text;
    const int lines = keyed + short_lines;
    for (int i = 0; i < lines - 1; ++i) {
        const bool is_short = int(rng() % unsigned(lines)) < short_lines && offset > 0;
        const size_t length = is_short ? rng() % offset : offset + 1 + rng() % 4;
        for (size_t k = 0; k < length; ++k) text += bytes[rng() % sizeof bytes];
        text += '\n';
    }
    return text + std::string(offset, 'c') + "a";
}

Files tools_lineorder() {
    // The first byte chooses the column (its value modulo 40): the last, with lines shorter
    // than it and of its length; a line whose key is only its newline and a last line without
    // one that sorts first and last; and inputs of more keyed lines than are sorted plainly
    // (8,256), which are dealt into piles first.
    std::mt19937 rng(11);
    return {std::string(1, '\x03') + "delta 4\nalpha 1\ncharlie 3\nbravo 2\n", std::string(1, '\0') + "b\na\n\nc",
            std::string(1, '\x27') + std::string(38, 'z') + "b\n" + std::string(38, 'z') + "\n" + std::string(39, 'y') + "a\n",
            std::string(1, '\x02') + "xa\nya\x01\nx\nxa\t\nx\x0b",
            std::string(1, '\0') + random_lines(rng, 9000, 0, 0),
            std::string(1, '\x03') + random_lines(rng, 9000, 600, 2)};
}

// Scripts of every command, then each value the program checks at the ends of its range and
// one past them, one edge a script where the program refuses a script for it (a refused line
// refuses the whole script): the memory window's last bytes, the television types, the
// registers at the ends of the three blocks, a byte and a sample past their ranges, the last
// entries of the PCM table and the menu samples, the run-down counter around its stop, and
// numbers of the most digits read.
Files tools_chipsound_play() {
    return {"tv 1\nw 4015 0f\nw 4000 bf\nw 4002 fd\nw 4003 00 3\nframe 4\npcm 1\nframe 2\n",
            "# a menu sample, then the emulation's reset and end\nmode 1\nmenu 3\nframe 3\nmode 0\nmem 0 01 02 03\n"
            "w 4010 0f\nw 4012 00\nw 4013 01\nframe\nreset\nrunout 2\nexit\n",
            "mem 3fff 80\nmem 3ffe 81 82\nw 4010 0f\nw 4012 ff\nw 4013 ff\nw 4015 1f\nframe 2\n",
            "mem 3fff 01 02\n",
            "mem 4000 01\n",
            "tv 0\nframe\n",
            "tv 255\nframe\n",
            "tv 256\n",
            "w 4000 ff\nw 40bf ff 1092\nw 5000 ff\nw 5015 ff 0\nw 4023 02\nw 408a ff\nframe\n",
            "w 3fff 00\n",
            "w 40c0 00\n",
            "w 4fff 00\n",
            "w 5016 00\n",
            "w 4000 100\n",
            "w 4000 00 1093\n",
            "w 00004015 0f\nw 0x4000 0x0f\nframe 000000001\n",
            "w 000004015 0f\n",
            "frame 0000000001\n",
            "pcm 4\nframe 2\npcm 5\nframe\npcm 255\nframe\npcm 0\nframe\n",
            "pcm 256\n",
            "mode 1\nmenu 8\nframe 2\nmenu 9\nframe\nmenu 0\nframe\nmode 4294967295\nframe\n",
            "mode 4294967296\n",
            "runout 15\nframe 2\nrunout 16\nframe 2\nrunout 17\nframe 2\nrunout 4294967295\nframe\n",
            "frame\ntv 1\n",
            // Each menu sample played to its end, the last (8) past it, and the one after the table
            // (9, ignored) asked for; each played one taken over before its end, so that the
            // voice released plays out the rest.
            "mode 1\nmenu 8\nframe 12\nmenu 9\nframe 2\nmenu 1\nframe 2\n",
            "mode 1\nmenu 2\nframe 30\nmenu 3\nframe 26\nmenu 4\nframe 10\nmenu 5\nframe 6\nmenu 6\nframe 18\n"
            "menu 7\nframe 14\nmenu 8\nframe 12\n",
            // Each PCM entry played to its end (the second at half its rate), and the entry after
            // the table asked for.
            "pcm 1\nframe 7\npcm 2\nframe 13\npcm 3\nframe 2\npcm 4\nframe 31\npcm 5\nframe\n",
            // A delta-modulation sample from the window's last 64 bytes, 4,081 bytes long, played
            // past the window's end (read as 0) to its own, then looped.
            "mem 3fc0 ff 00 ff 00 aa 55 aa 55\nw 4010 0f\nw 4012 ff\nw 4013 ff\nw 4015 10\nframe 64\n"
            "w 4010 4f\nw 4015 00\nw 4015 10\nframe 64\n",
            // Noise of the longest period in both modes past its sequence's end; pulse sweeps to
            // the top and below the least period.
            "w 4015 0f\nw 400c 3f\nw 400e 0f\nw 400f f8\nframe 17\nw 400e 8f\nframe 17\n"
            "w 4000 bf\nw 4001 f9\nw 4002 f0\nw 4003 07\nw 4004 bf\nw 4005 ff\nw 4006 0a\nw 4007 00\nframe 30\n",
            // A 50 Hz television, its frames of 960 samples.
            "tv 0\nw 4015 01\nw 4000 bf\nw 4002 80\nw 4003 01\nframe 8\n"};
}

// A host list and rwho's lines; then a list of one name more than the program keeps, all of
// them logged in, and rwho lines of the longest length read and past it; names of the longest
// length kept and one more, one across the end of the reader's first 4 KiB, an empty one, one
// with a NUL, a last one without its newline; the largest list read, 255 names of the longest
// length, behind a line of 20,000 characters that names nothing.
Files tools_hostchime() {
    std::string list, rwho;
    for (int i = 0; i < 256; ++i) {
        list += "h" + std::to_string(i) + "\n";
        rwho += "u h" + std::to_string(i) + ":tty\n";
    }
    const std::string user(252, 'u');
    rwho += user + " h1\n" + user + "x h2\n";
    const std::string longest(255, 'n'), longer(256, 'o');
    std::string edges = std::string(4000, 'p') + "\n" + longest + "\n" + longer + std::string("\n\nnul\0x\nlast", 12);
    std::string largest = std::string(20000, 'q') + "\n";
    for (int i = 0; i < 256; ++i) largest += std::string(252, 'm') + std::to_string(100 + i) + "\n";
    return {part("alpha\nbeta\n# a name too\ngamma\n") +
                "alpha:ttyp0   Dec 31 09:12\nbeta:console Dec 31 08:00  1:05\nalpha:ttyp1   Dec 31 10:40\n",
            part(list) + rwho,
            part(edges) + "u " + longest.substr(0, 200) + ":tty\nv last:0\nw \nz nul\n",
            part(largest) + "u " + std::string(252, 'm') + "100\nu " + std::string(252, 'm') + "354:pts\n"};
}

}  // namespace seeds
