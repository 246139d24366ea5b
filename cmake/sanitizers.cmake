# The sanitizer build (-DGAME_SANITIZE=ON): AddressSanitizer, with leak checking, and
# UndefinedBehaviorSanitizer, every report fatal.
option(GAME_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(GAME_SANITIZE)
  set(GAME_SANITIZE_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)

  # g++ 12 miscompiles a call through a member-function pointer under the dynamic-type check
  # (vptr): see cmake/sanitizers/member_pointer_call.cpp. Only that one check is left out, and only
  # when this compiler gets the small program wrong, so a fixed compiler gets it back.
  try_run(GAME_VPTR_RUN GAME_VPTR_COMPILES
    ${CMAKE_BINARY_DIR}/sanitizer-checks ${CMAKE_CURRENT_LIST_DIR}/sanitizers/member_pointer_call.cpp
    COMPILE_DEFINITIONS -fsanitize=vptr -fno-sanitize-recover=all
    LINK_OPTIONS -fsanitize=vptr
    CXX_STANDARD 20
    RUN_OUTPUT_VARIABLE GAME_VPTR_OUTPUT)
  if(NOT GAME_VPTR_COMPILES OR NOT GAME_VPTR_RUN EQUAL 0)
    message(STATUS "Sanitizers: the vptr check breaks member-function pointer calls here; left out")
    list(APPEND GAME_SANITIZE_FLAGS -fno-sanitize=vptr)
  endif()

  add_compile_options(${GAME_SANITIZE_FLAGS})
  add_link_options(${GAME_SANITIZE_FLAGS})
endif()

# game_sanitizer_runtime(<executable>...): the sanitizers' settings built into each executable.
function(game_sanitizer_runtime)
  if(GAME_SANITIZE)
    foreach(target IN LISTS ARGN)
      target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/sanitizers/sanitizer_runtime.cpp)
    endforeach()
  endif()
endfunction()
