# The destination dialog CPP of "copy to folder".
jx_library(classic_cppdialog SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/cpp_dialog.cpp
  LIBS classic_folderimages classic_document classic_core jx_platform Qt6::Widgets)
