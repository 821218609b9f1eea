#The folder - icon dialog MNEW.
jx_library(classic_mnew SOURCES ${CMAKE_CURRENT_LIST_DIR} /
           mnew.cpp LIBS classic_folderimages classic_foldericons classic_document classic_core jx_platform Qt6::Widgets)
