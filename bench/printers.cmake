# Printer programs: a full 1024-character large sheet printed beside ImageMagick converting it.
if(TARGET kiv_print_core)
  add_executable(printers_bench ${CMAKE_CURRENT_SOURCE_DIR}/printers_bench.cpp)
  target_link_libraries(printers_bench PRIVATE kiv_print_core kiv_testing benchmark::benchmark
                        kiv_warnings)
endif()
