# Editor files: the whole state saved to and loaded from the four backups beside a plain copy.
if(TARGET kiv_files)
  add_executable(files_bench ${CMAKE_CURRENT_SOURCE_DIR}/files_bench.cpp)
  target_link_libraries(files_bench PRIVATE kiv_files benchmark::benchmark kiv_warnings)
endif()
