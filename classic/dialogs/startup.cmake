# The start-up and login window, and the tray window it loads.
jx_library(classic_startup SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/startup.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pdwd.cpp
    ${CMAKE_CURRENT_LIST_DIR}/taskico.cpp
  LIBS classic_core classic_reminders jx_platform Qt6::Widgets)
