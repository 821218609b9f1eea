# Toolkit-free: links no Qt.
jx_library(classic_core SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/scramble.cpp
    ${CMAKE_CURRENT_LIST_DIR}/record_codec.cpp
    ${CMAKE_CURRENT_LIST_DIR}/document_file.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lang.cpp
    ${CMAKE_CURRENT_LIST_DIR}/message.cpp
    ${CMAKE_CURRENT_LIST_DIR}/globaltexts.cpp
    ${CMAKE_CURRENT_LIST_DIR}/commandline.cpp
    ${CMAKE_CURRENT_LIST_DIR}/startup.cpp
  LIBS base jx_profile)
