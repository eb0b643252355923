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
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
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

    void start()
    {
        EDrels_InitAudio();
        EmuSound_Start(noise.data());
        Sound_SetC000(window.data());
        pcm.install();
    }
    void frames(unsigned long n)
    {
        for (unsigned long i = 0; i < n; i++) {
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

enum class Op { tv, write, frames, mem, pcm, mode, menu, runout, reset, exit };

// One command of the script with its values checked.
struct Command {
    Op op = Op::write;
    unsigned long a = 0, b = 0, c = 0;
    std::vector<uint8_t> bytes;  // of mem
};

// Reads one line's fields; returns an error text, or empty.
std::string read_command(const std::vector<std::string>& f, Command& c)
{
    const std::string& cmd = f[0];
    if (cmd == "tv") {
        if (f.size() != 2 || !parse_dec(f[1], 255, c.a)) return "tv takes one number";
        c.op = Op::tv;
    } else if (cmd == "w") {
        if (f.size() < 3 || f.size() > 4) return "w takes an address, a value and an optional sample";
        if (!parse_hex(f[1], 0xFFFF, c.a) || !is_sound_register(c.a)) return "not a sound register: " + f[1];
        if (!parse_hex(f[2], 0xFF, c.b)) return "not a byte: " + f[2];
        if (f.size() == 4 && !parse_dec(f[3], 65535 / 60, c.c)) return "sample out of range: " + f[3];
    } else if (cmd == "frame") {
        if (f.size() > 2 || (f.size() == 2 && !parse_dec(f[1], 100000000, c.a))) return "frame takes a count";
        c.op = Op::frames;
        if (f.size() == 1) c.a = 1;
    } else if (cmd == "mem") {
        if (f.size() < 3 || !parse_hex(f[1], 0x3FFF, c.a)) return "mem takes an offset below 4000 and bytes";
        if (c.a + (f.size() - 2) > 0x4000) return "bytes run past the window";
        c.op = Op::mem;
        for (size_t i = 2; i < f.size(); i++) {
            unsigned long b = 0;
            if (!parse_hex(f[i], 0xFF, b)) return "not a byte: " + f[i];
            c.bytes.push_back(static_cast<uint8_t>(b));
        }
    } else if (cmd == "pcm" || cmd == "mode" || cmd == "menu" || cmd == "runout") {
        if (f.size() != 2 || !parse_dec(f[1], 0xFFFFFFFFul, c.a)) return cmd + " takes one number";
        if (cmd == "pcm" && c.a > 255) return "pcm request out of range";
        c.op = cmd == "pcm" ? Op::pcm : cmd == "mode" ? Op::mode : cmd == "menu" ? Op::menu : Op::runout;
    } else if (cmd == "reset" || cmd == "exit") {
        if (f.size() != 1) return cmd + " takes nothing";
        c.op = cmd == "reset" ? Op::reset : Op::exit;
    } else {
        return "unknown command: " + cmd;
    }
    return "";
}

// Calls `each(number, command)` for every line of the script that holds a command, while it
// returns an empty text; gives the first error with its line number, or empty.
template <class Each>
std::string for_each_command(const std::string& script, Each each)
{
    std::istringstream in(script);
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
        Command c;
        std::string error = read_command(fields, c);
        if (error.empty()) error = each(c);
        if (!error.empty()) return std::to_string(number) + ": " + error;
    }
    return "";
}

void run(Player& p, const Command& c)
{
    switch (c.op) {
    case Op::tv: break;  // taken before the start
    case Op::write:
        Sound_Write(static_cast<uint16_t>(c.a), static_cast<uint8_t>(c.b), static_cast<uint16_t>(c.c * 60));
        break;
    case Op::frames: p.frames(c.a); break;
    case Op::mem: std::copy(c.bytes.begin(), c.bytes.end(), p.window.begin() + static_cast<long>(c.a)); break;
    case Op::pcm: Sound_PlayMENUPCM(static_cast<uint8_t>(c.a)); break;
    case Op::mode: Drels_AudioEmuMode(static_cast<uint32_t>(c.a)); break;
    case Op::menu: Drels_MenuSound(static_cast<uint32_t>(c.a)); break;
    case Op::runout: AUDIORESETFLAG = static_cast<uint32_t>(c.a); break;
    case Op::reset: Sound_Reset(); break;
    case Op::exit: EmuSound_Exit(); break;
    }
}

// The most video frames whose WAV file fits its format, once the sound object has started: each
// frame plays its samples, and at the end the interface's two buffers play out.
uint64_t most_frames()
{
    const uint64_t per_frame = 48000 / VSYNCCOUNT;
    return (AI_WAV_MAX_FRAMES - 2 * static_cast<uint64_t>(DRELSYS.samples_max)) / per_frame;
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
    // The whole script is read and checked before the output is started: a script that is no
    // regular file, cannot be read, holds a bad line or asks for more than a WAV file holds
    // leaves an earlier output as it was, and nothing is written.
    constexpr size_t kMaxScript = size_t(64) << 20;
    std::vector<uint8_t> text;
    const InputResult read = read_whole_input(argv[1], text, kMaxScript);
    if (!read) {
        std::fprintf(stderr, "chipsound_play: cannot read %s: %s\n", argv[1], read.cause().c_str());
        return 1;
    }
    // The first pass checks every line and adds up the frames; the second renders.
    const std::string script(text.begin(), text.end());
    std::optional<int32_t> tv;
    bool started = false;  // a command came that needs the sound object started: all but mem
    uint64_t frames = 0;
    const std::string error = for_each_command(script, [&](const Command& c) -> std::string {
        if (c.op == Op::tv) {
            if (started) return "tv must come before everything else";
            tv = static_cast<int32_t>(c.a);
        }
        started |= c.op != Op::tv && c.op != Op::mem;
        if (c.op == Op::frames) frames += c.a;
        return "";
    });
    if (!error.empty()) {
        std::fprintf(stderr, "chipsound_play: %s:%s\n", argv[1], error.c_str());
        return 1;
    }
    if (tv) osTvType = *tv;
    Player player;
    player.start();
    if (frames > most_frames()) {
        std::fprintf(stderr,
                     "chipsound_play: %s: %llu video frames pass the 4 GiB limit of a WAV file (at most %llu at %u Hz)\n",
                     argv[1], static_cast<unsigned long long>(frames),
                     static_cast<unsigned long long>(most_frames()), VSYNCCOUNT);
        return 1;
    }
    ReplaceResult refusal;
    if (const int opened = ai_open_wav(argv[2], &refusal); opened != 0) {
        const char* cause = opened == -6 && errno != EISDIR ? "Not a regular file" : std::strerror(errno);
        say_directory_refusal(stderr, "chipsound_play", refusal, argv[2]);
        std::fprintf(stderr, "chipsound_play: cannot create %s: %s\n", argv[2], cause);
        return 1;
    }
    for_each_command(script, [&](const Command& c) {
        run(player, c);
        return std::string();
    });
    ai_drain();
    if (ai_close_wav() != 0) {
        std::fprintf(stderr, "chipsound_play: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
