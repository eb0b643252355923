// The file info block.
#include "editor/files/file_info.hpp"

#include <cstring>

void info_block_init(uint8_t* block) {
    std::memset(block, 0, kInfoBlock);
    std::memcpy(block, kInfoSignature, 32);  // no terminating zero in the file
}
