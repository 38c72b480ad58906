# Every .cpp under a source folder belongs to that folder's library, so adding a file needs no list to edit.
function(zv_collect_sources out dir)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp" "${CMAKE_SOURCE_DIR}/${dir}/*.c")
  if(NOT found)
    set(found "${CMAKE_SOURCE_DIR}/cmake/empty.cpp")
  endif()
  set(${out} ${found} PARENT_SCOPE)
endfunction()
