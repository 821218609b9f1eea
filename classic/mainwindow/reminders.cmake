# MAIN's reminder planning over the toolkit-free scheduler.
jx_library(jx_mainwindow_reminders SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/mainreminders.cpp
  LIBS jx_mainwindow classic_reminders)

# The start-up's hand-over plugs the planning into every MAIN it creates.
if(TARGET jx_mainwindow_start)
  target_link_libraries(jx_mainwindow_start PUBLIC jx_mainwindow_reminders)
endif()
