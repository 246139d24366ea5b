#pragma once
// The first lines of every shader, per platform: GLSL 3.30 core on the desktop; GLSL ES 3.00 in the browser
// (WebGL 2), which also needs the precision of floats, whole numbers and shadow samplers said once.
// The shaders' bodies are the same on both.

#ifdef __EMSCRIPTEN__
#define GAME_GLSL_HEADER \
    "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;"
#else
#define GAME_GLSL_HEADER "#version 330 core"
#endif
