# Colour-reduction core: median cut to 15 and 255 colours and the palette groups, the
# latter beside the plain cube scan that the fast box statistics replace.
if(TARGET kiv_quant)
  add_executable(quant_bench ${CMAKE_CURRENT_SOURCE_DIR}/quant_bench.cpp
                 ${PROJECT_SOURCE_DIR}/converters/quant/tests/reference_quant.cpp)
  target_link_libraries(quant_bench PRIVATE kiv_quant benchmark::benchmark kiv_warnings)
endif()
