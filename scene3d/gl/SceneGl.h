// OpenGL's header as the scene's drawing code includes it on every platform.
#pragma once

#ifdef _WIN32
#include <windows.h>
#endif
#include <GL/gl.h>
