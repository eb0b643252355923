// Host stand-in for the console's audio interface: DMA buffer slots played in simulated time,
// the status and length queries, and the WAV output of what was played.
#include "chipsound/audio_interface.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "common/replace_file.hpp"

namespace {

// One buffer handed to the interface: its bytes (big-endian stereo frames) and read position.
struct Slot {
    std::vector<uint8_t> bytes;
    size_t played = 0;  // bytes played so far
    bool used = false;
};

struct Interface {
    Slot slot[2];                // [0] playing, [1] waiting
    uint32_t frequency = 48000;
    uint64_t clock = 0;
    uint32_t taken = 0;
    uintptr_t dram_addr = 0;
    uint32_t len = 0;
    bool last_ended_on_8k = false;  // the previous DMA ended on an 8192-byte boundary
    // WAV output
    FILE* wav = nullptr;        // writes into wav_file's temporary file
    FileReplacer wav_file;
    uint64_t wav_frames = 0;
    bool wav_failed = false;
};

Interface ai;

void put_le16(uint8_t* p, uint32_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

void put_le32(uint8_t* p, uint32_t v)
{
    put_le16(p, v & 0xFFFF);
    put_le16(p + 2, v >> 16);
}

// The 44-byte RIFF header of a 16-bit stereo PCM file of the given number of frames.
void wav_header(uint8_t h[44], uint32_t rate, uint64_t frames)
{
    const uint32_t data = static_cast<uint32_t>(frames * 4);
    std::memcpy(h, "RIFF", 4);
    put_le32(h + 4, 36 + data);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    put_le32(h + 16, 16);        // format chunk size
    put_le16(h + 20, 1);         // integer PCM
    put_le16(h + 22, 2);         // channels
    put_le32(h + 24, rate);
    put_le32(h + 28, rate * 4);  // bytes per second
    put_le16(h + 32, 4);         // bytes per frame
    put_le16(h + 34, 16);        // bits per sample
    std::memcpy(h + 36, "data", 4);
    put_le32(h + 40, data);
}

// Big-endian frames from the interface become the WAV file's little-endian ones.
void wav_write(const uint8_t* be, size_t bytes)
{
    if (!ai.wav || ai.wav_failed) return;
    uint8_t out[4096];
    while (bytes > 0) {
        const size_t n = bytes < sizeof out ? bytes : sizeof out;
        for (size_t i = 0; i + 1 < n; i += 2) {
            out[i] = be[i + 1];
            out[i + 1] = be[i];
        }
        if (std::fwrite(out, 1, n, ai.wav) != n) ai.wav_failed = true;
        ai.wav_frames += n / 4;
        be += n;
        bytes -= n;
    }
}

void wav_silence(uint64_t frames)
{
    static const uint8_t zero[4096] = {};
    while (frames > 0) {
        const uint64_t n = frames < sizeof zero / 4 ? frames : sizeof zero / 4;
        wav_write(zero, n * 4);
        frames -= n;
    }
}

void next_slot()
{
    ai.slot[0] = std::move(ai.slot[1]);
    ai.slot[1] = Slot{};
}

}  // namespace

uint32_t osAiSetFrequency(uint32_t frequency)
{
    ai.frequency = frequency;
    return frequency;
}

uint32_t osAiGetLength()
{
    const Slot& s = ai.slot[0];
    return s.used ? static_cast<uint32_t>(s.bytes.size() - s.played) : 0;
}

uint32_t osAiGetStatus()
{
    const uint32_t status = ai_read_status();
    if (status & AI_STATUS_FULL) ai_advance(16);
    return status;
}

uint32_t ai_read_status()
{
    uint32_t status = 0;
    if (ai.slot[0].used) status |= AI_STATUS_BUSY;
    if (ai.slot[1].used) status |= AI_STATUS_FULL;
    return status;
}

void ai_write_dram_addr(uintptr_t physical) { ai.dram_addr = physical; }

void ai_write_len(uint32_t bytes)
{
    ai.len = bytes;
    if (ai.slot[1].used) return;  // a full interface ignores the write
    // The interface's DMA starts 8192 bytes high after a buffer that ended on an 8192-byte
    // boundary; the driver writes the address that much lower to make up for it.
    uintptr_t start = ai.dram_addr + AI_CACHED_BASE;
    if (ai.last_ended_on_8k) start += 8192;
    ai.last_ended_on_8k = ((start + bytes) & 0x1FFF) == 0;
    Slot s;
    s.bytes.assign(reinterpret_cast<const uint8_t*>(start), reinterpret_cast<const uint8_t*>(start) + (bytes & ~3u));
    s.used = true;
    ai.taken++;
    if (s.bytes.empty()) return;
    if (!ai.slot[0].used) ai.slot[0] = std::move(s);
    else ai.slot[1] = std::move(s);
}

void ai_reset()
{
    ai.slot[0] = Slot{};
    ai.slot[1] = Slot{};
    ai.frequency = 48000;
    ai.clock = 0;
    ai.taken = 0;
    ai.dram_addr = 0;
    ai.len = 0;
    // The DMA engine's boundary state is the hardware's own and outlives a reset of the host side,
    // as the driver's matching flag does.
}

void ai_advance(uint32_t frames)
{
    uint64_t left = frames;
    while (left > 0) {
        Slot& s = ai.slot[0];
        if (!s.used) {
            wav_silence(left);
            ai.clock += left;
            return;
        }
        const uint64_t avail = (s.bytes.size() - s.played) / 4;
        const uint64_t n = avail < left ? avail : left;
        wav_write(s.bytes.data() + s.played, n * 4);
        s.played += n * 4;
        ai.clock += n;
        left -= n;
        if (s.played >= s.bytes.size()) next_slot();
    }
}

void ai_drain()
{
    while (ai.slot[0].used) ai_advance(static_cast<uint32_t>((ai.slot[0].bytes.size() - ai.slot[0].played) / 4));
}

uint64_t ai_clock() { return ai.clock; }
uint32_t ai_buffers_taken() { return ai.taken; }
uintptr_t ai_last_dram_addr() { return ai.dram_addr; }
uint32_t ai_last_len() { return ai.len; }

int ai_open_wav(const std::string& path, ReplaceResult* result)
{
    ai_discard_wav();
    const ReplaceResult r = ai.wav_file.open(path);
    if (result) *result = r;
    if (!r) {
        errno = r.error;
        return r.status == ReplaceStatus::not_a_file ? -6 : -5;
    }
    // A stream of its own over the temporary file, which the header is written back into.
    const int fd = ::dup(ai.wav_file.fd());
    ai.wav = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
    if (!ai.wav) {
        const int e = errno;
        if (fd >= 0) ::close(fd);
        ai.wav_file.discard();
        errno = e;
        return -5;
    }
    ai.wav_frames = 0;
    ai.wav_failed = false;
    uint8_t h[44];
    wav_header(h, ai.frequency, 0);
    if (std::fwrite(h, 1, sizeof h, ai.wav) != sizeof h) ai.wav_failed = true;
    return 0;
}

int ai_close_wav()
{
    if (!ai.wav) return -3;
    uint8_t h[44];
    wav_header(h, ai.frequency, ai.wav_frames);
    bool ok = !ai.wav_failed && ai.wav_frames <= AI_WAV_MAX_FRAMES && std::fflush(ai.wav) == 0 &&
              std::fseek(ai.wav, 0, SEEK_SET) == 0 && std::fwrite(h, 1, sizeof h, ai.wav) == sizeof h;
    ok = (std::fclose(ai.wav) == 0) && ok;
    ai.wav = nullptr;
    // A directory or device put at the output's path meanwhile is never renamed.
    ok = ok && ai.wav_file.commit(".BAK");
    if (!ok) {
        ai.wav_file.discard();
        return -3;
    }
    return 0;
}

void ai_discard_wav()
{
    if (ai.wav) std::fclose(ai.wav);
    ai.wav = nullptr;
    ai.wav_file.discard();
}
