// The Windows program hands the triangle arrays to OpenGL when it draws.
#include "scene3d/MeshDisplayLists.h"

void RecordFrameDisplayLists(MeshObjectX&) {}
