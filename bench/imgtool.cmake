# The image tool's redraw after every command: the colour analysis and the 512x512 display
# buffer with its colour cells, for a picture of many colours and one of few.
if(TARGET kiv_imgtool)
  add_executable(imgtool_bench ${CMAKE_CURRENT_SOURCE_DIR}/imgtool_bench.cpp)
  target_link_libraries(imgtool_bench PRIVATE kiv_imgtool benchmark::benchmark kiv_warnings)
endif()
