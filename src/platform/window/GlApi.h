#pragma once

// The OpenGL ES 3 entry points: through libepoxy on the desktop, which loads whichever GL the window got
// (ES 3.0 or desktop 3.3), and straight from the browser's WebGL 2 in the web build.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
