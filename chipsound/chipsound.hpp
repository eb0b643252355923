// The sound-emulation object's entry points: what the game calls once at start-up and once per
// video frame, what its emulated 8-bit processor calls for the sound registers, and the
// audio-driver calls the game's interface expects.
#pragma once

#include <cstdint>

#include "chipsound/chipsound_state.hpp"

extern "C" {

// ---- audio frame, heap and driver entry points ----
void EDrels_InitAudio();
int32_t EDrels_AudioMain();
void* EDrels_HeapInit(HeapArea* heap, void* region, uint32_t length);
void* EDrels_HeapAlloc(HeapArea* heap, uint32_t size);
void* EDrels_HeapAlloc_CL(HeapArea* heap, uint32_t size);
int32_t EosAiSetNextBuffer2(void* buffer, uint32_t length);
void Drel_PauseStart();
void Drel_PauseEnd();
void Drels_AudioEmuMode(uint32_t mode);
void Drels_MenuSound(uint32_t number);
void EDrels_AudioInput();
void Drel_Request_Init();
void Sound_FrameWork();

// ---- the emulated processor's side ----
void Sound_Write(uint16_t address, uint8_t value, uint16_t time);
uint8_t Sound_Read(uint16_t address);
void Sound_Reset();
void EmuSound_Start(const uint8_t* noise_buffer);
void EmuSound_Exit();
void Sound_SetC000(const uint8_t* window);
void Sound_PlayMENUPCM(uint8_t number);

// ---- synthesis of one frame's buffer (called by EDrels_AudioMain) ----
void Sound_Make_LUMO(int32_t count, uint8_t* buffer);
void Sound_Make_MENU(int32_t count, uint8_t* buffer);

}  // extern "C"
