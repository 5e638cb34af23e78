// Small scene graphs for the render tests, built through the tracker like the
// reader builds them.
#pragma once

#include "Wexo_Wrapper/Tracking.h"
#include "X3D/X3DNodeSimple.h"

// Builds single X3D nodes from a few arguments and joins them into a graph by nested calls. The
// helpers return raw pointers, so a node can go straight into the call that makes its parent.
inline Box* MakeBox(float sx, float sy, float sz) {
  Box* box = VISTREL_NEW(Box);
  box->SetVectorProperty(L"Size", sx, sy, sz);
  return box;
}

inline Appearance* MakeAppearance(Material* material, const wchar_t* textureUrl = nullptr) {
  Appearance* appearance = VISTREL_NEW(Appearance);
  appearance->SetMaterial(material);
  // A null url leaves the appearance without a texture node.
  if (textureUrl != nullptr) appearance->SetTexture(VISTREL_NEW(ImageTexture, textureUrl));
  return appearance;
}

inline Material* MakeMaterial(float r, float g, float b) { return VISTREL_NEW(Material, r, g, b); }

inline Shape* MakeShape(X3DSpatialGeometryNode* geometry, Appearance* appearance = nullptr) {
  Shape* shape = VISTREL_NEW(Shape);
  shape->SetGeometry(geometry);
  shape->SetAppearance(appearance);
  return shape;
}

inline Transform* MakeTransform(float sx, float sy, float sz, float tx, float ty, float tz) {
  return VISTREL_NEW(Transform, sx, sy, sz, tx, ty, tz);
}

template <typename Group>
Group* With(Group* group, std::initializer_list<X3DBoundedObject*> children) {
  // Children go in as listed, which fixes the order in which their triangles are expected.
  for (X3DBoundedObject* child : children) group->AddChild(child);
  return group;
}
