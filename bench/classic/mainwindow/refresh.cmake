jx_bench(bench_mainwindow_refresh SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/refresh_bench.cpp
  LIBS jx_mainwindow)

# Not a benchmark: writes docs/jotterix.png from the real window.
add_executable(mainwindow_screenshot ${CMAKE_CURRENT_LIST_DIR}/screenshot.cpp)
target_link_libraries(mainwindow_screenshot PRIVATE jx_mainwindow_start)
jx_warnings(mainwindow_screenshot)
