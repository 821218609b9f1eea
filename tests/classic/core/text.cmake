jx_gtest(classic_core_text_tests SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/text_test.cpp
  LIBS classic_core)
