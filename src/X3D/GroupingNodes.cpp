// The Scene (root of a page's content) and the Transform grouping node.
#include "X3D/PropertyCatalog.h"
#include "X3D/X3DNodeSimple.h"

// The type name is assigned in the constructor body, which runs after the base constructors, so
// the value that stays is this class's own. The property list is the plain one of a grouping node,
// with nothing added.
Scene::Scene() {
  typeName = TypeName;
  GetData();
  X3DGroupingNode::RegisterProperties();
}

Scene::~Scene() { DestroyData(); }

Transform::Transform(float sx, float sy, float sz, float tx, float ty, float tz) {
  typeName = TypeName;
  GetData();
  RegisterProperties({sx, sy, sz}, {tx, ty, tz});
}

Transform::~Transform() { DestroyData(); }

// Each field is stored as a value and then described, on top of what the grouping node registers.
// Scale and translation come from the constructor, while rotation, center and scale orientation
// start neutral.
void Transform::RegisterProperties(const SFVec3f& scale, const SFVec3f& translation) {
  X3DGroupingNode::RegisterProperties();
  SetVectorProperty(PropertyCatalog::Scale(), scale.x, scale.y, scale.z);
  AddDescriptor(PropertyCatalog::Scale(), PropertyKind::Vector, BoundCode::Lowest, BoundCode::Highest);
  SetVectorProperty(PropertyCatalog::Translation(), translation.x, translation.y, translation.z);
  AddDescriptor(PropertyCatalog::Translation(), PropertyKind::Vector, BoundCode::Lowest, BoundCode::Highest);
  // Axis z with angle 0 means no turn. GetRotation falls back to the same four numbers.
  SetRotationProperty(PropertyCatalog::Rotation(), 0.0f, 0.0f, 1.0f, 0.0f);
  AddDescriptor(PropertyCatalog::Rotation(), PropertyKind::Rotation, BoundCode::Lowest, BoundCode::Highest);
  SetVectorProperty(PropertyCatalog::Center(), 0.0f, 0.0f, 0.0f);
  AddDescriptor(PropertyCatalog::Center(), PropertyKind::Vector, BoundCode::Lowest, BoundCode::Highest);
  SetRotationProperty(PropertyCatalog::ScaleOrientation(), 0.0f, 0.0f, 1.0f, 0.0f);
  AddDescriptor(PropertyCatalog::ScaleOrientation(), PropertyKind::Rotation, BoundCode::Lowest, BoundCode::Highest);
}

// The fallback is 1, 1, 1, because a zero scale would flatten the content of a node that lacks the
// property.
SFVec3f Transform::GetScale() const { return ReadVector(PropertyCatalog::Scale(), {1.0f, 1.0f, 1.0f}); }
SFVec3f Transform::GetTranslation() const {
  return ReadVector(PropertyCatalog::Translation(), {0.0f, 0.0f, 0.0f});
}

SFRotation Transform::GetRotation() const {
  return ReadRotation(PropertyCatalog::Rotation(), {0.0f, 0.0f, 1.0f, 0.0f});
}
SFVec3f Transform::GetCenter() const { return ReadVector(PropertyCatalog::Center(), {0.0f, 0.0f, 0.0f}); }
SFRotation Transform::GetScaleOrientation() const {
  return ReadRotation(PropertyCatalog::ScaleOrientation(), {0.0f, 0.0f, 1.0f, 0.0f});
}

// OverwriteTriple reports the old triple through its last argument. It is dropped here, whereas
// the Material setters return it to their caller.
void Transform::SetScale(float x, float y, float z) {
  SFVec3f previous{};
  OverwriteTriple(PropertyCatalog::Scale(), PropertyKind::Vector, x, y, z, previous);
}

void Transform::SetTranslation(float x, float y, float z) {
  SFVec3f previous{};
  OverwriteTriple(PropertyCatalog::Translation(), PropertyKind::Vector, x, y, z, previous);
}
