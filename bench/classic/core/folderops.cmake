jx_bench(classic_operations_bench SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/folderops_bench.cpp
  LIBS classic_operations)
