# The item editor SNEW.
jx_library(classic_itemeditor SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/snew.cpp
  LIBS classic_operations second_calc jx_platform Qt6::Widgets)
