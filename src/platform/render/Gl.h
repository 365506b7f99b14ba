#pragma once

// The GL entry points: OpenGL 3.3 core through libepoxy on the desktop, WebGL 2 (OpenGL ES 3.0) in a
// browser. The shaders keep to what GLSL 3.30 and GLSL ES 3.00 share; ShaderProgram puts the version
// line that the context speaks in front of them.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
