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
