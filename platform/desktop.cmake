# The desktop layer. jx_desktop is toolkit-free (key store, registry routines, link and tray
# seams); jx_platform adds the Qt implementations.
jx_library(jx_desktop SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/keystore.cpp
    ${CMAKE_CURRENT_LIST_DIR}/registry.cpp
    ${CMAKE_CURRENT_LIST_DIR}/shell.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tray.cpp
    ${CMAKE_CURRENT_LIST_DIR}/meminfo.cpp
    ${CMAKE_CURRENT_LIST_DIR}/autostart.cpp
    ${CMAKE_CURRENT_LIST_DIR}/privatefile.cpp
  LIBS classic_core jx_services)

target_sources(jx_platform PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/qtservices.cpp
    ${CMAKE_CURRENT_LIST_DIR}/inikeystore.cpp
    ${CMAKE_CURRENT_LIST_DIR}/qttray.cpp
    ${CMAKE_CURRENT_LIST_DIR}/folderimagelist.cpp)
target_link_libraries(jx_platform PUBLIC jx_desktop)
