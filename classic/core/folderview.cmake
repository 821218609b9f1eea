# Search, preview texts, clip lines and text files of the main window's folder views.
# Toolkit-free: links no Qt.
jx_library(classic_folderview SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/search.cpp
    ${CMAKE_CURRENT_LIST_DIR}/preview.cpp
    ${CMAKE_CURRENT_LIST_DIR}/cliplines.cpp
    ${CMAKE_CURRENT_LIST_DIR}/textfiles.cpp
    ${CMAKE_CURRENT_LIST_DIR}/clipcommands.cpp
  LIBS classic_document classic_core)
