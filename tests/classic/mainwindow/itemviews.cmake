find_package(ZLIB REQUIRED)
jx_qtest(classic_itemviews_tests SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/itemviews_test.cpp
  LIBS jx_itemviews ZLIB::ZLIB)
set_target_properties(classic_itemviews_tests PROPERTIES AUTOMOC ON)
jx_qtest(classic_mainitemviews_tests SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/mainitemviews_test.cpp
  LIBS jx_itemviews_main)
set_target_properties(classic_mainitemviews_tests PROPERTIES AUTOMOC ON)
