// The image tool's menu contents as data: the menu bar, each pull-down's labels and the
// command each item runs (with its argument), so the windows only lay them out.
#pragma once

#include <string>
#include <vector>

struct MenuItem {
    std::string label;     // EUC-JP
    void (*command)(int);  // run with `arg` on release
    int arg;
};

struct MenuBarItem {
    std::string label;  // EUC-JP
    int slot;           // pull-down slot the item shows
};

// The seven menu-bar items in bar order.
std::vector<MenuBarItem> menu_bar_items();
// The items of pull-down slot 2-7 (slot 0, FILE, shows the file selectors; slot 1 is empty).
std::vector<MenuItem> pull_down_items(int slot);
