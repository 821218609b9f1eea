# The option sets and their store, without Qt.
jx_library(jx_optionstore SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/optionstore.cpp
  LIBS classic_document)
