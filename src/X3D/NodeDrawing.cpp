// The nodes' drawing entry points: each forwards to the installed drawing and
// does nothing without one.
#include "X3D/NodeDrawing.h"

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

using SceneGraph::InstalledDrawing;

void X3DNode::Render(X3DNode* /*parent*/, HDC /*dc*/) {}

void Scene::Render(X3DNode* parent, HDC dc) {
  if (NodeDrawing* drawing = InstalledDrawing()) drawing->DrawScene(*this, parent, dc);
}

void Transform::Render(X3DNode* parent, HDC dc) {
  if (NodeDrawing* drawing = InstalledDrawing()) drawing->DrawTransform(*this, parent, dc);
}

void Shape::Render(X3DNode* parent, HDC dc) {
  if (NodeDrawing* drawing = InstalledDrawing()) drawing->DrawShape(*this, parent, dc);
}

void Box::Render(X3DNode* parent, HDC dc) {
  if (NodeDrawing* drawing = InstalledDrawing()) drawing->DrawBox(*this, parent, dc);
}

void Cone::Render(X3DNode* parent, HDC dc) {
  if (NodeDrawing* drawing = InstalledDrawing()) drawing->DrawCone(*this, parent, dc);
}

void Cylinder::Render(X3DNode* parent, HDC dc) {
  if (NodeDrawing* drawing = InstalledDrawing()) drawing->DrawCylinder(*this, parent, dc);
}

void Sphere::Render(X3DNode* parent, HDC dc) {
  if (NodeDrawing* drawing = InstalledDrawing()) drawing->DrawSphere(*this, parent, dc);
}

void Appearance::ApplyMaterial(HDC dc) {
  if (NodeDrawing* drawing = InstalledDrawing()) drawing->ApplyMaterial(*this, dc);
}

uint32_t Appearance::AcquireTexture(HDC dc) {
  NodeDrawing* drawing = InstalledDrawing();
  return drawing != nullptr ? drawing->AcquireTexture(*this, dc) : 0;
}
