# Which reminder comes next. Toolkit-free: links no Qt.
jx_library(classic_reminders SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/reminders.cpp
  LIBS classic_scheduleritem classic_document classic_core base)
