# The interactive converter's hot paths: reading a large RGB TIFF into a bank and the OBJ
# conversion's sprite placement over a busy 128 x 128 picture.
if(TARGET kiv_trvcore)
  add_executable(trv_bench ${CMAKE_CURRENT_SOURCE_DIR}/trv_bench.cpp)
  target_link_libraries(trv_bench PRIVATE kiv_trvcore benchmark::benchmark kiv_warnings)
endif()
