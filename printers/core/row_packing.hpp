// Packing of columns into lines of a page width: in order, a column joins the line while the
// running width stays within the page; one wider than the page stands alone on its line.
#pragma once

#include <vector>

// The number of columns of each line, for columns `widths` (each with its gap).
inline std::vector<int> pack_rows(const std::vector<int>& widths, int limit) {
    std::vector<int> rows;
    int s = 0, count = 0;
    for (int w : widths) {
        if (count > 0 && s + w > limit) {
            rows.push_back(count);
            s = 0;
            count = 0;
        }
        s += w;
        ++count;
    }
    if (count > 0) rows.push_back(count);
    return rows;
}
