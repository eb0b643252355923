// The readers' banks and the character-file reader's results.
#include "converters/imageio/imageio_state.hpp"

#include <cstdlib>
#include <cstring>

#include "converters/imageio/image_readers.hpp"

// Defines the readers' shared state; the bank pointers start null, so alloc_banks must succeed
// before clear_bank writes through them.
unsigned char* bk[2];
char cfile[1024];
int xdx[2] = {256, 256}, ydy[2] = {256, 256};
unsigned char* szcg;
uint16_t szcl[256];
uint16_t scr[1024];

bool alloc_banks() {
    for (unsigned char*& b : bk) {
        if (b) continue;
        b = static_cast<unsigned char*>(std::malloc(kBankBytes));
        // A bank already obtained is kept, so a later call retries only the missing one.
        if (!b) return false;
        std::memset(b, 255, kBankBytes);
    }
    return true;
}

void clear_bank(int bank) {
    // Clears 786,432 of the 1,327,104 bytes; rows 512 to 863 keep their contents.
    std::memset(bk[bank], 255, static_cast<size_t>(kBankShownRows) * kBankRowPixels * 3);
}
