# The reminder editor DNEW.
jx_library(classic_dnew SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/dnew.cpp
  LIBS classic_scheduleritem classic_document classic_core jx_platform Qt6::Widgets)
