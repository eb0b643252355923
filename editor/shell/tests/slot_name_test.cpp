// The file name a FILE slot shows in the message texts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "editor/files/files_state.hpp"
#include "editor/shell/message_texts.hpp"

namespace {

TEST(SlotFileName, ExtensionFollowsTheFlagWord) {
    struct Case {
        int slot;
        uint16_t flags;
        const char* want;
    } cases[] = {
        {0, 0x0000, "work/pic.CGX"},   // CGX, upper case
        {5, 0x0001, "work/pic.col"},   // COL, lower case
        {9, 0x0040, "work/pic.scr"},   // any other word without bit 15: lower case
        {13, 0x8000, "work/pic.OBX"},  // OBJ slot with the .OBX form
        {14, 0x8001, "work/pic.obx"},
        {27, 0x0000, "work/pic.OBZ"},
    };
    for (const auto& c : cases) {
        strcpy(fname_tbl[c.slot], "work/pic");
        file_para[c.slot] = c.flags;
        char out[160];
        slot_file_name(c.slot, out, sizeof out);
        EXPECT_EQ(std::string(out), c.want) << c.slot;
    }
    char small[6];
    slot_file_name(0, small, sizeof small);  // cut to the buffer, never past it
    EXPECT_EQ(std::string(small), "work/");
    char none[8] = "x";
    slot_file_name(28, none, sizeof none);
    EXPECT_EQ(std::string(none), "");
}

}  // namespace
