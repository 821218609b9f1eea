jx_bench(bench_mainwindow_refresh QT SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/refresh_bench.cpp
  LIBS jx_mainwindow)

# Saving from the window, beside the core save, load and encode in one run.
jx_bench(bench_mainwindow_save QT SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/save_bench.cpp
    ${PROJECT_SOURCE_DIR}/bench/classic/core/document_bench.cpp
  LIBS jx_mainwindow_start Qt6::Test)

# Not a benchmark: writes docs/jotterix.png from the real window.
add_executable(mainwindow_screenshot ${CMAKE_CURRENT_LIST_DIR}/screenshot.cpp)
target_link_libraries(mainwindow_screenshot PRIVATE jx_mainwindow_start jx_test_support)
jx_warnings(mainwindow_screenshot)
