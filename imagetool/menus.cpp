// The image tool's menu tables.
#include "imagetool/menus.hpp"

#include <cstdio>

#include "imagetool/exchange.hpp"
#include "imagetool/filters.hpp"
#include "imagetool/imgtool_state.hpp"

namespace {

// Describes the menus as lists of labels, commands and arguments. menu_bar_items gives each bar
// item a slot number, and pull_down_items builds the list for that slot, so the two must agree on
// the numbers. Each command takes a single int, so the small run_ functions adapt filters that
// take no argument or two. Labels are written in UTF-8 and converted to EUC-JP as the lists are
// built.
const char* const kDigit[4] = {"０", "１", "２", "３"};

void run_filter_source(int) { filter_source(); }
void run_filter_restore(int) { filter_restore(); }
void run_gray_A(int) { filter_gray_A(); }
void run_gray_B(int) { filter_gray_B(); }
void run_gray_C(int) { filter_gray_C(); }
void run_vanta(int) { filter_vanta(); }
// Method m and level packed as m * 16 + level (colour mode) or m * 16 + p (palette mode).
void run_color_m(int packed) { filter_color_m(packed / 16, packed % 16); }
// The low four bits hold p, which must stay below 16: method 6 with p 8 is packed as 104 and comes
// apart as 6 and 8.
void run_palette_m(int packed) { filter_palette_m(packed / 16, packed % 16); }
void run_color_h(int lvl) { filter_color_h(lvl); }

std::string e(const std::string& utf8) { return to_eucjp(utf8.c_str()); }

// The argument runs on through both groups while the digit restarts: with OBJ banks, n = 5 is
// labelled OBJ bank 1 but passes 5 to the command.
std::vector<MenuItem> bank_items(void (*command)(int), bool with_obj) {
    std::vector<MenuItem> items;
    for (int n = 0; n < (with_obj ? 8 : 4); ++n) {
        const std::string kind = !with_obj ? "" : n < 4 ? "ＢＧ " : "ＯＢＪ ";
        items.push_back({e(kind + "ＢＡＮＫ " + kDigit[n % 4]), command, n});
    }
    return items;
}

}  // namespace

std::vector<MenuBarItem> menu_bar_items() {
    // The slots do not follow bar order; the number, not the position, selects the pull-down.
    return {{e(" ＦＩＬＥ "), 0},  {e("  ＫＩＶ  "), 5}, {e(" ＣＨＡＲ "), 2}, {e("ＣＯＬＯＲ"), 3},
            {e("   処理   "), 4}, {e("パレット１"), 6}, {e("パレット２"), 7}};
}

std::vector<MenuItem> pull_down_items(int slot) {
    std::vector<MenuItem> items;
    switch (slot) {
    case 5: return bank_items(read_cgx, false);
    case 2: return bank_items(write_cgx, true);
    case 3: return bank_items(write_col, true);
    case 4: {
        items.push_back({e("ＳＯＵＲＣＥ"), run_filter_source, 0});
        items.push_back({e("一回前にもどす"), run_filter_restore, 0});
        // The label shows a colour count, the argument the level: method 2 at level 5 reads 2-64
        // and passes 37.
        for (int m = 1; m <= 6; ++m)
            for (int lvl = 3; lvl <= 7; ++lvl)
                items.push_back({e("TRV変換" + std::to_string(m) + "-" + std::to_string(1 << (lvl + 1))),
                                 run_color_m, m * 16 + lvl});
        for (int lvl = 3; lvl <= 7; ++lvl)
            items.push_back({e("固定色変換" + std::to_string(1 << (lvl + 1))), run_color_h, lvl});
        items.push_back({e("白黒階調化Ａ"), run_gray_A, 0});
        items.push_back({e("白黒階調化Ｂ"), run_gray_B, 0});
        items.push_back({e("白黒階調化Ｃ"), run_gray_C, 0});
        items.push_back({e("ＶＡＮＴＡ変換"), run_vanta, 0});
        return items;
    }
    case 6:
    case 7:
        // Slot 6 takes methods 1-3 and slot 7 methods 4-6, with 24 items each.
        for (int m = slot == 6 ? 1 : 4; m <= (slot == 6 ? 3 : 6); ++m)
            for (int p = 1; p <= 8; ++p)
                items.push_back({e("TRV変換" + std::to_string(m) + "-" + std::to_string(p)), run_palette_m, m * 16 + p});
        return items;
    // Any other slot, 0 included, gets an empty list.
    default: return items;
    }
}
