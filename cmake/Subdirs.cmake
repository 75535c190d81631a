# tallisko_add_subdirs(): adds every direct subfolder that has a CMakeLists.txt, in name order,
# so each area of a folder keeps its own build file.
function(tallisko_add_subdirs)
  file(GLOB lists RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  list(SORT lists)
  foreach(l ${lists})
    get_filename_component(d ${l} DIRECTORY)
    add_subdirectory(${d})
  endforeach()
endfunction()
