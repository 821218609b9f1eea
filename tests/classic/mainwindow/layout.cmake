jx_gtest(classic_mainwindow_logic_tests SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/layout_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/folderview_test.cpp
  LIBS jx_mainwindow_logic)
