# The notebook file of the earlier classic builds. Toolkit-free: links no Qt.
jx_library(classic_earlier SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/earlier_format.cpp
  LIBS classic_document classic_core)
