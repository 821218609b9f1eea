jx_gtest(classic_reminders_tests SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/reminders_test.cpp
  LIBS classic_reminders)
