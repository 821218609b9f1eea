# The lock on an open document.
jx_gtest(classic_core_file_tests SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/document_lock_test.cpp
  LIBS classic_core)
