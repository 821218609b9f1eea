jx_qtest(classic_mainwindow_reminders_tests SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/reminders_test.cpp
  LIBS jx_mainwindow_reminders)
