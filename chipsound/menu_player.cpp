// The menu sample player: two voices of signed 8-bit samples, one byte per output frame, that
// replace the chip emulation while the game shows its menu; and its seven built-in samples.
#include <cmath>

#include "chipsound/channels.hpp"
#include "chipsound/chipsound.hpp"

namespace {

const int8_t _STOP[8] = {};

constexpr uint32_t kMenuSizes[7] = {27456, 23280, 10448, 6880, 16784, 12896, 7392};
constexpr uint32_t kMenuStart[8] = {0,     27456, 50736, 61184, 68064, 84848, 97744, 105136};
int8_t menu_data[kMenuStart[7]];

// Seven short chimes: a decaying tone and its octave, each at its own pitch.
void render_chimes()
{
    constexpr double kPi = 3.14159265358979323846;
    const double pitch[7] = {523.25, 659.25, 783.99, 1046.5, 392.0, 880.0, 1318.5};
    for (int k = 0; k < 7; k++) {
        const uint32_t n = kMenuSizes[k];
        for (uint32_t i = 0; i < n; i++) {
            const double t = i / 48000.0;
            const double env = std::exp(-5.0 * i / n) * (1.0 - static_cast<double>(i) / n);
            const double v = std::sin(2 * kPi * pitch[k] * t) + 0.3 * std::sin(4 * kPi * pitch[k] * t);
            menu_data[kMenuStart[k] + i] = static_cast<int8_t>(std::lround(90.0 * env * v));
        }
    }
}

// One voice's next byte; a voice at the end of its sample ends.
inline int32_t voice_next(uint32_t voice[2])
{
    if (voice[0] == 0) return 0;
    if (voice[1] >= PCMSIZE[voice[0]]) {
        voice[0] = 0;
        return 0;
    }
    return PCM[voice[0]][voice[1]++];
}

}  // namespace

const int8_t* PCM[kMenuSamples] = {_STOP,
                                   _STOP,
                                   menu_data + kMenuStart[0],
                                   menu_data + kMenuStart[1],
                                   menu_data + kMenuStart[2],
                                   menu_data + kMenuStart[3],
                                   menu_data + kMenuStart[4],
                                   menu_data + kMenuStart[5],
                                   menu_data + kMenuStart[6]};
uint32_t PCMSIZE[kMenuSamples] = {8,  8,  kMenuSizes[0], kMenuSizes[1], kMenuSizes[2],
                                  kMenuSizes[3], kMenuSizes[4], kMenuSizes[5], kMenuSizes[6]};
uint32_t DREL_EMU_REQ[2];
uint32_t DREL_EMU_NOW[2];
uint32_t DREL_EMU_REL[2];
uint32_t reltime;

void menu_samples_build()
{
    static bool built = false;
    if (built) return;
    render_chimes();
    built = true;
}

extern "C" void Drels_MenuSound(uint32_t number)
{
    // Numbers beyond the player's table are ignored.
    if (number < kMenuSamples) DREL_EMU_REQ[0] = number;
}

extern "C" void Sound_Make_MENU(int32_t count, uint8_t* buffer)
{
    if (DREL_EMU_REQ[0] != 0) {
        DREL_EMU_REL[0] = DREL_EMU_NOW[0];
        DREL_EMU_REL[1] = DREL_EMU_NOW[1];
        DREL_EMU_NOW[0] = DREL_EMU_REQ[0];
        DREL_EMU_NOW[1] = 0;
        DREL_EMU_REQ[0] = 0;
        reltime = 1024;
    }
    const uint32_t gain = reltime;
    for (int32_t s = 0; s < count; s++) {
        const int32_t c = voice_next(DREL_EMU_NOW);
        const int32_t r = voice_next(DREL_EMU_REL) * static_cast<int32_t>(gain) / 1024;
        put_be16(buffer + 4 * s, (c + r) * 64);
        put_be16(buffer + 4 * s + 2, (c - r) * 64);
    }
    reltime = gain;
}
