// The character editor's per-visit state: what every entry into the mode resets, and the
// limits applied to the settings that come back from the state backups before any of them is
// used as an index.
#pragma once

// Keeps the bank number, zoom, tool, palette-table positions, dot mask and every bank record's
// bit mode, colour bank, half, quarter and view origin inside their ranges.
void cge_clamp_restored_state();
// The resets of a visit: undo and transmission state, transparency, the switches, the tool's
// sub-state, the palette page label, the current dot mask; then the clamps above.
void cge_visit_reset();
