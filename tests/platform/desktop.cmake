jx_gtest(desktop_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/desktop_test.cpp LIBS jx_desktop)
jx_gtest(inikeystore_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/inikeystore_test.cpp
  LIBS jx_platform)
jx_qtest(qtplatform_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/qtplatform_test.cpp
  LIBS jx_platform)
