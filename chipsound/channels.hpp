// The channel generators, register handlers, wave lookup, period converters and tables shared
// by the sound object's channels; internal to the object.
#pragma once

#include <cstdint>

#include "chipsound/chipsound_state.hpp"

extern const uint8_t LEN_TABLE_LUMO[32];
extern const uint8_t VOLTABLE_LUMOPULSE[16];
extern const uint8_t TRIANGLE_TABLE[16];
extern const uint32_t DMOD_TABLE[16];
extern const uint8_t VOLTABLE_DISKFM[33];
extern const uint8_t VOLTABLE_DISKFM_SUB[33];
extern const int8_t DISK_SUB_GAIN[8];
extern const uint8_t VOLTABLE_VRCPULSE[16];

// Period to phase step, computed in single precision.
uint32_t __PitchTo32_LUMO(uint32_t period);
uint32_t __PitchTo32_LUMO_C(uint32_t period);
uint32_t __PitchTo32_VRC_PULSE(uint32_t period);
uint32_t __PitchTo32_VRC_C(uint32_t period);
uint32_t __PitchTo32_LUMO_E(uint32_t rate);
uint32_t __PitchTo32_DISKFM(uint32_t frequency);

// The wave value of a kind at a position.
uint32_t __GetWave(uint32_t kind, uint32_t position);

// Generators, once per output sample each.
uint16_t __ProcessSoundA();
uint16_t __ProcessSoundB();
uint16_t __ProcessSoundC();
uint16_t __ProcessSoundD();
int16_t __ProcessSoundE();
uint16_t __ProcessSoundF();
int16_t __ProcessSoundP();
// Silences the PCM channel's sample and lets go of its bytes.
void pcm_stop();
uint16_t __ProcessSoundVRC(int channel);

// Applies one register write (index = address - 0x4000, expansion at 0xC0).
void __Sound_Write_LUMO(uint32_t index, uint8_t value);
void __Sound_Write_Channels(uint32_t index, uint8_t value);  // 0x00-0x15
void __Sound_Write_Disk(uint32_t index, uint8_t value);
void __Sound_Write_VRC(uint32_t index, uint8_t value);

// Whether counter is a multiple of period. The registers only give periods that are multiples
// of unit (a constant), so for nearly every sample a multiply-based test against the unit
// settles it without a division.
inline bool on_multiple(uint32_t counter, uint32_t period, uint32_t unit)
{
    if (counter % unit != 0 && period % unit == 0) return false;
    return counter % period == 0;
}

// A 16-bit sample of the output frames, high byte first.
inline void put_be16(uint8_t* p, int32_t v)
{
    p[0] = static_cast<uint8_t>(static_cast<uint16_t>(v) >> 8);
    p[1] = static_cast<uint8_t>(v);
}
inline int16_t get_be16(const uint8_t* p) { return static_cast<int16_t>((p[0] << 8) | p[1]); }

// Menu player samples rendered into their arrays (once).
void menu_samples_build();
