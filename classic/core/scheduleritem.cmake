# Scheduler items: building, checking and splitting reminders. Toolkit-free: links no Qt.
jx_library(classic_scheduleritem SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/scheduleritem.cpp
  LIBS classic_document classic_core)
