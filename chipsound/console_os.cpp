// Host stand-in for the console's message queues, cycle counter, debug print, cache write-back
// and television-system setting.
#include "chipsound/console_os.hpp"

#include <cstdarg>
#include <cstdio>

#include "chipsound/audio_interface.hpp"

int32_t osTvType = 1;

// The flag is ignored: the sound object only ever asks not to block, so no call waits.
void osCreateMesgQueue(OSMesgQueue* mq, OSMesg* buffer, int32_t count)
{
    std::lock_guard<std::mutex> hold(mq->lock);
    mq->msg = buffer;
    mq->msgCount = buffer ? count : 0;
    mq->first = 0;
    mq->validCount = 0;
}

int32_t osSendMesg(OSMesgQueue* mq, OSMesg msg, int32_t /*flag*/)
{
    std::lock_guard<std::mutex> hold(mq->lock);
    if (mq->validCount >= mq->msgCount) return -1;
    mq->msg[(mq->first + mq->validCount) % mq->msgCount] = msg;
    mq->validCount++;
    return 0;
}

int32_t osRecvMesg(OSMesgQueue* mq, OSMesg* msg, int32_t /*flag*/)
{
    std::lock_guard<std::mutex> hold(mq->lock);
    if (mq->validCount == 0) return -1;
    if (msg) *msg = mq->msg[mq->first];
    mq->first = (mq->first + 1) % mq->msgCount;
    mq->validCount--;
    return 0;
}

int32_t osJamMesg(OSMesgQueue* mq, OSMesg msg, int32_t /*flag*/)
{
    std::lock_guard<std::mutex> hold(mq->lock);
    if (mq->validCount >= mq->msgCount) return -1;
    mq->first = (mq->first + mq->msgCount - 1) % mq->msgCount;
    mq->msg[mq->first] = msg;
    mq->validCount++;
    return 0;
}

uint32_t osGetCount()
{
    // The console's counter runs at 46.875 MHz: 976.5625 counts per output frame.
    return static_cast<uint32_t>(ai_clock() * 15625u / 16u);
}

void osSyncPrintf(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    std::vfprintf(stderr, fmt, args);
    va_end(args);
}

void osWritebackDCache(void* /*address*/, int32_t /*length*/) {}
