// The colour windows' window side: the presses of the colour grid, the mixing area, the
// current-colour swatches and the palette column; the swatch pixmaps, the gauges and the redraw
// requests after bank changes; the mode buttons, bank bars and the small colour window; the
// gradation and tone windows.
#pragma once

#include "editor/cge/colour_making.hpp"
#include "editor/cge/cge_window_state.hpp"

// The press dispatch of the colour parts: the swatches 46-48, the palette-number window 50 and
// the parts of col_wind. 1 when the event's window was one of them.
int cge_colour_press_dispatch(Window w);

// Swatch pixmaps, palette-table grid lines, a gauge's bars.
void col_pix_write(Pixmap* pix);
void triangle_pix_write();
void color_gauge(Window w, int value);
// The mixing colour into colormap cell mixc; and that with the redraw of its controls.
void mixcolor_set();
void ColorElementDisplay();
// Clears the left half of a window with exposures.
void col_hno_dispchange(Window w);
// Stores the current bank's visible colours into the colormap.
void colours_to_cmap();
// The windows that show the palette-table entry, after it changed (`small`: from the small
// colour window, whose row strip is repainted as well).
void pallette_entry_redraw(bool small, int only_swatch = -1);

// The colour grid's press and the cell-rectangle selection (1 selected, -1 cancelled).
void color_make(ColorWindows* colour, Window* windows, XEvent event);
int color_area_select(CellArea* out);

// The first mode button's icon for a mode 0-3, and the tone button's icon.
void ColorMenu01BackgroundSet(Window w, int mode);
void ColorMenu02BackgroundSet(Window w);

// Mode buttons, bank bars, ZOOM buttons, title arrows and the small window (colour_menu_view).
void _NewColMenu01Press(long);
void _NewColMenuPress(long value_address);
void _ColorWindowBank1Press(long);
void _ColorWindowBank2Press(long);
void _ColorWindowBank3Press(long);
void _ColorZoomPress(long zoom);
void _ColorLeftMove(long record);
void _ColorRightMove(long record);
void _Color2LeftMove(long record);
void _Color2RightMove(long record);
void _SmallColorGet(long);
void _ColorSmallWindowHnumPress(long);
void ColorWindowPositionSave();

extern XButton GradationStage;    // the gradation window, in the large colour window
extern XButton ColorToneStage;    // the tone window at the same place, shown in tone mode
extern Colormap gradation_c_map;  // the gradation window's colormap while the mode runs

// The gradation window (gradation_view): built with the colour window, its colormap freed when
// the mode is left.
int GradetionWindowOpen();
void gradation_close();

// The tone window (tone_view).
int ColorToneWindowOpen();
void tone_close();
void color_tone(XEvent event);
void AreaRamClear();
