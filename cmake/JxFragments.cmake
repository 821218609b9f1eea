# A shared folder's CMakeLists.txt includes every *.cmake fragment beside it, so that each
# area of the folder keeps its own target list and no two areas edit one file.
macro(jx_include_fragments)
  file(GLOB _jx_frags CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cmake)
  list(SORT _jx_frags)
  foreach(_jx_frag IN LISTS _jx_frags)
    include(${_jx_frag})
  endforeach()
endmacro()
