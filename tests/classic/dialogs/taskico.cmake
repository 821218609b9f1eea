jx_qtest(taskico_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/taskico_test.cpp LIBS classic_startup)
