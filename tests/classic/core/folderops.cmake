jx_gtest(classic_operations_tests SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/folderops_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/itemops_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dragdrop_test.cpp
  LIBS classic_operations)

jx_gtest(classic_foldericons_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/foldericons_test.cpp
  LIBS classic_foldericons)
