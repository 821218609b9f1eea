# The notebook: model, file format, saving and loading. Toolkit-free: links no Qt.
jx_library(classic_document SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/document_model.cpp
    ${CMAKE_CURRENT_LIST_DIR}/document_format.cpp
    ${CMAKE_CURRENT_LIST_DIR}/document_session.cpp
    ${CMAKE_CURRENT_LIST_DIR}/password_setup.cpp
  LIBS classic_core base)
