// The image banks the converters' readers fill, and what the character-file reader keeps for
// the conversions after it. The work buffers and sizes (`xwide`, `ywide`, `usep`, `mask`) are
// the colour-reduction core's, in converters/quant/quant_state.hpp.
#pragma once

#include <cstdint>

constexpr int kBankRowPixels = 512;                   // pixels per bank row
constexpr int kBankShownRows = 512;                   // rows a picture may fill
constexpr int kPictureMaxSide = 4096;                 // widest and highest PIC or MAG taken
constexpr long kPictureMaxText = 65536;               // longest text before a PIC's or MAG's header
constexpr int kBankBytes = (600 - 24) * (816 - 48) * 3;  // 864 rows of 512 RGB pixels

extern unsigned char* bk[2];    // image banks: 0 source, 1 result; (512 y + x) x 3 is R, G, B
extern char cfile[1024];        // path of the file being loaded
extern int xdx[2], ydy[2];      // width and height of each bank's picture as last shown
extern unsigned char* szcg;     // the character file as read (65,792 bytes)
extern uint16_t szcl[256];      // the 256 colours of the colour file as 15-bit values
extern uint16_t scr[1024];      // 32 x 32 map words of the screen beside the character file
