// Host stand-in for the 64-bit console's operating-system services the sound object calls:
// message queues, the cycle counter, the debug print, the data-cache write-back and the
// television-system setting.
#pragma once

#include <cstdint>
#include <mutex>

// One message; the sound object's messages are 32-bit register writes.
typedef uint32_t OSMesg;

// A bounded queue of messages shared by two threads; every operation on it is atomic.
struct OSMesgQueue {
    std::mutex lock;
    OSMesg* msg = nullptr;   // the ring buffer the caller supplied
    int32_t msgCount = 0;    // its capacity; 0 until created (every send then fails)
    int32_t first = 0;       // ring index of the oldest message
    int32_t validCount = 0;  // messages held
};

// The no-block flag: a full or empty queue answers -1 at once instead of waiting.
constexpr int32_t OS_MESG_NOBLOCK = 0;

// Empties the queue and puts it over a buffer of count messages; safe while another thread
// sends to it (that send lands either before or after, never half-way).
void osCreateMesgQueue(OSMesgQueue* mq, OSMesg* buffer, int32_t count);
// Appends a message at the back: 0, or -1 when the queue is full.
int32_t osSendMesg(OSMesgQueue* mq, OSMesg msg, int32_t flag);
// Takes the oldest message: 0, or -1 when the queue is empty (msg is then left alone).
int32_t osRecvMesg(OSMesgQueue* mq, OSMesg* msg, int32_t flag);
// Puts a message in front, so that it is the next one taken: 0, or -1 when the queue is full.
int32_t osJamMesg(OSMesgQueue* mq, OSMesg msg, int32_t flag);

// The free-running 32-bit cycle counter, derived from the audio interface's simulated clock
// so that runs are repeatable.
uint32_t osGetCount();
// A debug line on standard error.
void osSyncPrintf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// Writes the data cache back to memory before a DMA reads it; the host has no such cache.
void osWritebackDCache(void* address, int32_t length);

// Television system: 0 a 50 Hz system, 1 and 2 60 Hz systems.
extern int32_t osTvType;
