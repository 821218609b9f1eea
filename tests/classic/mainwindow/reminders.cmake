jx_qtest(classic_mainwindow_reminders_tests SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/reminders_test.cpp
  LIBS jx_mainwindow_reminders)

jx_qtest(classic_mainwindow_reminders_start_tests SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/reminders_start_test.cpp
  LIBS jx_mainwindow_start)
