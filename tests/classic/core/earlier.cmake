# The earlier builds' notebook file.
jx_gtest(classic_earlier_tests SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/earlier_format_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/earlier_startup_test.cpp
  LIBS classic_earlier)
