jx_qtest(classic_settings_tests SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/settings_test.cpp
  LIBS jx_settings)
