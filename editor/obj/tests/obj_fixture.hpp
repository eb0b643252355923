// Fixture of the object editor's model tests: fresh pools with the start-up defaults, and a few
// helpers that lay parts into the objects of the current bank.
#pragma once

#include <gtest/gtest.h>

#include "editor/cge/cge_state.hpp"
#include "editor/obj/obj_model.hpp"

namespace objtest {

class ObjModel : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(alloc_pools(), 0);
        default_mode_state();
        default_settings();
        obj_bank = 0;
        objbk[0] = {0, 0, 1, 0, 1, 0, 0};
        optparam.tablet = 0;
        SurfaceSW = 0;
        recovsw = TransmitSW = 0;
    }
    void TearDown() override { free_pools(); }

    // Part slot k of the object in panel p: used, small unless `large`, at (x, y).
    static ObjPart& part(int k, int x, int y, int character = 0, bool large = false, int p = 0)
    {
        ObjPart& q = *obj_panel_object(p)[k];
        q = {};
        q.flags = static_cast<uint8_t>(0x80 | (large ? 1 : 0));
        q.x = static_cast<int8_t>(x);
        q.y = static_cast<int8_t>(y);
        q.character = static_cast<uint16_t>(character);
        q.priority = 3;
        return q;
    }
    static ObjPart& slot(int k, int p = 0) { return *obj_panel_object(p)[k]; }
    // Window point of object point (x, y) in panel p.
    static int wx(int x, int p = 0) { return objpara[p].origin_x + obj_zoom(p) * x; }
    static int wy(int y, int p = 0) { return objpara[p].origin_y + obj_zoom(p) * y; }
    // Selects by a click on object point (x, y) of panel p.
    static int click(int x, int y, bool group = false, int p = 0)
    {
        return obj_select_band(p, wx(x, p), wy(y, p), wx(x, p), wy(y, p), group);
    }
};

}  // namespace objtest
