# The notebook reader, seeded with saved notebooks.
jx_fuzz(fuzz_document_file SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/fuzz_document_file.cpp
  LIBS classic_document)
