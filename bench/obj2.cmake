# Second object editor: the object view picture (big view, 64 parts) in both display modes and
# all zooms, beside a memset of the same buffer.
if(TARGET kiv_obj2)
  add_executable(obj2_bench ${CMAKE_CURRENT_SOURCE_DIR}/obj2_bench.cpp)
  target_link_libraries(obj2_bench PRIVATE kiv_obj2 kiv_shell benchmark::benchmark kiv_warnings)
endif()
