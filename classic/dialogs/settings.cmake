# The options window SETTINGS (the option store) and the splash and about window INFO.
jx_library(jx_settings SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/settings.cpp
    ${CMAKE_CURRENT_LIST_DIR}/info.cpp
    ${CMAKE_CURRENT_LIST_DIR}/filetype.cpp
  LIBS classic_document jx_platform Qt6::Widgets)
