# Build tools: the ROM CRC over a 64 MB image and packswap's conversion throughput.
if(TARGET kiv_buildtools)
  add_executable(buildtools_bench ${CMAKE_CURRENT_SOURCE_DIR}/buildtools_bench.cpp)
  target_link_libraries(buildtools_bench PRIVATE kiv_buildtools benchmark::benchmark kiv_warnings)
endif()
