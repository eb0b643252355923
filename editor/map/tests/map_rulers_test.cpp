// The map editor's ruler labels: where each stands and what it reads for the edit area, the
// character, sample-map and panel sub-windows, and the panel sheet's name line.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "editor/files/files_state.hpp"
#include "editor/map/map_render.hpp"
#include "editor/map/map_rulers.hpp"

namespace {

// A run of labels: the first at `at` reading `value`, then `count - 1` more, each `step`
// pixels further and `grow` more.
struct Run {
    int at;
    unsigned value;
    int step;
    unsigned grow;
    int count;
};

std::vector<RulerLabel> run(const Run& r)
{
    std::vector<RulerLabel> out;
    for (int i = 0; i < r.count; ++i) out.push_back({r.at + i * r.step, r.value + static_cast<unsigned>(i) * r.grow});
    return out;
}

BankRecord panels(int wshift, int hshift, int charsize)
{
    BankRecord r{};
    r.pnl_w = wshift;
    r.pnl_h = hshift;
    r.charsize = charsize;
    return r;
}

struct Case {
    const char* what;
    std::function<std::vector<RulerLabel>()> labels;
    Run want;
};

TEST(MapRulers, LabelsStandWhereTheirCellsAndPanelsBegin)
{
    const Case cases[] = {
        // Panels 4 wide from column 6: the next whole panel (2) begins two cells in.
        {"panel columns, w 4, zoom 0, from column 6", [] { return pnl_column_labels(panels(2, 0, 0), 6, 0, 512); },
         {64, 2, 128, 1, 4}},
        {"panel columns, w 1, zoom 1: every other column",
         [] { return pnl_column_labels(panels(0, 0, 0), 0, 1, 512); }, {0, 0, 32, 2, 16}},
        {"panel columns, w 2, zoom 1", [] { return pnl_column_labels(panels(1, 0, 0), 0, 1, 512); },
         {0, 0, 32, 1, 16}},
        {"panel columns, 16 x 16 characters, w 2, zoom 0",
         [] { return pnl_column_labels(panels(1, 0, 1), 0, 0, 1024); }, {0, 0, 128, 1, 8}},
        {"panel columns stop at the sheet's 32nd column",
         [] { return pnl_column_labels(panels(0, 0, 0), 20, 0, 1024); }, {0, 20, 32, 1, 12}},
        // Panels 2 high, 4 wide (8 panels a row), zoom 1: a label every panel row of 32 pixels.
        {"panel rows, h 2, w 4, zoom 1", [] { return pnl_row_labels(panels(2, 1, 0), 0, 1, 512); },
         {0, 0, 32, 8, 16}},
        {"panel rows, h 1, w 4, zoom 1: every other row", [] { return pnl_row_labels(panels(2, 0, 0), 0, 1, 512); },
         {0, 0, 32, 16, 16}},
        {"panel rows, h 4, w 2, from row 6", [] { return pnl_row_labels(panels(1, 2, 0), 6, 0, 512); },
         {64, 32, 128, 16, 4}},
        {"panel rows, 16 x 16 characters, h 1, w 1, zoom 1",
         [] { return pnl_row_labels(panels(0, 0, 1), 3, 1, 512); }, {0, 96, 32, 32, 16}},
        {"character columns, zoom 0: every other column over the bank's width",
         [] { return chr_column_labels(0, 0, 256); }, {0, 0, 16, 2, 8}},
        {"character columns, zoom 1, from column 3", [] { return chr_column_labels(0x123, 1, 192); },
         {0, 3, 16, 1, 12}},
        {"character columns, zoom 2", [] { return chr_column_labels(0, 2, 512); }, {0, 0, 32, 1, 16}},
        {"character rows, zoom 0, from row 0x12", [] { return chr_row_labels(0x123, 0, 512); },
         {0, 0x120, 16, 32, 32}},
        {"character rows, zoom 2", [] { return chr_row_labels(0x40, 2, 256); }, {0, 0x40, 32, 16, 8}},
        {"map columns, zoom 1: every other column up to 63", [] { return map_ruler_labels(10, 1, 0, 1024); },
         {0, 10, 32, 2, 27}},
        {"map rows, 16 x 16 characters, zoom 0", [] { return map_ruler_labels(4, 0, 1, 512); }, {0, 4, 64, 1, 8}},
    };
    for (const Case& c : cases) {
        const std::vector<RulerLabel> got = c.labels(), want = run(c.want);
        ASSERT_EQ(got.size(), want.size()) << c.what;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].at, want[i].at) << c.what << ", label " << i;
            EXPECT_EQ(got[i].value, want[i].value) << c.what << ", label " << i;
        }
    }
}

TEST(MapRulers, SheetNameIsTheSlotsFileNameWithItsExtension)
{
    struct Name {
        const char* path;
        uint16_t flags;
        const char* want;
    };
    const Name names[] = {
        {"/home/art/maps/BG01", 0, "NAME=BG01.PNL"},
        {"/home/art/maps/BG01", 1, "NAME=BG01.pnl"},
        {"town", 0, "NAME=town.PNL"},
        {"", 0, "NAME=.PNL"},
    };
    for (const Name& n : names) {
        std::snprintf(fname_tbl[5 * 4 + 2], kSlotPath, "%s", n.path);
        file_para[5 * 4 + 2] = n.flags;
        EXPECT_EQ(pnl_sheet_name(2), n.want) << n.path;
    }
    fname_tbl[5 * 4 + 2][0] = '\0';
    file_para[5 * 4 + 2] = 0;
}

}  // namespace
