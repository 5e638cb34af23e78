// How the scene nodes are drawn, attached to the model from outside: the
// renderer installs a NodeDrawing, and each drawable node's Render (and the
// appearance's material and texture steps) forwards to it. The model itself
// draws nothing, so what only reads or writes pages needs no GL.
#pragma once

#include <cstdint>

#include "wexo/windows_subset.h"

class X3DNode;
class Scene;
class Transform;
class Shape;
class Appearance;
class Box;
class Cone;
class Cylinder;
class Sphere;
class Group;
class Switch;
class LOD;
class Billboard;
class Anchor;
class Collision;
class X3DMeshGeometryNode;
class IndexedFaceSet;
class IndexedTriangleSet;
class IndexedLineSet;
class PointSet;

// One entry per concrete drawable class. parent and dc are the ones handed to
// the node's Render. A drawing walks the children itself.
class NodeDrawing {
public:
  virtual ~NodeDrawing() = default;

  virtual void DrawScene(Scene& scene, X3DNode* parent, HDC dc) = 0;
  virtual void DrawTransform(Transform& transform, X3DNode* parent, HDC dc) = 0;
  virtual void DrawShape(Shape& shape, X3DNode* parent, HDC dc) = 0;
  virtual void DrawBox(Box& box, X3DNode* parent, HDC dc) = 0;
  virtual void DrawCone(Cone& cone, X3DNode* parent, HDC dc) = 0;
  virtual void DrawCylinder(Cylinder& cylinder, X3DNode* parent, HDC dc) = 0;
  virtual void DrawSphere(Sphere& sphere, X3DNode* parent, HDC dc) = 0;
  virtual void DrawGroup(Group& group, X3DNode* parent, HDC dc) = 0;
  virtual void DrawSwitch(Switch& choice, X3DNode* parent, HDC dc) = 0;
  virtual void DrawLOD(LOD& lod, X3DNode* parent, HDC dc) = 0;
  virtual void DrawBillboard(Billboard& billboard, X3DNode* parent, HDC dc) = 0;
  virtual void DrawAnchor(Anchor& anchor, X3DNode* parent, HDC dc) = 0;
  virtual void DrawCollision(Collision& collision, X3DNode* parent, HDC dc) = 0;
  // A use (X3D/NodeUse.h) of a child or a geometry; parent is the use's parent.
  virtual void DrawUse(X3DNode& use, X3DNode* parent, HDC dc) = 0;

  virtual void ApplyMaterial(Appearance& appearance, HDC dc) = 0;
  virtual uint32_t AcquireTexture(Appearance& appearance, HDC dc) = 0;  // a texture name, 0 for none

  // The meshes (X3D/MeshNodes.h); a drawing without them draws nothing there.
  virtual void DrawIndexedFaceSet(IndexedFaceSet& /*mesh*/, X3DNode* /*parent*/, HDC /*dc*/) {}
  virtual void DrawIndexedTriangleSet(IndexedTriangleSet& /*mesh*/, X3DNode* /*parent*/, HDC /*dc*/) {}
  virtual void DrawIndexedLineSet(IndexedLineSet& /*mesh*/, X3DNode* /*parent*/, HDC /*dc*/) {}
  virtual void DrawPointSet(PointSet& /*mesh*/, X3DNode* /*parent*/, HDC /*dc*/) {}
  // The mesh is being deleted: whatever the drawing keeps for it can go.
  virtual void ForgetMesh(X3DMeshGeometryNode& /*mesh*/) {}
};

namespace SceneGraph {

// The drawing the nodes forward to, or null: then Render draws nothing and
// AcquireTexture answers 0.
NodeDrawing* InstalledDrawing();

// Installs drawing (null removes it) and answers the one it replaces. The
// drawing is not owned and must outlive its installation.
NodeDrawing* InstallDrawing(NodeDrawing* drawing);

}  // namespace SceneGraph
