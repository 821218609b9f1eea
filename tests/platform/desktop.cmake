jx_gtest(autostart_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/autostart_test.cpp LIBS jx_desktop)
jx_gtest(inikeystore_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/inikeystore_test.cpp
  LIBS jx_platform)
jx_qtest(qtplatform_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/qtplatform_test.cpp
  LIBS jx_platform)
