# Search, preview, printing, file dialogs, clip list, export and import of the main window.
# The result rows of the search are toolkit-free; the rest works on the rich-text boxes.
jx_library(jx_itemviews_logic SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/searchlisting.cpp
  LIBS classic_folderview jx_mainwindow_logic)
jx_library(jx_itemviews SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/previewdoc.cpp
    ${CMAKE_CURRENT_LIST_DIR}/printjobs.cpp
    ${CMAKE_CURRENT_LIST_DIR}/filedialogs.cpp
    ${CMAKE_CURRENT_LIST_DIR}/itemviews.cpp
  LIBS jx_itemviews_logic second_calc jx_platform Qt6::Widgets Qt6::PrintSupport)
# The same plugged into MAIN.
jx_library(jx_itemviews_main SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/mainitemviews.cpp
  LIBS jx_itemviews jx_mainwindow classic_operations)
