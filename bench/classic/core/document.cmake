jx_bench(classic_document_bench SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/document_bench.cpp
  LIBS classic_document)
