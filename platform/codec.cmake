jx_library(jx_platform SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/codec.cpp
  LIBS base Qt6::Widgets Qt6::PrintSupport Qt6::Multimedia)

