# Toolkit-free: links no Qt.
jx_library(classic_core SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/text.cpp
    ${CMAKE_CURRENT_LIST_DIR}/scramble.cpp
  LIBS jx_profile jx_services)
