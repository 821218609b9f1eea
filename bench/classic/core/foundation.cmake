jx_bench(classic_scramble_bench SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/scramble_bench.cpp
  LIBS classic_core)
