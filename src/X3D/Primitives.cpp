// The four primitive solids. The Box keeps its extents in "Size"; the round
// ones keep X3D's radius and height, and which of their parts are drawn.
#include "X3D/PropertyCatalog.h"
#include "X3D/X3DNodeSimple.h"

namespace {

constexpr float kDefaultRadius = 1.0f;
constexpr float kDefaultHeight = 2.0f;

}  // namespace

Box::Box() {
  typeName = TypeName;
  GetData();
  RegisterProperties();
}
Box::~Box() { DestroyData(); }

// ---- Cone ----------------------------------------------------------------------

Cone::Cone() {
  typeName = TypeName;
  GetData();
  RegisterProperties();
}
Cone::~Cone() { DestroyData(); }

void Cone::RegisterProperties() {
  X3DGeometryNode::RegisterProperties();
  SetFloatProperty(PropertyCatalog::BottomRadius(), kDefaultRadius);
  AddDescriptor(PropertyCatalog::BottomRadius(), PropertyKind::Float, BoundCode::AboveZero, BoundCode::Highest);
  SetFloatProperty(PropertyCatalog::Height(), kDefaultHeight);
  AddDescriptor(PropertyCatalog::Height(), PropertyKind::Float, BoundCode::AboveZero, BoundCode::Highest);
  SetBoolProperty(PropertyCatalog::Side(), true);
  AddDescriptor(PropertyCatalog::Side(), PropertyKind::Bool, BoundCode::None, BoundCode::None);
  SetBoolProperty(PropertyCatalog::Bottom(), true);
  AddDescriptor(PropertyCatalog::Bottom(), PropertyKind::Bool, BoundCode::None, BoundCode::None);
  RegisterSolid();
}

SFVec3f Cone::GetSize() const {
  const float width = 2.0f * GetBottomRadius();
  return {width, GetHeight(), width};
}
float Cone::GetBottomRadius() const { return ReadFloat(PropertyCatalog::BottomRadius(), kDefaultRadius); }
float Cone::GetHeight() const { return ReadFloat(PropertyCatalog::Height(), kDefaultHeight); }
bool Cone::HasSide() const { return ReadBool(PropertyCatalog::Side(), true); }
bool Cone::HasBottom() const { return ReadBool(PropertyCatalog::Bottom(), true); }

// ---- Cylinder ------------------------------------------------------------------

Cylinder::Cylinder() {
  typeName = TypeName;
  GetData();
  RegisterProperties();
}
Cylinder::~Cylinder() { DestroyData(); }

void Cylinder::RegisterProperties() {
  X3DGeometryNode::RegisterProperties();
  SetFloatProperty(PropertyCatalog::Radius(), kDefaultRadius);
  AddDescriptor(PropertyCatalog::Radius(), PropertyKind::Float, BoundCode::AboveZero, BoundCode::Highest);
  SetFloatProperty(PropertyCatalog::Height(), kDefaultHeight);
  AddDescriptor(PropertyCatalog::Height(), PropertyKind::Float, BoundCode::AboveZero, BoundCode::Highest);
  SetBoolProperty(PropertyCatalog::Side(), true);
  AddDescriptor(PropertyCatalog::Side(), PropertyKind::Bool, BoundCode::None, BoundCode::None);
  SetBoolProperty(PropertyCatalog::Top(), true);
  AddDescriptor(PropertyCatalog::Top(), PropertyKind::Bool, BoundCode::None, BoundCode::None);
  SetBoolProperty(PropertyCatalog::Bottom(), true);
  AddDescriptor(PropertyCatalog::Bottom(), PropertyKind::Bool, BoundCode::None, BoundCode::None);
  RegisterSolid();
}

SFVec3f Cylinder::GetSize() const {
  const float width = 2.0f * GetRadius();
  return {width, GetHeight(), width};
}
float Cylinder::GetRadius() const { return ReadFloat(PropertyCatalog::Radius(), kDefaultRadius); }
float Cylinder::GetHeight() const { return ReadFloat(PropertyCatalog::Height(), kDefaultHeight); }
bool Cylinder::HasSide() const { return ReadBool(PropertyCatalog::Side(), true); }
bool Cylinder::HasTop() const { return ReadBool(PropertyCatalog::Top(), true); }
bool Cylinder::HasBottom() const { return ReadBool(PropertyCatalog::Bottom(), true); }

// ---- Sphere --------------------------------------------------------------------

Sphere::Sphere() {
  typeName = TypeName;
  GetData();
  RegisterProperties();
}
Sphere::~Sphere() { DestroyData(); }

void Sphere::RegisterProperties() {
  X3DGeometryNode::RegisterProperties();
  SetFloatProperty(PropertyCatalog::Radius(), kDefaultRadius);
  AddDescriptor(PropertyCatalog::Radius(), PropertyKind::Float, BoundCode::AboveZero, BoundCode::Highest);
  RegisterSolid();
}

SFVec3f Sphere::GetSize() const {
  const float width = 2.0f * GetRadius();
  return {width, width, width};
}
float Sphere::GetRadius() const { return ReadFloat(PropertyCatalog::Radius(), kDefaultRadius); }
