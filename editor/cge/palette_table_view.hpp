// The palette table's windows: the entries drawn into the table pixmap, the current colours
// taken from the selected entry, and the press handlers of the table's windows.
#pragma once

#include "editor/cge/cge_window_state.hpp"

// Draws entry e (0-31) into the table pixmap; the caller repaints the windows.
void pallette_table_write(int e);
// Rebuilds the page label and repaints the page field.
void pallette_page();
// The selected entry's values become the current colours; their swatches are repainted.
void pallette_table_reset();
// The column under the current press is selected.
void pallette_table_change(Window* windows);
// Previous and next page.
void pallette_table_change2(Window* windows);
void pallette_table_change3(Window* windows);

// Event-list handlers of the table's windows.
void _PalletteTablePress(long);
void _PalletteTablePagePress(long);
void _PalletteTableAttrPress(long);
void _PalletteTableAttrRelease(long);
void _PalletteTableAllAttrSWPress(long sw_address);
