// Shared set-up of the OBJ2 model tests: the pools allocated once, the mode state at its
// defaults, and helpers that lay parts into the object of view 0.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "editor/obj2/obj2_edit.hpp"
#include "editor/obj2/obj2_state.hpp"

class Obj2Fixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!chars[0]) {
            ASSERT_EQ(alloc_pools(), 0);
        }
    }
    void SetUp() override {
        obj2_main_initial();
        obj2_backup_initial();
        OBJ2RecoverFlag = 0;
        TransmitSW = 0;
        for (auto* c : chars) std::memset(c->dot, 0, 64);
        for (auto& bank : OBJ2Data)
            for (auto* o : bank.obj) std::memset(o, 0, sizeof *o);
        OBJ2GroupSW = 0;
        OBJ2SurfaceSW = 0;
    }
    Obj2View& view() { return obj2param2[0]; }
    Obj2Object& obj() { return *obj2_view_object(view()); }
    // A used small part at (x, y) with a character, palette and group.
    static Obj2Part part(int x, int y, int character = 0, int palette = 0, int group = 0,
                         int large = 0) {
        Obj2Part p{};
        p.b[0] = static_cast<uint8_t>(0x80 | (large << 6));
        p.set_character(character);
        p.set_x(x);
        p.set_y(y);
        p.set_palette(palette);
        p.set_group(group);
        return p;
    }
    // Marks from an explicit list of indices.
    static void marks(uint8_t* m, std::initializer_list<int> idx) {
        std::memset(m, 0, kObj2Parts);
        for (int i : idx) m[i] = 1;
    }
    // A press in view 0 (256 x 256, zoom 0: origin 128, 128, 2 pixels a dot) at object dot
    // (dx, dy), released at the same point.
    Obj2AreaSelection press_at_dot(int dx, int dy) {
        Obj2AreaSelection s{};
        obj2_selection_begin(&s, view(), 256, 256, 128 + 2 * dx, 128 + 2 * dy);
        return s;
    }
};
