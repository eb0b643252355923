// The sound object's globals: the audio frame's work area and heap, the register-write queue,
// the register mirror and status overrides, the channel records and the game-supplied data.
#pragma once

#include <atomic>
#include <cstdint>

#include "chipsound/console_os.hpp"

// A byte that the emulated processor's thread reads while the audio side writes it (or the
// reverse); each access is atomic, with no ordering beyond that.
struct RelaxedByte {
    std::atomic<uint8_t> v{0};
    RelaxedByte() = default;
    RelaxedByte(const RelaxedByte& o) : v(o.v.load(std::memory_order_relaxed)) {}
    RelaxedByte& operator=(const RelaxedByte& o) { return *this = static_cast<uint8_t>(o); }
    RelaxedByte& operator=(uint8_t x)
    {
        v.store(x, std::memory_order_relaxed);
        return *this;
    }
    operator uint8_t() const { return v.load(std::memory_order_relaxed); }
};

// ---------------------------------------------------------------------------------------------
// Audio frame and heap
// ---------------------------------------------------------------------------------------------

// A bump allocator over one region.
struct HeapArea {
    uintptr_t base;     // start, aligned to 16
    uintptr_t current;  // next free byte
    uint32_t size;      // bytes from base to the end of the region
    uint32_t count;     // allocations made
};

// The audio system's rates and sample counts.
struct DrelSys {
    uint16_t rate_requested;  // 48000
    uint16_t rate_set;        // what the interface answered
    int16_t samples;          // stereo frames per video frame
    int16_t samples_max;      // samples + 16
    int16_t samples_min;      // samples - 16
};

constexpr int kDacBuffers = 3;
constexpr uint32_t kDacBufferBytes = 4032;  // 1008 stereo frames

// The work area, cleared by EDrels_InitAudio:
extern DrelSys DRELSYS;                          // rates and sample counts
extern HeapArea HP_MAIN;                         // heap over EAUDIOHP holding the DAC buffers
extern uint32_t FRAMECOUNTER;                    // frames since start-up
extern uint32_t CUR_TASKBUF;                     // toggles 0/1 every frame, for the game
extern uint32_t CUR_DACBUF;                      // DAC buffer filled this frame, 0-2
extern float VSYNCINT;                           // video frame interval in ms, for the game
extern uint32_t VSYNCCOUNT;                      // video frames per second, 50 or 60
extern uint8_t* DACBUFFER[kDacBuffers];          // the three DAC buffers (big-endian frames)
extern int16_t DACBUFFER_SAMPLES[kDacBuffers];   // stereo frames held by each
extern uint32_t DREL_RANDOM;                     // random value renewed every frame
extern uint32_t AUDIORESETFLAG;                  // non-zero: the output runs down

extern uint8_t EAUDIOHP[12800];   // audio heap memory, aligned to 16
extern uint32_t AUDIOHEAPSIZE;    // bytes of EAUDIOHP cleared at start-up
extern uint32_t FIXSIZE;          // bytes of EAUDIOHP given to HP_MAIN
extern int16_t last_left;         // last frame handed to the interface, left
extern int16_t last_right;        // and right
extern uint32_t DREL_PAUSE_FLAG;  // stored for the game only
extern uint32_t DREL_EMU_MODE;    // 0 chip emulation, else the menu sample player

// ---------------------------------------------------------------------------------------------
// Register-write queue, mirror and status
// ---------------------------------------------------------------------------------------------

constexpr int kQueueEntries = 256;

// The writes of the frame being synthesised, oldest at head.
struct EventList {
    uint16_t head;
    uint16_t count;
    uint32_t event[kQueueEntries];  // index << 24 | value << 16 | sample time
};

extern OSMesgQueue SoundQ;                  // writes from the processor side to the audio side
extern OSMesg SoundQbuf[kQueueEntries];     // its messages
extern EventList eventA;                    // this frame's writes
extern uint8_t sbuffer[256];                // register mirror by index
extern RelaxedByte DUMMY_ACTIVE[9];         // status overrides: 0 none, 1 stopped, 2 sounding
extern const uint8_t* NOISE_DTABLE;         // game's noise buffer, 32 x 12000 bytes; null: silence
extern const uint8_t* ROM_TOP;              // window of delta-modulation sample bytes
extern uint32_t ROM_TOP_SIZE;               // bytes in that window; reads beyond give 0
extern const uint8_t DEB1[512];             // built-in test sample, the window until the game sets one

// ---------------------------------------------------------------------------------------------
// Channels
// ---------------------------------------------------------------------------------------------

// Pulse, triangle, noise and expansion channels.
struct ToneChannel {
    RelaxedByte sounding;    // 1 while the channel plays
    uint32_t phase;          // 16 fraction bits
    uint32_t step;           // added every sample
    uint16_t period;         // timer period; noise: sequence number 0-31
    uint32_t length;         // length counter, samples
    uint32_t halt;           // envelope loop / length halt; triangle: control flag
    uint32_t length_value;   // length table entry last loaded
    uint8_t volume;          // current volume
    uint8_t fixed_volume;    // constant volume from the volume table
    uint32_t env_counter;    // envelope samples; triangle: linear counter
    uint32_t env_period;     // samples per envelope step; triangle: linear reload
    uint8_t env_on;          // envelope drives the volume; expansion: mode flag
    uint8_t env_level;       // 0-15; expansion: volume nibble
    uint32_t sweep_counter;
    uint32_t sweep_period;   // samples per sweep step
    uint8_t sweep_shift;
    uint8_t sweep_negate;
    uint8_t sweep_on;
    uint8_t duty;
    uint16_t release;        // fade of a stopped channel, one step a sample
    uint16_t saved_step;     // low 16 bits of the step while sounding
    uint8_t sweep_mute;      // period out of range
};

// Delta-modulation channel.
struct DmcChannel {
    RelaxedByte sounding;
    uint32_t phase;           // upper 16 bits: bit position in the sample
    uint32_t step;
    uint32_t sample_length;   // bytes
    uint32_t bits_left;
    uint16_t sample_address;  // offset into the window at ROM_TOP
    uint16_t last_position;
    uint8_t current_byte;
    int16_t level;            // output level
    RelaxedByte interrupt;    // set when a non-looping sample with interrupt enabled ends
};

// The disk add-on's FM wave channel.
struct DiskChannel {
    uint32_t carrier_phase;
    uint32_t mod_phase;
    uint32_t carrier_step;
    uint16_t carrier_freq;
    uint32_t mod_step;
    uint16_t mod_freq;
    uint8_t volume_level;     // entry of VOLTABLE_DISKFM
    uint32_t volume_counter;
    uint32_t volume_period;
    uint8_t volume_direct;
    RelaxedByte volume_gain;  // read back by the processor side
    uint8_t volume_dir;       // 1 up, 0 down
    uint32_t mod_counter;
    uint32_t mod_period;
    uint8_t mod_direct;
    RelaxedByte mod_gain;
    uint8_t mod_dir;
    uint16_t smoothed;        // last output
    int8_t mod_bias;          // -64..63
    uint8_t mod_off;
    int8_t mod_value;         // running modulation counter
};

// The PCM channel.
struct PcmChannel {
    uint8_t sounding;
    uint32_t phase;  // upper 16 bits: byte position
    uint32_t step;
    RelaxedByte request;  // table entry + 1, 0 none; set from the game's side
    const uint8_t* address;
    uint32_t length;
};

// The game's PCM sample table.
struct PCMTable {
    const uint8_t* base;       // sample data
    const uint16_t* offsets;   // per entry, added to base
    const uint16_t* sizes;     // per entry, bytes
    const uint16_t* rates;     // per entry, Hz
};

extern ToneChannel SoundA, SoundB, SoundC, SoundD;  // pulse 1, pulse 2, triangle, noise
extern DmcChannel SoundE;                           // delta modulation
extern DiskChannel SoundF;                          // disk FM
extern ToneChannel SoundX, SoundY, SoundZ;          // expansion pulses 1, 2 and sawtooth
extern PcmChannel SoundP;                           // PCM
extern PCMTable PCMH2;                              // game's PCM table
extern uint32_t PCMH2_ENTRIES;                      // entries the game's table holds
extern uint8_t DISKFM_TABLE[64];                    // disk wave memory, 6-bit entries
extern uint8_t DISKSUB_TABLE[32];                   // disk modulation table, 3-bit entries
extern uint32_t shiftr;                             // modulation table write position
extern int32_t oldcounter;                          // last modulation position read, -1 none

// ---------------------------------------------------------------------------------------------
// Menu sample player
// ---------------------------------------------------------------------------------------------

constexpr int kMenuSamples = 9;

extern const int8_t* PCM[kMenuSamples];   // the player's samples by number
extern uint32_t PCMSIZE[kMenuSamples];    // their sizes in bytes
extern uint32_t DREL_EMU_REQ[2];          // requested number, 0 none
extern uint32_t DREL_EMU_NOW[2];          // current voice: number, position
extern uint32_t DREL_EMU_REL[2];          // released voice: number, position
extern uint32_t reltime;                  // release gain, 1024 = unity
