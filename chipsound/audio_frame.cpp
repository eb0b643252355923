// The audio frame driver the game calls: start-up of the 48 kHz output, the bump heap, the
// hand-over of DAC buffers to the audio interface and the once-per-video-frame step that picks
// the next sample count and has the buffer synthesised; and the small driver entry points.
#include <cstring>

#include "chipsound/audio_interface.hpp"
#include "chipsound/channels.hpp"
#include "chipsound/chipsound.hpp"

DrelSys DRELSYS;
HeapArea HP_MAIN;
uint32_t FRAMECOUNTER;
uint32_t CUR_TASKBUF;
uint32_t CUR_DACBUF;
float VSYNCINT;
uint32_t VSYNCCOUNT;
uint8_t* DACBUFFER[kDacBuffers];
int16_t DACBUFFER_SAMPLES[kDacBuffers];
uint32_t DREL_RANDOM;
uint32_t AUDIORESETFLAG;

alignas(16) uint8_t EAUDIOHP[12800];
uint32_t AUDIOHEAPSIZE = 12544;
uint32_t FIXSIZE = 12288;
int16_t last_left;
int16_t last_right;
uint32_t DREL_PAUSE_FLAG;
uint32_t DREL_EMU_MODE = 0;

namespace {

// Whether the previous buffer taken by the interface ended on an 8192-byte boundary.
uint8_t ended_on_8k = 0;

// Everything between the start and the end of the work area.
void clear_work_area()
{
    // Only the variables listed here are reset; last_left, last_right, DREL_PAUSE_FLAG,
    // DREL_EMU_MODE and ended_on_8k keep their values through a second EDrels_InitAudio.
    DRELSYS = DrelSys{};
    HP_MAIN = HeapArea{};
    FRAMECOUNTER = 0;
    CUR_TASKBUF = 0;
    CUR_DACBUF = 0;
    VSYNCINT = 0;
    VSYNCCOUNT = 0;
    for (int i = 0; i < kDacBuffers; i++) {
        DACBUFFER[i] = nullptr;
        DACBUFFER_SAMPLES[i] = 0;
    }
    DREL_RANDOM = 0;
    AUDIORESETFLAG = 0;
}

}  // namespace

extern "C" void* EDrels_HeapInit(HeapArea* heap, void* region, uint32_t length)
{
    const uintptr_t start = reinterpret_cast<uintptr_t>(region);
    // Rounds up to 16 and charges the skipped bytes to the region: a start of 0x1004 gives base
    // 0x1010 and 12 bytes less. A region shorter than the skip gets size 0 instead of wrapping.
    const uintptr_t base = (start + 15) & ~static_cast<uintptr_t>(15);
    const uint32_t skipped = static_cast<uint32_t>(base - start);
    heap->base = base;
    heap->current = base;
    heap->size = length > skipped ? length - skipped : 0;
    heap->count = 0;
    return reinterpret_cast<void*>(base);
}

extern "C" void* EDrels_HeapAlloc(HeapArea* heap, uint32_t size)
{
    const uintptr_t aligned = (static_cast<uintptr_t>(size) + 15) & ~static_cast<uintptr_t>(15);
    // A request that does not fit leaves the heap unchanged, so a smaller one can still succeed.
    if (heap->current + aligned > heap->base + heap->size) return nullptr;
    void* block = reinterpret_cast<void*>(heap->current);
    heap->current += aligned;
    heap->count++;
    return block;
}

extern "C" void* EDrels_HeapAlloc_CL(HeapArea* heap, uint32_t size)
{
    void* block = EDrels_HeapAlloc(heap, size);
    // Clears the rounded size, so the padding is zero too: 112 bytes for a request of 100.
    if (block) std::memset(block, 0, (size + 15u) & ~15u);
    return block;
}

extern "C" int32_t EosAiSetNextBuffer2(void* buffer, uint32_t length)
{
    const uintptr_t address = reinterpret_cast<uintptr_t>(buffer);
    // After a buffer that ended on an 8192-byte boundary the DMA starts 8192 bytes high, so the
    // address is written that much lower.
    const uintptr_t written = ended_on_8k ? address - 8192 : address;
    if (ai_read_status() & AI_STATUS_FULL) return -1;
    // Only a buffer the interface takes decides the next one's correction.
    ended_on_8k = ((address + length) & 0x1FFF) == 0;
    // The address must go first, because writing the length is what hands the buffer over.
    ai_write_dram_addr(written - AI_CACHED_BASE);
    ai_write_len(length);
    return 0;
}

extern "C" void EDrels_InitAudio()
{
    AUDIORESETFLAG = 0;
    // The game may have changed the sizes; they never reach past the heap memory.
    const uint32_t clear = (AUDIOHEAPSIZE < sizeof EAUDIOHP ? AUDIOHEAPSIZE : sizeof EAUDIOHP) & ~7u;
    std::memset(EAUDIOHP, 0, clear);
    clear_work_area();
    pcm_stop();

    switch (osTvType) {
    case 0:
        VSYNCCOUNT = 50;
        VSYNCINT = 20.030420f;
        break;
    case 2:
        VSYNCCOUNT = 60;
        VSYNCINT = 16.546f;
        break;
    default:
        VSYNCCOUNT = 60;
        VSYNCINT = 16.713f;
        break;
    }

    DRELSYS.rate_requested = 48000;
    DRELSYS.rate_set = static_cast<uint16_t>(osAiSetFrequency(48000));
    // Rounded up to a multiple of 16: 960 frames at 50 Hz, 800 at 60 Hz. The largest count, 976,
    // stays below the 1008 frames a DAC buffer holds.
    DRELSYS.samples = static_cast<int16_t>((48000 / VSYNCCOUNT + 15) & ~15u);
    DRELSYS.samples_max = static_cast<int16_t>(DRELSYS.samples + 16);
    DRELSYS.samples_min = static_cast<int16_t>(DRELSYS.samples - 16);

    // The first EDrels_AudioMain hands over buffer 0 before anything is synthesised, so the output
    // opens with 160 silent frames.
    for (int i = 0; i < kDacBuffers; i++) DACBUFFER_SAMPLES[i] = 160;
    FRAMECOUNTER = 0;
    CUR_DACBUF = 0;

    EDrels_HeapInit(&HP_MAIN, EAUDIOHP, FIXSIZE < sizeof EAUDIOHP ? FIXSIZE : sizeof EAUDIOHP);
    for (int i = 0; i < kDacBuffers; i++) {
        DACBUFFER[i] = static_cast<uint8_t*>(EDrels_HeapAlloc(&HP_MAIN, kDacBufferBytes));
        if (DACBUFFER[i]) std::memset(DACBUFFER[i], 0, kDacBufferBytes);
    }
    menu_samples_build();
}

extern "C" int32_t EDrels_AudioMain()
{
    CUR_DACBUF = (CUR_DACBUF + 1) % 3;
    const uint32_t previous = (CUR_DACBUF + 2) % 3;
    FRAMECOUNTER++;
    CUR_TASKBUF ^= 1;

    // Read before the hand-over below, so the buffer about to be queued is not counted.
    const int32_t pending = static_cast<int32_t>(osAiGetLength() / 4);

    // With AUDIORESETFLAG set to 1, calls go on handing over buffers up to 15; at 16 one is still
    // synthesised but none handed over, and from 17 on the function returns early.
    if (AUDIORESETFLAG < 16 && DACBUFFER_SAMPLES[previous] != 0 && DACBUFFER[previous]) {
        const int32_t n = DACBUFFER_SAMPLES[previous];
        if (EosAiSetNextBuffer2(DACBUFFER[previous], static_cast<uint32_t>(n) * 4) == 0) {
            last_left = get_be16(DACBUFFER[previous] + 4 * (n - 1));
            last_right = get_be16(DACBUFFER[previous] + 4 * (n - 1) + 2);
        }
    }
    if (AUDIORESETFLAG > 16) return 0;
    if (AUDIORESETFLAG != 0) AUDIORESETFLAG++;

    uint8_t* current = DACBUFFER[CUR_DACBUF];
    if (!current) return 0;  // never started
    // Steers the count by what is left to play. At 800 samples, 128 pending frames give 800 + 16 =
    // 816, 140 give 784 + 16 = 800, and 400 give 544, which is raised to the minimum of 784.
    const int16_t rounded = static_cast<int16_t>((DRELSYS.samples - pending + 128) & ~15);
    int32_t count = rounded < 0 ? DRELSYS.samples_min : rounded + 16;
    if (count < DRELSYS.samples_min) count = DRELSYS.samples_min;
    if (count > DRELSYS.samples_max) count = DRELSYS.samples_max;
    // The next call reads this length when it hands the buffer over.
    DACBUFFER_SAMPLES[CUR_DACBUF] = static_cast<int16_t>(count);

    if (DREL_EMU_MODE == 0) Sound_Make_LUMO(count, current);
    else Sound_Make_MENU(count, current);

    // The DMA reads memory, not the data cache, so the samples must be written back before the
    // hand-over.
    osWritebackDCache(current, count * 4);

    // Picks one of the first 256 16-bit values, left on even frames and right on odd ones.
    const int16_t sample = get_be16(current + 2 * (FRAMECOUNTER % 256));
    DREL_RANDOM = osGetCount() * (DREL_RANDOM + FRAMECOUNTER) + static_cast<uint32_t>(static_cast<int32_t>(sample));
    return 0;
}

extern "C" void Drel_PauseStart() { DREL_PAUSE_FLAG = 1; }
extern "C" void Drel_PauseEnd() { DREL_PAUSE_FLAG = 0; }
// Takes effect at the next EDrels_AudioMain, which picks the synthesiser for each buffer.
extern "C" void Drels_AudioEmuMode(uint32_t mode) { DREL_EMU_MODE = mode; }
extern "C" void EDrels_AudioInput() {}
extern "C" void Drel_Request_Init() {}
extern "C" void Sound_FrameWork() {}
