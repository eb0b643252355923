# Object editor: the full redraw of a panel showing an object of 128 parts, beside a memset of
# the display's bytes.
if(TARGET kiv_obj)
  add_executable(obj_bench ${CMAKE_CURRENT_SOURCE_DIR}/obj_bench.cpp)
  target_link_libraries(obj_bench PRIVATE kiv_shell kiv_xlayer kiv_files kiv_obj2 kiv_target
    kiv_cge kiv_obj benchmark::benchmark kiv_warnings)
endif()
