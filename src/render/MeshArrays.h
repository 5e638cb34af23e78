// The arrays a mesh is drawn from: every triangle, line or point spelled out
// vertex by vertex, ready for glDrawArrays. Built from the mesh's lists on the
// CPU (no GL here); faces, lines or points whose indices or numbers are bad are
// left out.
#pragma once

#include <cstddef>
#include <vector>

class X3DMeshGeometryNode;

namespace OpenGL {

enum class MeshPrimitive { Triangles, Lines, Points };

struct MeshArrays {
  MeshPrimitive primitive = MeshPrimitive::Triangles;
  std::vector<float> positions;  // x, y, z per vertex
  std::vector<float> normals;    // x, y, z per vertex; triangles only
  std::vector<float> colors;     // r, g, b, a per vertex; empty when the mesh has no colours
  std::vector<float> texCoords;  // s, t per vertex; triangles only

  size_t VertexCount() const { return positions.size() / 3; }
};

// Builds the arrays of any of the four meshes (arrays is cleared first).
//
// Faces and triangles: ccw false turns them round; normals come from the
// Normal node, else are made: one per face when normalPerVertex is false or
// the crease angle is 0, else each point's is the mean of the faces around it
// whose normals differ from its face's by less than the crease angle (a
// triangle set smooths all). Texture coordinates come from the
// TextureCoordinate node, else from the points' box: s along its longest side,
// t along the next, both in that side's units.
void BuildMeshArrays(X3DMeshGeometryNode& mesh, MeshArrays& arrays);

}  // namespace OpenGL
