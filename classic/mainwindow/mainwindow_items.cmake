# MAIN's folder and item commands and its drag and drop, over the toolkit-free operations.
if(TARGET jx_mainwindow)
  target_sources(jx_mainwindow PRIVATE
      ${CMAKE_CURRENT_LIST_DIR}/foldercommands.cpp
      ${CMAKE_CURRENT_LIST_DIR}/folderlabeledit.cpp
      ${CMAKE_CURRENT_LIST_DIR}/maindragdrop.cpp
      ${CMAKE_CURRENT_LIST_DIR}/storelistmodel.cpp
      ${CMAKE_CURRENT_LIST_DIR}/mainwindow_items.cpp)
  target_link_libraries(jx_mainwindow PUBLIC classic_operations classic_itemeditor)
endif()
