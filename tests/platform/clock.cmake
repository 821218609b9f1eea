jx_gtest(clock_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/clock_test.cpp LIBS jx_services)
