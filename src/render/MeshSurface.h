// The triangles of a face set or a triangle set (see render/MeshArrays.h).
#pragma once

#include "render/MeshArrays.h"

namespace OpenGL {

// mesh is an IndexedFaceSet or an IndexedTriangleSet; arrays is filled with triangles.
void BuildSurfaceArrays(X3DMeshGeometryNode& mesh, MeshArrays& arrays);

}  // namespace OpenGL
