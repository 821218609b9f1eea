# Scheduler items: the reminder editor's texts and checks.
jx_gtest(scheduleritem_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/scheduleritem_test.cpp
  LIBS classic_scheduleritem)
