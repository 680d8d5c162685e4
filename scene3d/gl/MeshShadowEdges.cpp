// A mesh part's shadow edges and silhouette for the stencil shadow volumes.
#include "scene3d/ShadowEdges.h"
#include "scene3d/gl/MeshPartGl.h"

void BuildEdgeNeighbours(MeshObjectX& part) {
    if (part.shadowEdges.count > 0 || part.frames.count == 0) return;
    FindEdgeNeighbours(part.frames[0].triangles, part.shadowEdges);
}

void ComputeSilhouette(MeshObjectX& part, const GrowArray<MeshVertex>& triangles, const float* light) {
    MarkSilhouette(triangles, light, part.shadowEdges, part.shadowFaceFlags);
}
