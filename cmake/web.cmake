# The browser build (emscripten, through scripts/web.sh): threads and exceptions for every part, and the
# executable linked as a page's script with WebGL 2, OpenAL on WebAudio, a file system kept in IndexedDB and
# the game's data files packed beside it. Included only when the compiler is emscripten.

# The scene loader and the picture painters run on threads, as on the desktop; the page is served
# cross-origin isolated so the browser allows them. The store reports failures by exception.
# Threads rather than slices of the preparation between frames: a scene's preparation (its course file, meshes,
# and pictures painted by std::async) is one call with nowhere to stop and resume, so slicing it would mean
# rebuilding the loader and every painter as resumable steps, and each slice would hold a frame. On threads the
# page goes on drawing the loading screen while level 10 is prepared: 5.4 to 6.4 s of loading screen at 33 to
# 50 ms a frame (p50), the longest frame 133 ms, on two cores with SwiftShader (tests/web/frame_times.py
# --scene level10 --load). The price is the page's isolation headers, which a host must send (README).
add_compile_options(-pthread -fexceptions)
add_link_options(-pthread -fexceptions)
# Emscripten 3.1.6's C++ library keeps coroutines under std::experimental; cmake/web/coroutine names them.
include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/cmake/web)
# The same warnings as the desktop, less three that emscripten 3.1.6's clang gives about what is right here:
# the coroutine names taken from std::experimental on purpose (above); the $0 of EM_ASM's JavaScript, read
# as a C++ name under -Wpedantic; and a routine that starts its next cycle as a fresh routine of itself
# (game/props/flag_cycle.hpp), which that clang takes for a call that never returns.
target_compile_options(game_warnings INTERFACE -Wno-deprecated-experimental-coroutine
  -Wno-dollar-in-identifier-extension -Wno-infinite-recursion)

set(GAME_WEB_DIR ${PROJECT_SOURCE_DIR}/web)

# Called once every target is defined (see the deferred call below).
function(game_web_executable)
  # The browser's entry point (app/web_main.cpp) steps the world from the page's animation frames;
  # the desktop's main() with its own loop is left out.
  get_target_property(sources drift_garage SOURCES)
  list(FILTER sources EXCLUDE REGEX "/app/(\\./)?main\\.cpp$")
  set_property(TARGET drift_garage PROPERTY SOURCES ${sources})
  set_target_properties(drift_garage PROPERTIES SUFFIX ".js")

  # The files the game reads at run time: the course, car, icon and screen files where an installed game keeps
  # them (/share/drift-garage, content/library/game_data.hpp), and the typeface at its own path.
  set(preload
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content/courses/data@/share/drift-garage/courses"
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content/cars/data@/share/drift-garage/cars"
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content/pictures/data@/share/drift-garage/pictures"
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content/screens/data@/share/drift-garage/screens")
  foreach(path IN ITEMS /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
    list(APPEND preload "SHELL:--preload-file ${path}@${path}")
  endforeach()

  target_link_options(drift_garage PRIVATE
    ${preload}
    "SHELL:--pre-js ${GAME_WEB_DIR}/runtime/pre.js"
    -lidbfs.js
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=268435456
    # Enough waiting threads for every painter at once: a thread made later would start only after
    # the frame that waits for it.
    -sPTHREAD_POOL_SIZE=16 -sDEFAULT_PTHREAD_STACK_SIZE=1048576 -sTOTAL_STACK=8388608
    -sENVIRONMENT=web,worker
    -sFORCE_FILESYSTEM=1
    -sEXIT_RUNTIME=0
    "SHELL:-sEXPORTED_FUNCTIONS=['_main','_web_store_now','_web_persist_failed','_web_tilt_refused','_web_measure_store','_web_forget_store_measure','_htons','_ntohs','_malloc','_free']"
    "SHELL:-sEXPORTED_RUNTIME_METHODS=['ccall']")
  set_property(TARGET drift_garage APPEND PROPERTY LINK_DEPENDS ${GAME_WEB_DIR}/runtime/pre.js)
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL game_web_executable)
