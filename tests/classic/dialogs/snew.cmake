jx_qtest(snew_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/snew_test.cpp LIBS classic_itemeditor)
