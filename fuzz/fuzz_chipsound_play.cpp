// chipsound_play on a script, its WAV output in the scratch directory; the sound object starts
// for each script as the program does. A script it takes gives a whole WAV file of at least the
// frames asked for, whose every stereo frame is one the mixer or the menu player can give (both
// channels one mix, clipped to -32767..32767, or the menu's voices' sum and difference in steps
// of 64); one it refuses, no file.
#define main chipsound_play_main
#include "chipsound/chipsound_play.cpp"
#undef main

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "fuzz/file_bytes.hpp"
#include "fuzz/harness.hpp"

namespace {
// The television type a script sets (the last "tv" line), whether it ends the emulation with
// its fade-out, whose frames are neither a mix nor the menu's, and the frames it asks for (its
// "frame" lines' counts, 1 without one; a count of more than 9 digits as 10^9).
struct Script {
    int tv = 1;
    bool exits = false;
    uint64_t frames = 0;
};
Script scan(std::string_view script) {
    Script s;
    std::istringstream in{std::string(script)};
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line.substr(0, line.find('#')));
        std::string command, value;
        words >> command >> value;
        if (command == "tv" && !value.empty()) s.tv = std::atoi(value.c_str());
        s.exits = s.exits || command == "exit";
        if (command == "frame" && value.find_first_not_of("0123456789") == std::string::npos) {
            const size_t lead = std::min(value.find_first_not_of('0'), value.size());
            s.frames += value.empty() ? 1 : value.size() - lead > 9 ? 1000000000 : std::stoul("0" + value);
        }
    }
    return s;
}

void check(const Script& s, int status, const std::string& path) {
    bool written = false;
    const std::string wav = fuzz::file_text(path, &written);
    if (written != (status == 0)) fuzz::fail("sound harness: status %d and %s WAV file", status, written ? "a" : "no");
    if (!written) return;
    const fuzz::Bytes b{reinterpret_cast<const uint8_t*>(wav.data()), wav.size()};
    const uint32_t data = b.le32(40);
    if (wav.size() < 44 || wav.compare(0, 4, "RIFF") || b.le32(4) != wav.size() - 8 || wav.compare(8, 8, "WAVEfmt ") ||
        b.le32(16) != 16 || b.le16(20) != 1 || b.le16(22) != 2 || b.le32(24) != 48000 || b.le16(34) != 16 ||
        wav.compare(36, 4, "data") || data != wav.size() - 44)
        fuzz::fail("sound harness: a WAV file of %zu bytes whose header does not describe it", wav.size());
    const uint64_t least = s.frames * (48000 / (s.tv == 0 ? 50 : 60));
    if (data / 4 < least) fuzz::fail("sound harness: %u frames where %llu were played", data / 4, (unsigned long long)least);
    for (uint64_t at = 44; at + 4 <= wav.size(); at += 4) {
        const int left = int16_t(b.le16(at)), right = int16_t(b.le16(at + 2));
        const bool mix = left == right && left >= -32767;
        const bool menu = left % 64 == 0 && right % 64 == 0 && (left - right) % 128 == 0;
        if (!s.exits && !mix && !menu)
            fuzz::fail("sound harness: frame %llu is %d %d, neither a mix nor the menu's", (unsigned long long)(at - 44) / 4, left, right);
        if (left == -32768 || right == -32768) fuzz::fail("sound harness: frame %llu past the clip", (unsigned long long)(at - 44) / 4);
    }
}

// The sound object's globals as a fresh process has them, and its audio interface reset.
void fresh() {
    static const fuzz::FreshGlobals sound(
        DRELSYS, HP_MAIN, FRAMECOUNTER, CUR_TASKBUF, CUR_DACBUF, VSYNCINT, VSYNCCOUNT, DACBUFFER, DACBUFFER_SAMPLES,
        DREL_RANDOM, AUDIORESETFLAG, EAUDIOHP, AUDIOHEAPSIZE, FIXSIZE, last_left, last_right, DREL_PAUSE_FLAG,
        DREL_EMU_MODE, SoundQ, SoundQbuf, eventA, sbuffer, DUMMY_ACTIVE, NOISE_DTABLE, ROM_TOP, ROM_TOP_SIZE, SoundA,
        SoundB, SoundC, SoundD, SoundE, SoundF, SoundX, SoundY, SoundZ, SoundP, PCMH2, PCMH2_ENTRIES, DISKFM_TABLE,
        DISKSUB_TABLE, shiftr, oldcounter, PCM, PCMSIZE, DREL_EMU_REQ, DREL_EMU_NOW, DREL_EMU_REL, reltime, osTvType);
    sound.restore();
    ai_reset();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Each frame is real work (800 samples and more): a script of many frames is a long render,
    // not a fault, and is left out.
    const Script s = scan(std::string_view(reinterpret_cast<const char*>(data), size));
    if (s.frames > 2000) return 0;
    fresh();
    fuzz::put_file(fuzz::scratch_file("script"), data, size);
    static const std::string out = fuzz::scratch_file("out.wav");
    fuzz::put_file(out, nullptr, 0);
    int status = 1;
    fuzz::run_main(chipsound_play_main, {"chipsound_play", "script", "out.wav"}, "/dev/null", "/dev/null", &status);
    check(s, status, out);
    return 0;
}
