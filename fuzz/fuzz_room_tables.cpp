// The room-table converters on one ".ffo" table, chosen when the harness is built
// (KIV_FUZZ_ROOM_TOOL: 0 roomsplit, 1 roomdecl over the table as all fifty NPC room tables,
// 2 listinit).
#if KIV_FUZZ_ROOM_TOOL == 0
#define main room_main
#include "buildtools/roomsplit.cpp"
#elif KIV_FUZZ_ROOM_TOOL == 1
#define main room_main
#include "buildtools/roomdecl.cpp"
#else
#define main room_main
#include "buildtools/listinit.cpp"
#endif
#undef main

#include <cstdio>

#include "fuzz/harness.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    switch (KIV_FUZZ_ROOM_TOOL) {
    case 0:
        fuzz::put_file(fuzz::scratch_file("npc_room007.ffo"), data, size);
        fuzz::run_main(room_main, {"roomsplit", "npc_room007.ffo"});
        break;
    case 1:
        for (int n = 1; n <= 50; ++n) {
            char name[32];
            std::snprintf(name, sizeof name, "npc_room%03d.ffo", n);
            fuzz::put_file(fuzz::scratch_file(name), data, size);
        }
        fuzz::run_main(room_main, {"roomdecl"});
        break;
    default:
        fuzz::put_file(fuzz::scratch_file("table.ffo"), data, size);
        fuzz::run_main(room_main, {"listinit", "table.ffo", "table.init", "fuzz_table"});
        break;
    }
    return 0;
}
