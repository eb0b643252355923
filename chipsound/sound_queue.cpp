// The register-write queue from the emulated processor to the audio side, the status reads,
// reset, start and exit of the emulation, and the mixer that synthesises one frame's buffer.
#include <cmath>
#include <cstring>

#include "chipsound/audio_interface.hpp"
#include "chipsound/channels.hpp"
#include "chipsound/chipsound.hpp"

// Carries register writes from the emulated processor to the synthesis. Sound_Write packs a write
// into one queue word and notes its effect on the status bits; Sound_Make_LUMO later takes a
// frame's words out, applies them at their sample positions and mixes the channels into a stereo
// buffer. In between, Sound_Read answers from the noted effects, or from the channels where
// nothing is noted. Start and exit both go through Sound_Reset, which empties the queue before
// posting its zero writes.
OSMesgQueue SoundQ;
OSMesg SoundQbuf[kQueueEntries];
EventList eventA;
uint8_t sbuffer[256];
// Status overrides for writes not yet applied: 0 means ask the channel, 1 reads as off, 2 as on.
// Slots 0 to 4 serve 0x4015, slots 6 to 8 serve 0x5015.
RelaxedByte DUMMY_ACTIVE[9];
const uint8_t* NOISE_DTABLE;

namespace {

constexpr uint32_t kWindowBytes = 0x4000;  // emulated memory 0xC000-0xFFFF

// A write taken out for the next frame that could not be put back because the processor side
// had filled the queue in the meantime; it opens the next frame's batch.
OSMesg held_write;
bool holding = false;

inline uint32_t event_index(uint32_t e) { return e >> 24; }
inline uint32_t event_value(uint32_t e) { return (e >> 16) & 0xFF; }
inline uint32_t event_time(uint32_t e) { return e & 0xFFFF; }

inline void apply(uint32_t e) { __Sound_Write_LUMO(event_index(e), static_cast<uint8_t>(event_value(e))); }

}  // namespace

// The built-in test sample: 32 bits up, 32 bits down, over and over.
#define DEB1_8 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00
#define DEB1_64 DEB1_8, DEB1_8, DEB1_8, DEB1_8, DEB1_8, DEB1_8, DEB1_8, DEB1_8
const uint8_t DEB1[512] = {DEB1_64, DEB1_64, DEB1_64, DEB1_64, DEB1_64, DEB1_64, DEB1_64, DEB1_64};
#undef DEB1_64
#undef DEB1_8
const uint8_t* ROM_TOP = DEB1;
uint32_t ROM_TOP_SIZE = sizeof DEB1;

extern "C" void Sound_Write(uint16_t address, uint8_t value, uint16_t time)
{
    // Moved to 0x40C0-0x40D5 so that the low byte alone tells the two register sets apart: 0x5003
    // becomes index 0xC3.
    if (address >= 0x5000 && address <= 0x5015) address = static_cast<uint16_t>(address - 0x5000 + 0x40C0);
    const uint32_t index = (address - 0x4000u) & 0xFF;
    // Value 0x3F written to 0x4002 at time 6000 packs to 0x023F0064, due at sample 100. The
    // largest time, 65535, gives 1092, so it cannot spill into the value bits.
    const OSMesg m = (index << 24) | (static_cast<uint32_t>(value) << 16) | (time / 60u);
    (void)osSendMesg(&SoundQ, m, OS_MESG_NOBLOCK);  // a full queue loses the write

    switch (index) {
    case 0x03:
    case 0x07:
    case 0x0B:
    case 0x0F:
        DUMMY_ACTIVE[index / 4] = 2;
        break;
    case 0x15:
        // A clear bit marks its channel off, but a set bit leaves the slot alone: the on mark for
        // these four comes from the cases above. Bit 4 has no such case and decides both ways.
        for (int k = 0; k < 4; k++)
            if (!((value >> k) & 1)) DUMMY_ACTIVE[k] = 1;
        DUMMY_ACTIVE[4] = (value & 0x10) ? 2 : 1;
        break;
    case 0xC3:
    case 0xC7:
    case 0xCB:
        DUMMY_ACTIVE[6 + (index - 0xC3) / 4] = 2;
        break;
    case 0xD5:
        for (int k = 0; k < 3; k++)
            if (!((value >> k) & 1)) DUMMY_ACTIVE[6 + k] = 1;
        break;
    default:
        break;
    }
}

extern "C" uint8_t Sound_Read(uint16_t address)
{
    auto bit = [](int k, uint8_t sounding) -> uint8_t {
        const uint8_t o = DUMMY_ACTIVE[k];
        return static_cast<uint8_t>((o ? o - 1 : sounding) & 1);
    };
    if (address == 0x4015) {
        uint8_t r = 0;
        r |= bit(0, SoundA.sounding) << 0;
        r |= bit(1, SoundB.sounding) << 1;
        r |= bit(2, SoundC.sounding) << 2;
        r |= bit(3, SoundD.sounding) << 3;
        r |= bit(4, SoundE.sounding) << 4;
        r |= (SoundE.interrupt & 1) << 7;
        return r;
    }
    if (address == 0x5015) {
        uint8_t r = 0;
        r |= bit(6, SoundX.sounding) << 0;
        r |= bit(7, SoundY.sounding) << 1;
        r |= bit(8, SoundZ.sounding) << 2;
        return r;
    }
    if ((address & 0xFF) == 0x90) return SoundF.volume_gain;
    if ((address & 0xFF) == 0x92) return SoundF.mod_gain;
    return 0;
}

extern "C" void Sound_Reset()
{
    osCreateMesgQueue(&SoundQ, SoundQbuf, kQueueEntries);
    // A write held from before the reset would otherwise open the next batch, ahead of the zero
    // writes.
    holding = false;
    for (int a = 0x4015; a >= 0x4000; a--) Sound_Write(static_cast<uint16_t>(a), 0, 0);
    for (ToneChannel* c : {&SoundA, &SoundB, &SoundC, &SoundD, &SoundX, &SoundY, &SoundZ}) {
        c->release = 0;
        c->phase = 0;
    }
    SoundE.phase = 0;
    SoundF.carrier_phase = 0;
    SoundP.phase = 0;
    SoundP.request = 0;
    // A restart may come with a new sample table: the old sample is not played on.
    pcm_stop();
}

extern "C" void EmuSound_Start(const uint8_t* noise_buffer)
{
    menu_samples_build();
    NOISE_DTABLE = noise_buffer;
    Sound_Reset();
}

extern "C" void EmuSound_Exit()
{
    float l = last_left, r = last_right;
    const float step_l = l / 640.0f, step_r = r / 640.0f;
    Sound_Reset();
    uint8_t* b = DACBUFFER[0];
    if (!b) return;  // the audio output was never started
    // A linear ramp from the last output: starting at 6400 the step is 10, so the 640 frames run
    // 6400, 6390 and so on down to 10.
    for (int i = 0; i < 640; i++) {
        put_be16(b + 4 * i, static_cast<int32_t>(std::trunc(l)));
        put_be16(b + 4 * i + 2, static_cast<int32_t>(std::trunc(r)));
        l -= step_l;
        r -= step_r;
    }
    while (osAiGetStatus() & AI_STATUS_FULL) {
    }
    osWritebackDCache(b, 2560);
    EosAiSetNextBuffer2(b, 2560);
}

extern "C" void Sound_SetC000(const uint8_t* window)
{
    ROM_TOP = window;
    // The window is not copied, so it must outlive its use here. A null window gets size 0, which
    // leaves no offset inside it.
    ROM_TOP_SIZE = window ? kWindowBytes : 0;
}

void __Sound_Write_LUMO(uint32_t index, uint8_t value)
{
    sbuffer[index & 0xFF] = value;
    if (index >= 0xC0) __Sound_Write_VRC(index, value);
    else if (index >= 0x16) __Sound_Write_Disk(index, value);
    else __Sound_Write_Channels(index, value);
}

extern "C" void Sound_Make_LUMO(int32_t count, uint8_t* buffer)
{
    eventA.head = 0;
    eventA.count = 0;
    uint32_t last_time = 0;
    OSMesg m;
    if (holding) {
        holding = false;
        last_time = event_time(held_write);
        eventA.event[eventA.count++] = held_write;
    }
    // Writes posted while we drain could outnumber the list; the rest wait for the next frame.
    while (eventA.count < kQueueEntries && osRecvMesg(&SoundQ, &m, OS_MESG_NOBLOCK) == 0) {
        // Times restart with each frame, so a smaller one belongs to the next: after 700 and 790,
        // a 5 ends the batch. It goes back to the front of the queue to stay ahead of later
        // writes.
        if (event_time(m) < last_time) {
            if (osJamMesg(&SoundQ, m, OS_MESG_NOBLOCK) != 0) {
                held_write = m;
                holding = true;
            }
            break;
        }
        last_time = event_time(m);
        eventA.event[eventA.count++] = m;
    }

    for (int32_t s = 0; s < count; s++) {
        while (eventA.count > 0 && event_time(eventA.event[eventA.head]) <= static_cast<uint32_t>(s)) {
            apply(eventA.event[eventA.head]);
            eventA.head++;
            eventA.count--;
        }
        const int32_t a = __ProcessSoundA();
        const int32_t b = __ProcessSoundB();
        const int32_t c = __ProcessSoundC();
        const int32_t d = __ProcessSoundD();
        const int32_t e = __ProcessSoundE();
        const int32_t f = __ProcessSoundF();
        const int32_t p = __ProcessSoundP();
        const int32_t x = __ProcessSoundVRC(0);
        const int32_t y = __ProcessSoundVRC(1);
        const int32_t z = __ProcessSoundVRC(2);
        // With all channels silent the mix is not 0: __ProcessSoundE at level 0 gives (0 + 256) *
        // 64 = 16384.
        int32_t mix = p + a + b - c - d + e - f + x + y - z;
        if (mix >= 32767) mix = 32767;
        else if (mix < -32766) mix = -32767;
        put_be16(buffer + 4 * s, mix);
        put_be16(buffer + 4 * s + 2, mix);
    }
    // Writes stamped at or past count, such as 1092 in an 800-sample frame, are applied here
    // rather than lost.
    while (eventA.count > 0) {
        apply(eventA.event[eventA.head]);
        eventA.head++;
        eventA.count--;
    }
    for (RelaxedByte& o : DUMMY_ACTIVE) o = 0;
}
