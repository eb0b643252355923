# The character editor's colour windows: colour making, palette and colour changes, gradation
# and tone as plain code, and their windows.
target_sources(kiv_cge PRIVATE
  colour_making.cpp
  palette_changes.cpp
  gradation.cpp
  tone.cpp
)
kiv_add_test(cge_colour_model_test
  SOURCES tests/colour_making_test.cpp tests/gradation_test.cpp tests/tone_test.cpp
  LIBS kiv_cge)
# Their windows: the colour grid and mixing area, the mode buttons, bank bars and small colour
# window, the gradation and the tone windows.
target_sources(kiv_cge PRIVATE
  colour_making_view.cpp
  colour_menu_view.cpp
  gradation_view.cpp
  tone_view.cpp
)
# The colour windows in the running mode on a private Xvfb, through the tests' host program.
kiv_add_test(cge_colour_gui_test SOURCES tests/colour_gui_test.cpp LIBS kiv_cge kiv_testing
  LABELS gui TIMEOUT 120)
add_dependencies(cge_colour_gui_test cge_host)
