jx_gtest(classic_optionstore_tests SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/optionstore_test.cpp
  LIBS jx_optionstore)
