# Map editor: the edit-area render in full and after a sheet edit, and a panel view.
if(TARGET kiv_map_model)
  add_executable(map_bench ${CMAKE_CURRENT_SOURCE_DIR}/map_bench.cpp)
  target_link_libraries(map_bench PRIVATE kiv_map_model kiv_shell benchmark::benchmark kiv_warnings)
endif()
