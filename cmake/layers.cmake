# Include roots per layer, so a target sees only the folders it may use.
#
# Sources include each other by their path from the repository root ("platform/engine/core/world.hpp").
# Putting the root itself on the include path would let any file reach any folder. Instead each layer
# gets its own root under the build folder holding links to just its folders, and a target adds the
# roots of the layers below it through its links: an include of a folder the target may not use does
# not compile.

# game_include_root(<name> <link> <source> [<link> <source> ...])
# Makes ${CMAKE_BINARY_DIR}/layers/<name>/<link> point at ${PROJECT_SOURCE_DIR}/<source>, and an
# INTERFACE target `<name>_headers` that puts that root on the include path.
function(game_include_root name)
  set(root ${CMAKE_BINARY_DIR}/layers/${name})
  set(pairs ${ARGN})
  list(LENGTH pairs count)
  math(EXPR last "${count} - 1")
  foreach(i RANGE 0 ${last} 2)
    math(EXPR j "${i} + 1")
    list(GET pairs ${i} link)
    list(GET pairs ${j} source)
    if(NOT IS_DIRECTORY ${PROJECT_SOURCE_DIR}/${source})
      message(FATAL_ERROR "game_include_root(${name}): no folder ${source}")
    endif()
    get_filename_component(parent ${root}/${link} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${source} ${root}/${link} SYMBOLIC)
  endforeach()
  add_library(${name}_headers INTERFACE)
  target_include_directories(${name}_headers INTERFACE ${root})
endfunction()
