# Sound object: one minute of a busy script, all ten generators sounding, as a real-time factor.
if(TARGET chipsound)
  add_executable(chipsound_bench ${CMAKE_CURRENT_SOURCE_DIR}/chipsound_bench.cpp)
  target_link_libraries(chipsound_bench PRIVATE chipsound chipsound_gamedata benchmark::benchmark kiv_warnings)
endif()
