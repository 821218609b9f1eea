jx_bench(classic_folderview_bench SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/search_bench.cpp
  LIBS classic_folderview)
