// chipsound_play: renders a text script of timed register writes and video frames through the
// sound object and the virtual audio interface into a WAV file.
//
//   chipsound_play SCRIPT OUTPUT.wav
//
// One command a line; "#" starts a comment. Numbers of addresses, values and bytes are hex.
//   tv N               television type (0 50 Hz, 1 and 2 60 Hz); only before anything else
//   w ADDR VALUE [S]   register write landing on sample S (decimal, default 0) of the next frame
//   frame [N]          N video frames (default 1)
//   mem OFFSET B...    bytes into the emulated memory window at 0xC000
//   pcm N              PCM request N (table entry N - 1)
//   mode N             0 chip emulation, else the menu sample player
//   menu N             menu sample N
//   runout N           the output's run-down counter (AUDIORESETFLAG) = N
//   reset              reset of the emulation
//   exit               end of the emulation with its fade-out
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "chipsound/audio_interface.hpp"
#include "chipsound/chipsound.hpp"
#include "chipsound/game_data.hpp"
#include "common/replace_file.hpp"
#include "common/whole_input.hpp"

namespace {

struct Player {
    std::vector<uint8_t> noise = make_noise_buffer();
    GamePcmTable pcm = make_pcm_table();
    std::vector<uint8_t> window = std::vector<uint8_t>(0x4000);
    bool started = false;

    void start()
    {
        if (started) return;
        EDrels_InitAudio();
        EmuSound_Start(noise.data());
        Sound_SetC000(window.data());
        pcm.install();
        started = true;
    }
    void frames(long n)
    {
        start();
        for (long i = 0; i < n; i++) {
            EDrels_AudioMain();
            ai_advance(48000 / VSYNCCOUNT);
        }
    }
};

bool parse_hex(const std::string& s, unsigned long max, unsigned long& out)
{
    if (s.empty() || s.size() > 8) return false;
    char* end = nullptr;
    out = std::strtoul(s.c_str(), &end, 16);
    return *end == '\0' && out <= max;
}

bool parse_dec(const std::string& s, unsigned long max, unsigned long& out)
{
    if (s.empty() || s.size() > 9 || s[0] == '-' || s[0] == '+') return false;
    char* end = nullptr;
    out = std::strtoul(s.c_str(), &end, 10);
    return *end == '\0' && out <= max;
}

bool is_sound_register(unsigned long a) { return (a >= 0x4000 && a <= 0x40BF) || (a >= 0x5000 && a <= 0x5015); }

// Runs one line; returns an error text, or empty.
std::string run_line(Player& p, const std::vector<std::string>& f)
{
    const std::string& cmd = f[0];
    unsigned long a = 0, b = 0, c = 0;
    if (cmd == "tv") {
        if (f.size() != 2 || !parse_dec(f[1], 255, a)) return "tv takes one number";
        if (p.started) return "tv must come before everything else";
        osTvType = static_cast<int32_t>(a);
        return "";
    }
    if (cmd == "w") {
        if (f.size() < 3 || f.size() > 4) return "w takes an address, a value and an optional sample";
        if (!parse_hex(f[1], 0xFFFF, a) || !is_sound_register(a)) return "not a sound register: " + f[1];
        if (!parse_hex(f[2], 0xFF, b)) return "not a byte: " + f[2];
        if (f.size() == 4 && !parse_dec(f[3], 65535 / 60, c)) return "sample out of range: " + f[3];
        p.start();
        Sound_Write(static_cast<uint16_t>(a), static_cast<uint8_t>(b), static_cast<uint16_t>(c * 60));
        return "";
    }
    if (cmd == "frame") {
        if (f.size() > 2 || (f.size() == 2 && !parse_dec(f[1], 100000000, a))) return "frame takes a count";
        p.frames(f.size() == 2 ? static_cast<long>(a) : 1);
        return "";
    }
    if (cmd == "mem") {
        if (f.size() < 3 || !parse_hex(f[1], 0x3FFF, a)) return "mem takes an offset below 4000 and bytes";
        if (a + (f.size() - 2) > 0x4000) return "bytes run past the window";
        for (size_t i = 2; i < f.size(); i++) {
            if (!parse_hex(f[i], 0xFF, b)) return "not a byte: " + f[i];
            p.window[a + i - 2] = static_cast<uint8_t>(b);
        }
        return "";
    }
    if (cmd == "pcm" || cmd == "mode" || cmd == "menu" || cmd == "runout") {
        if (f.size() != 2 || !parse_dec(f[1], 0xFFFFFFFFul, a)) return cmd + " takes one number";
        p.start();
        if (cmd == "pcm") {
            if (a > 255) return "pcm request out of range";
            Sound_PlayMENUPCM(static_cast<uint8_t>(a));
        } else if (cmd == "mode") {
            Drels_AudioEmuMode(static_cast<uint32_t>(a));
        } else if (cmd == "menu") {
            Drels_MenuSound(static_cast<uint32_t>(a));
        } else {
            AUDIORESETFLAG = static_cast<uint32_t>(a);
        }
        return "";
    }
    if (cmd == "reset" || cmd == "exit") {
        if (f.size() != 1) return cmd + " takes nothing";
        p.start();
        if (cmd == "reset") Sound_Reset();
        else EmuSound_Exit();
        return "";
    }
    return "unknown command: " + cmd;
}

}  // namespace

int main(int argc, char** argv)
{
    // A TERM, INT or HUP that ends the run takes the temporary of an output in progress with it.
    discard_replacements_on_termination();
    if (argc != 3) {
        std::fprintf(stderr,
                     "usage: chipsound_play SCRIPT OUTPUT.wav\n"
                     "script lines (hex addresses, values and bytes; # starts a comment):\n"
                     "  tv N | w ADDR VALUE [SAMPLE] | frame [N] | mem OFFSET BYTE... | pcm N | mode N\n"
                     "  menu N | runout N | reset | exit\n");
        return 2;
    }
    // The whole script is read before the output is started: a script that is no regular file
    // or cannot be read leaves an earlier output as it was.
    constexpr size_t kMaxScript = size_t(64) << 20;
    std::vector<uint8_t> script;
    const InputResult read = read_whole_input(argv[1], script, kMaxScript);
    if (!read) {
        std::fprintf(stderr, "chipsound_play: cannot read %s: %s\n", argv[1], read.cause().c_str());
        return 1;
    }
    std::istringstream in(std::string(script.begin(), script.end()));
    Player player;
    if (const int opened = ai_open_wav(argv[2]); opened != 0) {
        const char* cause = opened == -6 && errno != EISDIR ? "Not a regular file" : std::strerror(errno);
        std::fprintf(stderr, "chipsound_play: cannot create %s: %s\n", argv[2], cause);
        return 1;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        number++;
        const size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> fields;
        for (std::string w; words >> w;) fields.push_back(w);
        if (fields.empty()) continue;
        const std::string error = run_line(player, fields);
        if (!error.empty()) {
            ai_discard_wav();
            std::fprintf(stderr, "chipsound_play: %s:%d: %s\n", argv[1], number, error.c_str());
            return 1;
        }
    }
    player.start();
    ai_drain();
    if (ai_close_wav() != 0) {
        std::fprintf(stderr, "chipsound_play: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
