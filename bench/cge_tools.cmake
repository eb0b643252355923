# Character editor tools: the paint fill of the visible area and the rotation of square blocks.
if(TARGET kiv_cge)
  add_executable(cge_tools_bench ${CMAKE_CURRENT_SOURCE_DIR}/cge_tools_bench.cpp)
  target_link_libraries(cge_tools_bench PRIVATE kiv_shell kiv_xlayer kiv_files kiv_obj2 kiv_target
    kiv_cge benchmark::benchmark kiv_warnings)
endif()
