#pragma once
// The GL entry points of the renderer's .cpp files: libepoxy on the desktop
// (it finds GLES or desktop GL at run time), emscripten's GLES 3 headers in
// the browser (a WebGL 2 context). Include only from this folder's .cpp files.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
