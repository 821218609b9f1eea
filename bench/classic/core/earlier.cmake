jx_bench(classic_earlier_bench SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/earlier_bench.cpp
  LIBS classic_earlier)
