#pragma once
// The OpenGL entry points the renderer calls: OpenGL 3.3 through libepoxy on the desktop, OpenGL ES 3.0
// (WebGL 2) through emscripten's own headers in the browser. The renderer keeps to what both have.

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace drivers::gl {

// The texel type a depth texture is made with: ES takes a 24-bit depth only from whole numbers.
#ifdef __EMSCRIPTEN__
inline constexpr unsigned kDepthTexelType = GL_UNSIGNED_INT;
#else
inline constexpr unsigned kDepthTexelType = GL_FLOAT;
#endif

// The colour format of the offscreen scene, which a multisampled scene must share with the window to be resolved
// onto it. The page's canvas has no alpha channel: an opaque canvas is copied to the screen as it is, where one
// with alpha is blended over the page every frame, which on a software renderer doubles the menu's frame time.
#ifdef __EMSCRIPTEN__
inline constexpr unsigned kSceneColorFormat = GL_RGB8;
#else
inline constexpr unsigned kSceneColorFormat = GL_RGBA8;
#endif

// Whether every frame starts by clearing the window. The page's canvas is cleared by the browser before the
// first drawing of each frame, and a copy onto it (the menu's cached backdrop) does not count as drawing there:
// the clear would wipe the copy. Cleared first by the game, the canvas keeps it (and the browser's own clear
// is skipped). On the desktop a frame that paints every pixel needs no clear.
#ifdef __EMSCRIPTEN__
inline constexpr bool kClearEveryFrame = true;
#else
inline constexpr bool kClearEveryFrame = false;
#endif

}  // namespace drivers::gl
