# Folder and item operations over the notebook model: rename, copy, move, remove, the trash,
# lost data, the item editor's texts and the drop decisions. Toolkit-free: links no Qt.
jx_library(classic_operations SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/folderops.cpp
    ${CMAKE_CURRENT_LIST_DIR}/itemops.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dragdrop.cpp
  LIBS classic_document classic_core)

# The folder-icon dialog's rules.
jx_library(classic_foldericons SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/foldericons.cpp
  LIBS classic_document classic_core)
