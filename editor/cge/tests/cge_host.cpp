// A small program for the character editor's GUI tests: the editor's start-up and mode loop,
// with a known pattern in the character pool, the automatic transmission recorded on standard
// output instead of sent to a board, and the character pool written to a file whenever the
// character editor is left for the screen editor.
//   cge_host [pattern=N] [delay=MS] [pool=PATH] [tool=T]
//     pattern=N  fills every character from seed N (0: leaves the pool empty)
//     delay=MS   switches the automatic transmission on with that idle delay
//     pool=PATH  the file the 4 x 1024 characters are written to on leaving the mode
//     colours=PATH  the file the 4 x 256 colours (red, green, blue, word low, word high) are
//                written to on leaving the mode
//     tool=T     the current tool when the editor starts
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "editor/cge/auto_transmit.hpp"
#include "editor/cge/tests/host_pattern.hpp"
#include "editor/cge/cge_state.hpp"
#include "editor/shell/mode_entries.hpp"
#include "editor/shell/shell_state.hpp"
#include "editor/shell/xlayer/xlayer.hpp"

namespace {

std::string pool_path, colours_path;
void (*screen_entry)() = nullptr;

void record(const char* kind, int bank)
{
    std::printf("send %s %d %lld\n", kind, bank, static_cast<long long>(cge_clock_ms()));
    std::fflush(stdout);
}
int rec_cgx(int bank) { record("cgx", bank); return 0; }
int rec_col(int bank) { record("col", bank); return 0; }
int rec_scr(int bank) { record("scr", bank); return 0; }

void dump_pool_then_screen()
{
    if (!pool_path.empty()) {
        std::string tmp = pool_path + ".tmp";
        if (FILE* f = std::fopen(tmp.c_str(), "wb")) {
            for (int i = 0; i < kBanks * kCharsPerBank; ++i) std::fwrite(chars[i]->dot, 1, 64, f);
            std::fclose(f);
            std::rename(tmp.c_str(), pool_path.c_str());
        }
    }
    if (!colours_path.empty()) {
        std::string tmp = colours_path + ".tmp";
        if (FILE* f = std::fopen(tmp.c_str(), "wb")) {
            for (const ColorBankData& b : color_data)
                for (const ColorEntry& c : b.colours) {
                    const unsigned char e[5] = {c.red, c.green, c.blue,
                                                static_cast<unsigned char>(c.word & 0xff),
                                                static_cast<unsigned char>(c.word >> 8)};
                    std::fwrite(e, 1, 5, f);
                }
            std::fclose(f);
            std::rename(tmp.c_str(), colours_path.c_str());
        }
    }
    std::printf("left cge\n");
    std::fflush(stdout);
    screen_entry();
}

}  // namespace

int main(int argc, char** argv)
{
    int seed = 0, delay = -1, tool = -1;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a.rfind("pattern=", 0) == 0) seed = std::atoi(a.c_str() + 8);
        if (a.rfind("delay=", 0) == 0) delay = std::atoi(a.c_str() + 6);
        if (a.rfind("pool=", 0) == 0) pool_path = a.substr(5);
        if (a.rfind("colours=", 0) == 0) colours_path = a.substr(8);
        if (a.rfind("tool=", 0) == 0) tool = std::atoi(a.c_str() + 5);
    }
    char* args[] = {argv[0], nullptr};
    if (initialize(1, args) < 0) return 1;
    if (seed)
        for (int b = 0; b < kBanks; ++b)
            for (int n = 0; n < kCharsPerBank; ++n)
                for (int i = 0; i < 64; ++i)
                    chars[b * kCharsPerBank + n]->dot[i] = host_pattern(seed, b, n, i);
    if (tool >= 0) CGEMainMode = tool << 4;
    if (delay >= 0) {
        AutoTransmitSW = 1;
        optparam.delay = delay;
    }
    cge_send_cgx = rec_cgx;
    cge_send_col = rec_col;
    cge_send_scr = rec_scr;
    screen_entry = mode_entry[1];
    mode_entry[1] = dump_pool_then_screen;
    std::printf("ready\n");
    std::fflush(stdout);
    mode_loop();
    free_fonts();
    free_pools();
    free_pixmaps();
    Close_display();
    return 0;
}
