jx_qtest(classic_mainwindow_tests SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/mainwindow_test.cpp
  LIBS jx_mainwindow)

jx_qtest(classic_mainwindow_start_tests SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/mainwindowstart_test.cpp
  LIBS jx_mainwindow_start)

jx_qtest(classic_foldericons_window_tests SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/foldericons_test.cpp
  LIBS jx_mainwindow_start)

jx_qtest(classic_mainlooks_tests SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/mainlooks_test.cpp
  LIBS jx_mainwindow)

jx_qtest(classic_dialog_above_tests SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/dialogabove_test.cpp
  LIBS jx_mainwindow_start)
