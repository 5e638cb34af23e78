// The nodes' drawing entry points: each forwards to the installed drawing and
// does nothing without one.
#include "X3D/NodeDrawing.h"

#include "X3D/GroupNodes.h"
#include "X3D/X3DNodeSimple.h"

namespace SceneGraph {

namespace {

// The one drawing of the process; the renderer installs it before a frame.
NodeDrawing* installedDrawing = nullptr;

}  // namespace

NodeDrawing* InstalledDrawing() { return installedDrawing; }

NodeDrawing* InstallDrawing(NodeDrawing* drawing) {
  NodeDrawing* previous = installedDrawing;
  installedDrawing = drawing;
  return previous;
}

}  // namespace SceneGraph

namespace {

// Hands node to the drawing's entry for its class, when a drawing is installed.
template <typename Node>
void Forward(void (NodeDrawing::*entry)(Node&, X3DNode*, HDC), Node& node, X3DNode* parent, HDC dc) {
  if (NodeDrawing* drawing = SceneGraph::InstalledDrawing()) (drawing->*entry)(node, parent, dc);
}

}  // namespace

void X3DNode::Render(X3DNode* /*parent*/, HDC /*dc*/) {}

void Scene::Render(X3DNode* parent, HDC dc) { Forward(&NodeDrawing::DrawScene, *this, parent, dc); }
void Transform::Render(X3DNode* parent, HDC dc) { Forward(&NodeDrawing::DrawTransform, *this, parent, dc); }
void Shape::Render(X3DNode* parent, HDC dc) { Forward(&NodeDrawing::DrawShape, *this, parent, dc); }
void Box::Render(X3DNode* parent, HDC dc) { Forward(&NodeDrawing::DrawBox, *this, parent, dc); }
void Cone::Render(X3DNode* parent, HDC dc) { Forward(&NodeDrawing::DrawCone, *this, parent, dc); }
void Cylinder::Render(X3DNode* parent, HDC dc) { Forward(&NodeDrawing::DrawCylinder, *this, parent, dc); }
void Sphere::Render(X3DNode* parent, HDC dc) { Forward(&NodeDrawing::DrawSphere, *this, parent, dc); }
void Group::Render(X3DNode* parent, HDC dc) { Forward(&NodeDrawing::DrawGroup, *this, parent, dc); }
void Switch::Render(X3DNode* parent, HDC dc) { Forward(&NodeDrawing::DrawSwitch, *this, parent, dc); }
void LOD::Render(X3DNode* parent, HDC dc) { Forward(&NodeDrawing::DrawLOD, *this, parent, dc); }
void Billboard::Render(X3DNode* parent, HDC dc) { Forward(&NodeDrawing::DrawBillboard, *this, parent, dc); }
void Anchor::Render(X3DNode* parent, HDC dc) { Forward(&NodeDrawing::DrawAnchor, *this, parent, dc); }
void Collision::Render(X3DNode* parent, HDC dc) { Forward(&NodeDrawing::DrawCollision, *this, parent, dc); }

void Appearance::ApplyMaterial(HDC dc) {
  if (NodeDrawing* drawing = SceneGraph::InstalledDrawing()) drawing->ApplyMaterial(*this, dc);
}

uint32_t Appearance::AcquireTexture(HDC dc) {
  NodeDrawing* drawing = SceneGraph::InstalledDrawing();
  return drawing != nullptr ? drawing->AcquireTexture(*this, dc) : 0;
}
