# The OBJ2 mode's windows above the X layer: frame and loop, layout, field writers, controls and
# the tools' window parts. The model stays in kiv_obj2, free of X.
add_library(kiv_obj2_mode STATIC
  obj2_main.cpp
  obj2_layout.cpp
  obj2_fields.cpp
  obj2_controls.cpp
  obj2_tools.cpp
)
target_include_directories(kiv_obj2_mode PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(kiv_obj2_mode PUBLIC kiv_obj2 kiv_shell kiv_xlayer kiv_target
  PRIVATE kiv_warnings)
target_link_libraries(kiv_modes INTERFACE kiv_obj2_mode)

# The mode in a running editor on a private Xvfb, through a small host program of the tests.
add_executable(obj2_host tests/obj2_host.cpp)
target_link_libraries(obj2_host PRIVATE kiv_shell kiv_xlayer kiv_files kiv_obj2 kiv_target kiv_modes
  kiv_warnings)
kiv_add_test(obj2_gui_test SOURCES tests/obj2_gui_test.cpp
  LIBS kiv_obj2 kiv_target_boardsim kiv_testing LABELS gui TIMEOUT 180)
add_dependencies(obj2_gui_test obj2_host)
