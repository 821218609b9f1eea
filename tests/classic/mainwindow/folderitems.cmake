jx_qtest(classic_folderitems_tests SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/folderitems_test.cpp
  LIBS jx_mainwindow)
