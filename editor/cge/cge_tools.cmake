# The character editor's remaining drawing tools: the pixel algorithms as plain code and their
# canvas handlers.
target_sources(kiv_cge PRIVATE
  tool_dots.cpp
  move_tool.cpp
)
kiv_add_test(cge_drawing_model_test
  SOURCES tests/move_tool_test.cpp
  LIBS kiv_cge)
