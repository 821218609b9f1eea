# The desktop layer. jx_desktop is toolkit-free (autostart entries, private files);
# jx_platform adds the Qt implementations of the seams in base/.
jx_library(jx_desktop SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/autostart.cpp
    ${CMAKE_CURRENT_LIST_DIR}/privatefile.cpp
  LIBS base)

target_sources(jx_platform PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/qtservices.cpp
    ${CMAKE_CURRENT_LIST_DIR}/inikeystore.cpp
    ${CMAKE_CURRENT_LIST_DIR}/qttray.cpp)
target_link_libraries(jx_platform PUBLIC jx_desktop)
