// The process-wide state the build tools keep by name; each program defines only its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace buildtools {

// One segment of the ROM map: its name without ".d", its size and its start.
struct SegmentEntry {
    std::string name;
    uint32_t size = 0;
    uint32_t start = 0;
};

// One record of the DMA address table: virtual start and end, ROM start and end.
struct DmaRomRecord {
    uint32_t vrom_start = 0, vrom_end = 0, rom_start = 0, rom_end = 0;
};

// seglist: the boot area and the segments read from the listing.
extern std::vector<SegmentEntry> data;

// segtable: the DMA address table as read from the table file and written back.
extern std::vector<DmaRomRecord> dma_rom_tbl;

// lineorder: where the sort key begins in each line (the column - 1).
extern size_t offset;

}  // namespace buildtools
