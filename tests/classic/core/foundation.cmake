# Scramblers, language texts and start-up logic of the classic core.
jx_gtest(classic_core_scramble_tests SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/scramble_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/record_codec_test.cpp
  LIBS classic_core)
jx_gtest(classic_core_lang_tests SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/lang_test.cpp
  LIBS classic_core)
jx_gtest(classic_core_startup_tests SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/startup_test.cpp
  LIBS classic_core)
