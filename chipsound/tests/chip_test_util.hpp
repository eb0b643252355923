// Test helpers for the sound object: a fresh object in this process, direct synthesis of
// frames, scripts rendered by chipsound_play into WAV files, and plain signal measures.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "chipsound/audio_interface.hpp"
#include "chipsound/channels.hpp"
#include "chipsound/chipsound.hpp"
#include "chipsound/game_data.hpp"
#include "testing/process.hpp"

namespace chiptest {

inline const std::vector<uint8_t>& noise_buffer()
{
    static const std::vector<uint8_t> nb = make_noise_buffer();
    return nb;
}

inline std::vector<uint8_t>& window()
{
    static std::vector<uint8_t> w(0x4000);
    return w;
}

// Every channel at rest, the interface empty, the object started as the game starts it.
inline void fresh_object(int32_t tv = 1)
{
    ai_reset();
    osTvType = tv;
    DREL_EMU_MODE = 0;
    AUDIOHEAPSIZE = 12544;
    FIXSIZE = 12288;
    SoundA = SoundB = SoundC = SoundD = SoundX = SoundY = SoundZ = ToneChannel{};
    SoundE = DmcChannel{};
    SoundF = DiskChannel{};
    SoundP = PcmChannel{};
    std::memset(sbuffer, 0, sizeof sbuffer);
    std::memset(DISKFM_TABLE, 0, sizeof DISKFM_TABLE);
    std::memset(DISKSUB_TABLE, 0, sizeof DISKSUB_TABLE);
    shiftr = 0;
    oldcounter = -1;
    DREL_EMU_REQ[0] = DREL_EMU_NOW[0] = DREL_EMU_REL[0] = 0;
    PCMH2 = PCMTable{};
    PCMH2_ENTRIES = 0;
    last_left = last_right = 0;
    std::fill(window().begin(), window().end(), 0);
    EDrels_InitAudio();
    EmuSound_Start(noise_buffer().data());
    Sound_SetC000(window().data());
}

inline int16_t be16(const uint8_t* p) { return static_cast<int16_t>((p[0] << 8) | p[1]); }

// count frames of chip emulation; the left samples (the right ones are checked to match).
inline std::vector<int> synth(int count)
{
    std::vector<uint8_t> buf(4 * static_cast<size_t>(count));
    Sound_Make_LUMO(count, buf.data());
    std::vector<int> out(count);
    for (int i = 0; i < count; i++) {
        out[i] = be16(&buf[4 * i]);
        EXPECT_EQ(out[i], be16(&buf[4 * i + 2])) << "frame " << i;
    }
    return out;
}

// A write applied at once, as the audio side applies it.
inline void poke(uint16_t address, uint8_t value)
{
    if (address >= 0x5000) address = static_cast<uint16_t>(address - 0x5000 + 0x40C0);
    __Sound_Write_LUMO(address - 0x4000u, value);
}

struct Wav {
    uint32_t rate = 0;
    std::vector<int> left, right;
};

// Reads a 16-bit stereo WAV file as written by the audio interface.
inline Wav read_wav(const std::string& path)
{
    Wav w;
    const std::string b = kivtest::read_file(path);
    if (b.size() < 44 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 8, "WAVEfmt ") != 0) {
        ADD_FAILURE() << "not a WAV file: " << path;
        return w;
    }
    auto u32 = [&b](size_t o) {
        return static_cast<uint32_t>(static_cast<uint8_t>(b[o]) | static_cast<uint8_t>(b[o + 1]) << 8 |
                                     static_cast<uint8_t>(b[o + 2]) << 16 | static_cast<uint8_t>(b[o + 3]) << 24);
    };
    w.rate = u32(24);
    const uint32_t data = u32(40);
    EXPECT_EQ(data + 44, b.size());
    for (size_t o = 44; o + 3 < b.size(); o += 4) {
        w.left.push_back(static_cast<int16_t>(static_cast<uint8_t>(b[o]) | static_cast<uint8_t>(b[o + 1]) << 8));
        w.right.push_back(static_cast<int16_t>(static_cast<uint8_t>(b[o + 2]) | static_cast<uint8_t>(b[o + 3]) << 8));
    }
    return w;
}

// Renders a script with chipsound_play; the left channel from the end of the first video
// frame (800 frames: the first buffer's 160 silent frames and the start-up gap) on.
inline std::vector<int> render(const std::string& script, Wav* whole = nullptr)
{
    kivtest::TempDir dir;
    kivtest::write_file(dir.file("s.txt"), script);
    const auto r = kivtest::run({kivtest::built_program("chipsound_play"), dir.file("s.txt"), dir.file("o.wav")});
    EXPECT_EQ(r.status, 0) << r.err;
    Wav w = read_wav(dir.file("o.wav"));
    EXPECT_EQ(w.left, w.right);
    std::vector<int> out;
    if (w.left.size() > 800) out.assign(w.left.begin() + 800, w.left.end());
    if (whole) *whole = std::move(w);
    return out;
}

// Frequency from the rising crossings of the mean in [from, to).
inline double frequency(const std::vector<int>& x, size_t from, size_t to)
{
    double mean = 0;
    for (size_t i = from; i < to; i++) mean += x[i];
    mean /= static_cast<double>(to - from);
    long first = -1, last = -1, n = 0;
    for (size_t i = from + 1; i < to; i++) {
        if (x[i - 1] <= mean && x[i] > mean) {
            if (first < 0) first = static_cast<long>(i);
            last = static_cast<long>(i);
            n++;
        }
    }
    if (n < 2) return 0;
    return (n - 1) * 48000.0 / static_cast<double>(last - first);
}

// Magnitude of one frequency (a single DFT bin) over [from, to), the mean removed.
inline double dft_magnitude(const std::vector<int>& x, size_t from, size_t to, double hz)
{
    double mean = 0;
    for (size_t i = from; i < to; i++) mean += x[i];
    mean /= static_cast<double>(to - from);
    double re = 0, im = 0;
    for (size_t i = from; i < to; i++) {
        const double a = 2 * M_PI * hz * static_cast<double>(i - from) / 48000.0;
        re += (x[i] - mean) * std::cos(a);
        im -= (x[i] - mean) * std::sin(a);
    }
    return std::sqrt(re * re + im * im) / static_cast<double>(to - from);
}

// The strongest frequency between lo and hi Hz, searched in steps of step Hz.
inline double peak_frequency(const std::vector<int>& x, size_t from, size_t to, double lo, double hi, double step)
{
    double best = lo, best_m = -1;
    for (double f = lo; f <= hi; f += step) {
        const double m = dft_magnitude(x, from, to, f);
        if (m > best_m) {
            best_m = m;
            best = f;
        }
    }
    return best;
}

}  // namespace chiptest
