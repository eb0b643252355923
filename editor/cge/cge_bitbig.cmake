# The bit-big editor, the character search, the Sub CG window, the dot masks with the mask
# editor and the brush-size menu, and the spray, bit-big, solid-fill and search tools.

# The model: no X header; the tests drive it without a display.
target_sources(kiv_cge PRIVATE
  bitbig_table.cpp
  char_search.cpp
  spray.cpp
  dot_mask_editor.cpp
  sub_cg.cpp
)
kiv_add_test(cge_bitbig_model_test
  SOURCES tests/bitbig_table_test.cpp tests/char_search_test.cpp tests/spray_test.cpp
          tests/dot_mask_test.cpp tests/sub_cg_test.cpp
  LIBS kiv_cge)
# Their windows and the canvas tools.
target_sources(kiv_cge PRIVATE
  bitbig_window.cpp
  char_search_window.cpp
  dot_mask_window.cpp
  sub_cg_window.cpp
  spray_tools.cpp
)
# In the running mode on a private Xvfb, through the tests' host program.
kiv_add_test(cge_bitbig_gui_test SOURCES tests/bitbig_gui_test.cpp LIBS kiv_cge kiv_testing
  LABELS gui TIMEOUT 120)
add_dependencies(cge_bitbig_gui_test cge_host)
