# Readers of outside input in the start-up and the language texts.
jx_fuzz(fuzz_document_head SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/fuzz_document_head.cpp
  LIBS classic_core)
jx_fuzz(fuzz_lang_file SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/fuzz_lang_file.cpp
  LIBS classic_core)
