// The OpenGL entry points: libepoxy's loader on a desktop, emscripten's WebGL 2 bindings in a browser.
#pragma once

#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
