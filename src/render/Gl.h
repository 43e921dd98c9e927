// The GL declarations of the target: GLEW's loader on the desktop, the
// OpenGL ES 3.0 header (WebGL 2) in the browser. Everything drawn uses only
// what GL 3.3 core and WebGL 2 share.
#pragma once

#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <GL/glew.h>
#endif
