jx_qtest(info_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/info_test.cpp LIBS jx_settings)
