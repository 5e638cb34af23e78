// Drawing the meshes: their arrays are built once (render/MeshArrays.h) and
// kept per mesh until the mesh's lists, children or flags change, then drawn
// from client vertex arrays. Faces and triangles draw lit, lines and points
// unlit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "render/MeshArrays.h"

class X3DNode;
class X3DMeshGeometryNode;

namespace OpenGL {

// What the arrays were built from, besides the lists: compared every frame.
struct MeshBuildKey {
  uint64_t stamp = 0;
  bool ccw = true, convex = true, colorPerVertex = true, normalPerVertex = true;
  float creaseAngle = 0.0f;

  bool operator==(const MeshBuildKey& other) const;
};

class MeshArrayCache {
public:
  // The mesh's arrays, built now when there are none or they are out of date.
  const MeshArrays& Arrays(X3DMeshGeometryNode& mesh);
  void Forget(const X3DMeshGeometryNode& mesh);
  void Clear() { entries.clear(); }

  size_t Size() const { return entries.size(); }
  uint64_t BuildCount() const { return builds; }  // how many times arrays were built

private:
  struct Entry {
    MeshBuildKey key;
    MeshArrays arrays;
  };
  std::unordered_map<const X3DMeshGeometryNode*, Entry> entries;
  uint64_t builds = 0;
};

// The process's cache; a mesh being deleted leaves it through the node drawing.
MeshArrayCache& MeshCache();

// A face or triangle set with the material and texture already set up: culls
// back faces when solid, else lights both sides.
void DrawSurfaceMesh(X3DMeshGeometryNode& mesh, bool textured);

// A line or point set, unlit: in its own colours, else in the emissive colour
// of the shape's material (parent), else white.
void DrawUnlitMesh(X3DMeshGeometryNode& mesh, X3DNode* parent);

// Positions only, in the current colour, for picking.
void DrawMeshShape(X3DMeshGeometryNode& mesh);

}  // namespace OpenGL
