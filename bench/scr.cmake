# Screen editor: the edit-area render at each cell size and zoom, the character window's image
# at each zoom, beside a memcpy of the edit area's bytes.
if(TARGET kiv_scr)
  add_executable(scr_bench ${CMAKE_CURRENT_SOURCE_DIR}/scr_bench.cpp)
  target_link_libraries(scr_bench PRIVATE kiv_shell kiv_xlayer kiv_files kiv_obj2 kiv_target
    kiv_scr benchmark::benchmark kiv_warnings)
endif()
