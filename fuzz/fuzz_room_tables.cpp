// The room-table converters on one ".ffo" table, chosen when the harness is built
// (KIV_FUZZ_ROOM_TOOL: 0 roomsplit, 1 roomdecl over the table as all fifty NPC room tables,
// 2 listinit); the files they write, their status and listinit's echo held against the table's
// bodies and declarations made plainly.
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
#include "fuzz/tool_checks.hpp"

namespace {

// Each output as written, or its absence; and the status.
void expect(const char* tool, int status, int want_status, const std::vector<std::pair<std::string, std::string>>& files) {
    for (const auto& [name, text] : files) {
        bool written = false;
        const std::string got = fuzz::file_text(fuzz::scratch_file(name), &written);
        if (written != !text.empty() || got != text)
            fuzz::fail("%s harness: %s %s", tool, name.c_str(), written ? "is not the table's" : "was not written");
    }
    if (status != want_status) fuzz::fail("%s harness: status %d, not %d", tool, status, want_status);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::RoomTable table({data, size});
    int status = 0;
    bool door = false;
    switch (KIV_FUZZ_ROOM_TOOL) {
    case 0: {
        fuzz::put_file(fuzz::scratch_file("npc_room007.ffo"), data, size);
        for (const char* out : {"npc_room007.c", "npc_room007_2.c"}) fuzz::put_file(fuzz::scratch_file(out), nullptr, 0);
        fuzz::run_main(room_main, {"roomsplit", "npc_room007.ffo"}, "/dev/null", "/dev/null", &status);
        // The second half goes on where the first stopped; a table without a door, or with
        // entries past the 512th, fails.
        table.skip(4);
        const std::string first = table.body("FG_NPC_RM007_e", door), second = table.body("FG_NPC_RM007_2_e", door);
        expect("roomsplit", status, table.entries_left() || !door ? 1 : 0, {{"npc_room007.c", first}, {"npc_room007_2.c", second}});
        break;
    }
    case 1: {
        for (int n = 1; n <= 50; ++n) {
            char name[32];
            std::snprintf(name, sizeof name, "npc_room%03d.ffo", n);
            fuzz::put_file(fuzz::scratch_file(name), data, size);
        }
        fuzz::put_file(fuzz::scratch_file("m_npc_room_debug.decl"), nullptr, 0);
        fuzz::run_main(room_main, {"roomdecl"}, "/dev/null", "/dev/null", &status);
        // Every table's header lines 3 and 4, or nothing written for a header cut before them.
        std::string decl;
        for (int n = 1; n <= 50 && table.lines.size() >= 4; ++n) {
            char names[64];
            std::snprintf(names, sizeof names, "FG_NPC_RM%03d_e, FG_NPC_RM%03d_2_e, ", n, n);
            decl += "decl( " + std::string(names) + fuzz::room_value(table.lines[2]) + ", " + fuzz::room_value(table.lines[3]) + ")\n";
        }
        expect("roomdecl", status, decl.empty() ? 1 : 0, {{"m_npc_room_debug.decl", decl}});
        break;
    }
    default: {
        fuzz::put_file(fuzz::scratch_file("table.ffo"), data, size);
        fuzz::put_file(fuzz::scratch_file("table.init"), nullptr, 0);
        static const std::string echoed = fuzz::scratch_file("stdout");
        fuzz::run_main(room_main, {"listinit", "table.ffo", "table.init", "fuzz_table"}, "/dev/null", echoed, &status);
        // The body written whole, its frame echoed; entries past the 256th fail.
        table.skip(5);
        std::string frame;
        const std::string body = table.body("fuzz_table", door, &frame);
        expect("listinit", status, table.entries_left() ? 1 : 0, {{"table.init", body}});
        if (fuzz::file_text(echoed) != frame) fuzz::fail("listinit harness: its echo is not the body's frame");
        break;
    }
    }
    return 0;
}
