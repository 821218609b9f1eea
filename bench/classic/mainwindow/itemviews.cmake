jx_bench(classic_itemsearch_bench SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/itemsearch_bench.cpp
  LIBS jx_itemviews_logic)
