# Target link: an 8-bit bank converted and framed into a FIFO beside a plain write.
if(TARGET kiv_target)
  add_executable(target_bench ${CMAKE_CURRENT_SOURCE_DIR}/target_bench.cpp)
  target_link_libraries(target_bench PRIVATE kiv_target benchmark::benchmark kiv_warnings)
endif()
