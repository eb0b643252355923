# The character editor's remaining drawing tools: the pixel algorithms as plain code and their
# canvas handlers.
target_sources(kiv_cge PRIVATE
  tool_dots.cpp
  move_tool.cpp
  paint_tool.cpp
  line_tools.cpp
  block_tools.cpp
  bit_tool.cpp
  size_tool.cpp
  attribute_tool.cpp
)
kiv_add_test(cge_drawing_model_test
  SOURCES tests/move_tool_test.cpp tests/drawing_tools_test.cpp
  LIBS kiv_cge)
# Their canvas handlers.
target_sources(kiv_cge PRIVATE
  tool_view.cpp
  block_tools_view.cpp
  move_tool_view.cpp
)
# The tools in the running mode on a private Xvfb, through the tests' host program.
kiv_add_test(cge_drawing_gui_test SOURCES tests/drawing_tools_gui_test.cpp LIBS kiv_cge kiv_testing
  LABELS gui TIMEOUT 120)
add_dependencies(cge_drawing_gui_test cge_host)
