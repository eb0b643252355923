// The editor's pools as its start-up leaves them before it reads its backups, as a fresh process
// has them at each input of the harnesses of its readers: allocated once (a new allocation at
// every input would cost more than the reading), then zeroed in place and given the defaults.
#pragma once

#include <cstdlib>
#include <cstring>

#include "editor/obj2/obj2_state.hpp"
#include "editor/shell/shell_state.hpp"

namespace fuzz {

inline void editor_pools() {
    static const bool allocated = alloc_pools() == 0;
    if (!allocated) std::abort();
    // Each bank's records lie in one block in slot order, as alloc_pools made them.
    for (ModelColor* t : dcolors) std::memset(t, 0, 256 * sizeof(ModelColor));
    for (int b = 0; b < kBanks; ++b) {
        std::memset(xcolors[b], 0, 256 * sizeof(ModelColor));
        std::memset(chars[b * kCharsPerBank], 0, kCharsPerBank * sizeof(Character));
        std::memset(scchar[b * kScreenCells], 0, kScreenCells * sizeof(ScreenCell));
        std::memset(mpchar[b * kMapCells], 0, kMapCells * sizeof(MapCell));
        std::memset(plchar[b * kPanelCells], 0, kPanelCells * sizeof(ScreenCell));
    }
    for (int block = 0; block < kObjBlocks; ++block) {
        std::memset(objchr[block * kObjObjects][0], 0, kObjObjects * kObjParts * sizeof(ObjPart));
        std::memset(seqdata[block * kSequences], 0, kSequences * sizeof(Sequence));
    }
    for (TransferListEntry* list : fdat_top) {
        std::memset(static_cast<void*>(list), 0, kTransferLines * sizeof(TransferListEntry));
        for (int i = 0; i + 1 < kTransferLines; ++i) list[i].next = &list[i + 1];
    }
    std::memset(static_cast<void*>(color_data), 0, sizeof color_data);
    if (OBJ2MainInitial() < 0) std::abort();
    default_mode_state();
    default_settings();
}

}  // namespace fuzz
