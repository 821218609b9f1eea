# The reminder editor DNEW, opened through the main window's Add and Edit in the scheduler.
jx_qtest(dnew_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/dnew_test.cpp
  LIBS jx_mainwindow_start jx_mainwindow_reminders classic_dnew)
