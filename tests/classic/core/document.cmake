jx_gtest(classic_document_tests SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/document_model_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/document_format_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/document_session_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/option_store_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/password_setup_test.cpp
  LIBS classic_document)

# Kills child processes in the middle of saving: apart, so it can run on its own.
jx_gtest(classic_document_crash_tests SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/document_crash_test.cpp
  LIBS classic_document)
