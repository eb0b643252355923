# The map editor mode's windows above the X layer, on the window set it shares with the
# screen editor.
add_library(kiv_map STATIC
  map_views.cpp
  map_tools_view.cpp
  map_windows.cpp
  map_main.cpp
)
target_include_directories(kiv_map PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(kiv_map PUBLIC kiv_map_model kiv_scr kiv_cge kiv_shell kiv_xlayer PRIVATE kiv_warnings)
# The modes' libraries: the editor's mode loop calls map_main.
target_link_libraries(kiv_modes INTERFACE kiv_map)

# --- The mode on a private Xvfb, run by a small host program of the tests -------------------
add_executable(map_host tests/map_host.cpp)
target_link_libraries(map_host PRIVATE kiv_shell kiv_xlayer kiv_files kiv_obj2 kiv_target kiv_modes
  kiv_warnings)
kiv_add_test(map_gui_test SOURCES tests/map_gui_test.cpp LIBS kiv_testing
  LABELS gui TIMEOUT 120)
add_dependencies(map_gui_test map_host)
