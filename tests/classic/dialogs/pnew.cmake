jx_qtest(pnew_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/pnew_test.cpp LIBS classic_pnew)
