# Search, preview, printing, file dialogs, clip list, export and import of the main window.
jx_library(jx_itemviews SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/previewdoc.cpp
    ${CMAKE_CURRENT_LIST_DIR}/printjobs.cpp
    ${CMAKE_CURRENT_LIST_DIR}/filedialogs.cpp
    ${CMAKE_CURRENT_LIST_DIR}/itemviews.cpp
  LIBS classic_folderview second_calc jx_mainwindow_logic jx_platform Qt6::Widgets Qt6::PrintSupport)
