jx_gtest(classic_folderview_tests SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/search_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/preview_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/cliplines_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/textfiles_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/clipcommands_test.cpp
  LIBS classic_folderview)
