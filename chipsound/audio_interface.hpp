// Host stand-in for the console's audio interface: a virtual DMA output of stereo frames that
// plays at its sample rate in simulated time, with a queue of one playing and one waiting
// buffer, and an optional WAV file of everything it plays.
#pragma once

#include <cstdint>
#include <string>

struct ReplaceResult;

// Status bit set while the interface holds a playing and a waiting buffer and takes no more.
constexpr uint32_t AI_STATUS_FULL = 0x80000000u;
// Status bit set while a buffer plays.
constexpr uint32_t AI_STATUS_BUSY = 0x40000000u;
// Cached addresses lie this far above the physical addresses the DMA registers take.
constexpr uintptr_t AI_CACHED_BASE = 0x80000000u;
// Stereo frames a WAV file holds: its RIFF sizes are 32 bits, the header's 36 bytes counted.
constexpr uint64_t AI_WAV_MAX_FRAMES = (0xFFFFFFFFull - 36) / 4;

// ---- the operating system's audio calls ----
// Sets the output rate; returns the rate actually set.
uint32_t osAiSetFrequency(uint32_t frequency);
// Bytes of the buffer now playing that have not been played yet.
uint32_t osAiGetLength();
// The status word. Polling a full interface lets simulated time run on (by 16 frames a poll),
// as waiting on real hardware does, so that a busy-wait ends.
uint32_t osAiGetStatus();

// ---- the interface's registers ----
// DMA start address, physical (a cached address minus AI_CACHED_BASE).
void ai_write_dram_addr(uintptr_t physical);
// DMA length in bytes; writing it hands the buffer to the interface. The buffer's bytes are
// taken at once: the caller leaves a queued buffer alone until it has played anyway.
void ai_write_len(uint32_t bytes);
// The status register, read without side effects.
uint32_t ai_read_status();

// ---- the host's side: clock, WAV output and views for tests ----
// Empties both buffer slots, sets the clock to 0 and the rate to 48000 (an open WAV stays open).
// The DMA's 8192-byte boundary state is kept, like the driver's flag that makes up for it.
void ai_reset();
// Lets frames of simulated time pass; the interface plays silence while it has no buffer.
void ai_advance(uint32_t frames);
// Plays every buffer the interface holds to its end.
void ai_drain();
// Simulated time in frames since the last reset.
uint64_t ai_clock();
// Buffers taken since the last reset.
uint32_t ai_buffers_taken();
// The last values written to the DMA address and length registers.
uintptr_t ai_last_dram_addr();
uint32_t ai_last_len();

// Starts writing every played frame to a 16-bit stereo WAV file. The file is built beside the
// target (a link's target for a path that is a symbolic link) under a temporary name and only
// put in place by ai_close_wav: 0, -5 (cannot create), or -6 when a directory (errno EISDIR) or
// another file that is no regular one (errno 0) stands at the path; with `result`, the refusal
// itself, for its message.
int ai_open_wav(const std::string& path, ReplaceResult* result = nullptr);
// Finishes the WAV file: an older file of that name becomes "<name>.BAK", the new one takes its
// place. 0, or -3 when a write failed or the path no longer names a regular file (the temporary
// file is removed, whatever stands at the path is kept).
int ai_close_wav();
// Drops a WAV file being written, leaving any older file untouched.
void ai_discard_wav();
