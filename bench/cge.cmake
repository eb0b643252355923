# Character editor: the full canvas render (dot zoom of the whole view and its XPutImage) beside
# a memcpy of the same number of bytes.
if(TARGET kiv_cge)
  add_executable(cge_bench ${CMAKE_CURRENT_SOURCE_DIR}/cge_bench.cpp)
  target_link_libraries(cge_bench PRIVATE kiv_shell kiv_xlayer kiv_files kiv_obj2 kiv_target
    kiv_cge benchmark::benchmark kiv_warnings)
endif()
