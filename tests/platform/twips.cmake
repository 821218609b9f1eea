jx_gtest(twips_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/twips_test.cpp LIBS jx_platform)
