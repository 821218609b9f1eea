# The earlier builds' notebook reader, seeded with saved notebooks.
jx_fuzz(fuzz_earlier_file SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/fuzz_earlier_file.cpp
  LIBS classic_earlier)
