// The shared pools: allocated once at start-up, zero-filled, each record reached through its
// pointer slot; freed once at shutdown.
#include <cstdlib>
#include <vector>

#include "editor/obj2/obj2_state.hpp"
#include "editor/shell/shell_state.hpp"

// Slots are indexed by bank times the records per bank plus the record number.
Character* chars[kBanks * kCharsPerBank];
ModelColor* xcolors[kBanks];
ModelColor* dcolors[kDirectTables];
ScreenCell* scchar[kBanks * kScreenCells];
MapCell* mpchar[kBanks * kMapCells];
ScreenCell* plchar[kBanks * kPanelCells];
ObjPart* objchr[kObjBlocks * kObjObjects][kObjParts];
Sequence* seqdata[kObjBlocks * kSequences];
TransferListEntry* fdat_top[kTransferLists];
ColorBankData color_data[kBanks];

namespace {

// The blocks the records live in; pointer slots may be exchanged by undo, the blocks stay.
std::vector<void*> g_blocks;

template <typename T>
T* grab(size_t count) {
    // calloc runs no constructors, so T must be a type for which all-zero bytes are a valid
    // starting state.
    void* p = std::calloc(count, sizeof(T));
    if (p) g_blocks.push_back(p);
    return static_cast<T*>(p);
}

template <typename T>
bool fill(T** slots, size_t count) {
    // All records of the call share one block, with slot i at block + i. A single slot can
    // therefore never be passed to free.
    T* block = grab<T>(count);
    if (!block) return false;
    for (size_t i = 0; i < count; ++i) slots[i] = block + i;
    return true;
}

bool alloc_objects(int block) {
    // One block holds the parts of every object in turn, so part p of object k lies at k *
    // kObjParts + p.
    ObjPart* parts = grab<ObjPart>(size_t{kObjObjects} * kObjParts);
    if (!parts) return false;
    for (int k = 0; k < kObjObjects; ++k)
        for (int p = 0; p < kObjParts; ++p)
            objchr[block * kObjObjects + k][p] = parts + k * kObjParts + p;
    return fill(&seqdata[block * kSequences], kSequences);
}

}  // namespace

void free_pools();

int alloc_pools() {
    if (!g_blocks.empty()) free_pools();  // a second start in one process (the tests) starts clean
    // A failure returns at once without undoing anything. What was obtained so far is in g_blocks,
    // so free_pools can still release it.
    for (int t = 0; t < kDirectTables; ++t)
        if (!(dcolors[t] = grab<ModelColor>(256))) return -1;
    for (int b = 0; b < kBanks; ++b) {
        if (!(xcolors[b] = grab<ModelColor>(256))) return -1;
        if (!fill(&chars[b * kCharsPerBank], kCharsPerBank)) return -1;
        if (!fill(&scchar[b * kScreenCells], kScreenCells)) return -1;
        if (!fill(&mpchar[b * kMapCells], kMapCells)) return -1;
        if (!fill(&plchar[b * kPanelCells], kPanelCells)) return -1;
        if (!alloc_objects(b)) return -1;
    }
    // Object block 4 is allocated outside the loop because it has objects and sequences but none
    // of the other per-bank pools.
    if (!alloc_objects(4)) return -1;
    if (OBJ2MainInitial() < 0) return -1;
    for (int l = 0; l < kTransferLists; ++l) {
        TransferListEntry* e = grab<TransferListEntry>(kTransferLines);
        if (!e) return -1;
        // The entries are contiguous and also chained through next, with null ending the list at
        // the last line.
        for (int i = 0; i < kTransferLines; ++i) e[i].next = i + 1 < kTransferLines ? &e[i + 1] : nullptr;
        fdat_top[l] = e;
    }
    return 0;
}

void free_pools() {
    OBJ2MainFree();
    // Frees by block and not by slot. The slots keep their old addresses, so nothing may use them
    // until alloc_pools has filled them again.
    for (void* p : g_blocks) std::free(p);
    // Emptying the list keeps a repeated call from freeing the blocks twice, and tells alloc_pools
    // that nothing is held.
    g_blocks.clear();
}
