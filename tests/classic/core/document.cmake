jx_gtest(classic_document_tests SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/document_model_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/record_codec_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/document_format_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/document_session_test.cpp
  LIBS classic_document)
