#pragma once

// The one place the renderer takes its GL declarations from. The usual build loads them through
// libepoxy, which serves a desktop core context and an ES 3 context alike; the BUS_GLES build
// compiles against the ES 3.0 header alone and links libGLESv2, so a call or format that ES 3.0
// lacks does not compile.
#ifdef BUS_GLES
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
