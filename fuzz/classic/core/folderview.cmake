# The export-file reader of the import.
jx_fuzz(fuzz_export_file SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/fuzz_export_file.cpp
  LIBS classic_folderview)
