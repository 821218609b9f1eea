# The main window MAIN (Qt).
jx_library(jx_mainwindow SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/mainwindow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/mainwindow_folder.cpp
    ${CMAKE_CURRENT_LIST_DIR}/mainwindow_load.cpp
    ${CMAKE_CURRENT_LIST_DIR}/itemlistmodel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/itemlistdelegate.cpp
    ${CMAKE_CURRENT_LIST_DIR}/foldertreemodel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/splitterbar.cpp
  LIBS jx_mainwindow_logic jx_settings classic_pnew classic_document classic_folderimages jx_platform second_calc
    Qt6::Widgets)

# The start-up's hand-over to MAIN.
jx_library(jx_mainwindow_start SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/mainwindowstart.cpp
  LIBS jx_mainwindow jx_itemviews_main classic_startup classic_cppdialog classic_dnew
    classic_game_ui classic_mnew)
