# Toolkit-free half of the main window: layout and splitter arithmetic, folder listing,
# command states. Links no Qt.
jx_library(jx_mainwindow_logic SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/layout.cpp
    ${CMAKE_CURRENT_LIST_DIR}/folderview.cpp
  LIBS classic_scheduleritem classic_core base)
