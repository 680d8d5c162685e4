// The Windows scene's passes over a mesh part's OpenGL side.
#pragma once

#include "runtime/GrowArray.h"
#include "scene3d/MeshObject.h"

// Makes the cel-shading texture of the palette unless the part has one.
void BuildShadingTexture(MeshObjectX& part);
// The edge neighbours of frame 0, unless they are built or there is no frame.
void BuildEdgeNeighbours(MeshObjectX& part);
// Facing and silhouette flags for a light in the part's coordinates.
void ComputeSilhouette(MeshObjectX& part, const GrowArray<MeshVertex>& triangles, const float* light);
