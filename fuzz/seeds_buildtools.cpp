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
    // The first byte chooses options: none, -m, and -e with -b.
    return {std::string(1, '\0') + euc("％ＭＳ％\nあ％ＭＥ％\n％ＭＳ％\n％ＳＳＷ％％ＰＰＮ０％い\n％ＳＣ％１％３００％％％ＭＣ％\n"),
            std::string(1, '\x08') + euc("％ＭＳ％\nかきく\n　ー％ＣＣ％いう\n％ＳＮＭＲ２％２５６％１％％ＭＣ％\n"),
            std::string(1, '\x03') + euc("％ＭＳ％\r\n％ＳＤＯＰ０％３％４％％ＭＴＥ％５％\r\n％％％ＭＣ％")};
}

Files tools_hdrstamp() {
    std::string image(0x1040, '\xAA');
    image.replace(0x20, 20, "SEED TITLE          ");
    std::string swapped = image;
    for (size_t i = 0; i + 1 < swapped.size(); i += 2) std::swap(swapped[i], swapped[i + 1]);
    return {std::string(1, '\0') + image, std::string(1, '\x02') + swapped, std::string(1, '\x01') + image.substr(0, 0x100)};
}

Files tools_seglist() {
    auto line = [](const std::string& seg, const char* end, const char* v) {
        return "\t.globl\tabs _" + seg + "Segment" + end + " = 0x" + v + "\n";
    };
    return {line("code", "RomStart", "1000") + line("code", "RomEnd", "1400") + line("gfx", "RomStart", "1400") +
                line("gfx", "RomEnd", "2000"),
            line("boot", "RomEnd", "40") + "\t.text\n" + line("boot", "RomStart", "0")};
}

Files tools_segtable() {
    return {part("code.d 64 0\ngfx.d 40 64\nsnd.szp 24 104\n") + std::string(3 * 16, '\x55'),
            part("code.d 4 0\n") + std::string(16, '\0')};
}

Files tools_packswap() {
    std::mt19937 rng(7);
    Files out;
    for (size_t size : {40u, 300u}) {
        const std::vector<uint8_t> szp = bttest::random_szp(rng, size);
        out.emplace_back(szp.begin(), szp.end());
    }
    return out;
}

Files tools_roomsplit() { return {room(19), room(300)}; }
Files tools_roomdecl() { return {room(3), "one\ntwo\nVAL3_1,q\nVAL4,r\nV1,x,y\n"}; }
Files tools_listinit() { return {room(17), "a\nb\nc\nd\ne\nV1,x,y\nV2,x,y\n"}; }

Files tools_lineorder() {
    return {std::string(1, '\x03') + "delta 4\nalpha 1\ncharlie 3\nbravo 2\n", std::string(1, '\0') + "b\na\n\nc"};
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
            "frame\ntv 1\n"};
}

Files tools_hostchime() {
    return {part("alpha\nbeta\n# not a host\ngamma\n") +
            "alpha:ttyp0   Dec 31 09:12\nbeta:console Dec 31 08:00  1:05\nalpha:ttyp1   Dec 31 10:40\n"};
}

}  // namespace seeds
