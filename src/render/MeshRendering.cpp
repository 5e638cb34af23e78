/*
 * Draws meshes from cached client arrays. Each draw function asks MeshCache for the mesh's arrays,
 * and the cache rebuilds them through BuildMeshArrays only when a key of the node's current stamp
 * and flags differs from the stored one. DrawArrays then points GL straight at the vectors'
 * memory, while the callers bracket their own state changes with an attribute push and pop.
 */
#include "render/MeshRendering.h"

#include <GL/gl.h>

#include "X3D/MeshNodes.h"
#include "X3D/X3DNodeSimple.h"

namespace OpenGL {

// The crease angle is compared exactly; a NaN never equals itself, so such a mesh is rebuilt on
// every call.
bool MeshBuildKey::operator==(const MeshBuildKey& other) const {
  return stamp == other.stamp && ccw == other.ccw && convex == other.convex &&
         colorPerVertex == other.colorPerVertex && normalPerVertex == other.normalPerVertex &&
         creaseAngle == other.creaseAngle;
}

namespace {

MeshBuildKey KeyOf(X3DMeshGeometryNode& mesh) {
  MeshBuildKey key;
  key.stamp = mesh.GetContentStamp();
  key.ccw = mesh.GetCcw();
  key.convex = mesh.GetConvex();
  key.colorPerVertex = mesh.GetColorPerVertex();
  key.normalPerVertex = mesh.GetNormalPerVertex();
  key.creaseAngle = mesh.GetCreaseAngle();
  return key;
}

GLenum ModeOf(MeshPrimitive primitive) {
  switch (primitive) {
    case MeshPrimitive::Lines: return GL_LINES;
    case MeshPrimitive::Points: return GL_POINTS;
    default: return GL_TRIANGLES;
  }
}

// Draws the arrays with what they carry; the client array state is left as found.
void DrawArrays(const MeshArrays& arrays, bool withNormals, bool withColors, bool withTexCoords) {
  if (arrays.VertexCount() == 0) return;
  glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(3, GL_FLOAT, 0, arrays.positions.data());
  if (withNormals && !arrays.normals.empty()) {
    glEnableClientState(GL_NORMAL_ARRAY);
    glNormalPointer(GL_FLOAT, 0, arrays.normals.data());
  } else {
    // Switched off explicitly, because an array the caller left enabled would be read through its
    // old pointer.
    glDisableClientState(GL_NORMAL_ARRAY);
  }
  if (withColors && !arrays.colors.empty()) {
    glEnableClientState(GL_COLOR_ARRAY);
    glColorPointer(4, GL_FLOAT, 0, arrays.colors.data());
  } else {
    glDisableClientState(GL_COLOR_ARRAY);
  }
  if (withTexCoords && !arrays.texCoords.empty()) {
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, 0, arrays.texCoords.data());
  } else {
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  }
  glDrawArrays(ModeOf(arrays.primitive), 0, static_cast<GLsizei>(arrays.VertexCount()));
  glPopClientAttrib();
}

}  // namespace

const MeshArrays& MeshArrayCache::Arrays(X3DMeshGeometryNode& mesh) {
  const MeshBuildKey key = KeyOf(mesh);
  // A first look-up creates an entry whose key has stamp 0. The stamp test below makes it build
  // even if the mesh's key equals the defaults; a mesh that reports stamp 0 is therefore rebuilt
  // each time.
  Entry& entry = entries[&mesh];
  if (!(entry.key == key) || entry.key.stamp == 0) {
    BuildMeshArrays(mesh, entry.arrays);
    entry.key = key;
    ++builds;
  }
  // The reference survives other meshes being added, but not Forget or Clear, and the next rebuild
  // changes its contents.
  return entry.arrays;
}

// Entries are keyed by address, so a deleted mesh must be forgotten before a new one at the same
// address can match its arrays.
void MeshArrayCache::Forget(const X3DMeshGeometryNode& mesh) { entries.erase(&mesh); }

MeshArrayCache& MeshCache() {
  static MeshArrayCache cache;
  return cache;
}

void DrawSurfaceMesh(X3DMeshGeometryNode& mesh, bool textured) {
  const MeshArrays& arrays = MeshCache().Arrays(mesh);
  if (arrays.VertexCount() == 0) return;
  const bool colored = !arrays.colors.empty();
  const bool twoSided = !mesh.GetSolid();
  // The current colour is restored too: a colour array leaves it undefined.
  glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LIGHTING_BIT);
  if (twoSided) {
    glDisable(GL_CULL_FACE);
    // Back faces are then lit with reversed normals, not with those of the front.
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
  }
  // The mesh's colours stand in for the material's diffuse colour.
  if (colored && glIsEnabled(GL_LIGHTING) == GL_TRUE && glIsEnabled(GL_COLOR_MATERIAL) == GL_FALSE) {
    // The mode is set before enabling, since enabling copies the current colour into the tracked
    // material values at once.
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
  }
  DrawArrays(arrays, true, colored, textured);
  // Also restores the material values that the colour array overwrote, so they do not leak into
  // the next shape.
  glPopAttrib();
}

void DrawUnlitMesh(X3DMeshGeometryNode& mesh, X3DNode* parent) {
  const MeshArrays& arrays = MeshCache().Arrays(mesh);
  if (arrays.VertexCount() == 0) return;
  glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  SFColor color{1.0f, 1.0f, 1.0f};
  // A null parent, or one that is no shape, fails the cast and leaves the colour white.
  if (auto* shape = dynamic_cast<X3DShapeNode*>(parent)) {
    Appearance* appearance = shape->GetAppearance();
    auto* material = appearance != nullptr ? dynamic_cast<Material*>(appearance->GetMaterial()) : nullptr;
    if (material != nullptr) color = material->GetEmissiveColor();
  }
  // Holds for meshes without colours; otherwise the colour array supplies each vertex's colour.
  glColor3f(color.r, color.g, color.b);
  DrawArrays(arrays, false, true, false);
  glPopAttrib();
}

void DrawMeshShape(X3DMeshGeometryNode& mesh) {
  const MeshArrays& arrays = MeshCache().Arrays(mesh);
  glPushAttrib(GL_ENABLE_BIT);
  if (!mesh.GetSolid() || arrays.primitive != MeshPrimitive::Triangles) glDisable(GL_CULL_FACE);
  // Colours are withheld even where the mesh has them, so the caller's current colour holds for
  // the whole mesh. An empty mesh returns inside DrawArrays.
  DrawArrays(arrays, false, false, false);
  glPopAttrib();
}

}  // namespace OpenGL
