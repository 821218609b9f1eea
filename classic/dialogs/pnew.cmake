# The password dialog PNEW.
jx_library(classic_pnew SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/pnew.cpp
  LIBS classic_document jx_platform Qt6::Widgets)
