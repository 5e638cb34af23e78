// The four primitive solids. The Box keeps its extents in "Size"; the round
// ones keep X3D's radius and height, and which of their parts are drawn.
#include "X3D/PropertyCatalog.h"
#include "X3D/X3DNodeSimple.h"

namespace {

// These serve both as the registered values and as the fallbacks of the getters, so a solid whose
// property is absent measures the same as a new one.
constexpr float kDefaultRadius = 1.0f;
constexpr float kDefaultHeight = 2.0f;

// A radius or a height: greater than 0.
void RegisterExtent(X3DNode& node, const wchar_t* name, float value) {
  // The value and its descriptor go under the same name: the descriptor carries the bounds, the
  // property the number.
  node.SetFloatProperty(name, value);
  node.AddDescriptor(PropertyDescriptor{name, PropertyKind::Float, BoundCode::AboveZero, BoundCode::Highest, false});
}

// A part that can be left out; drawn unless switched off.
void RegisterPart(X3DNode& node, const wchar_t* name) {
  node.SetBoolProperty(name, true);
  node.AddDescriptor(PropertyDescriptor{name, PropertyKind::Bool, BoundCode::None, BoundCode::None, false});
}

}  // namespace

Box::Box() {
  typeName = TypeName;
  GetData();
  RegisterProperties();
}
// DestroyData runs in the destructor of the concrete class, before those of its bases.
Box::~Box() { DestroyData(); }

// ---- Cone ----------------------------------------------------------------------

Cone::Cone() {
  // The type name is set and the record fetched before any property is registered. Called from a
  // constructor, RegisterProperties is this class's own version, not one from a derived class.
  typeName = TypeName;
  GetData();
  RegisterProperties();
}
Cone::~Cone() { DestroyData(); }

// The base's fields are registered ahead of the cone's own. Remembered fingerprints are matched to
// descriptors by index, so a change of order here must not happen between taking and comparing
// them.
void Cone::RegisterProperties() {
  X3DGeometryNode::RegisterProperties();
  RegisterExtent(*this, PropertyCatalog::BottomRadius(), kDefaultRadius);
  RegisterExtent(*this, PropertyCatalog::Height(), kDefaultHeight);
  RegisterPart(*this, PropertyCatalog::Side());
  RegisterPart(*this, PropertyCatalog::Bottom());
  RegisterSolid();
}

// The extents of the enclosing box: a bottom radius of 0.5 and a height of 3 give {1, 3, 1}.
// Switching off the side or the bottom does not shrink it.
SFVec3f Cone::GetSize() const {
  const float width = 2.0f * GetBottomRadius();
  return {width, GetHeight(), width};
}
float Cone::GetBottomRadius() const { return ReadFloat(PropertyCatalog::BottomRadius(), kDefaultRadius); }
float Cone::GetHeight() const { return ReadFloat(PropertyCatalog::Height(), kDefaultHeight); }
// The fallback is true, matching RegisterPart: a part counts as drawn unless a stored value says
// otherwise.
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
  RegisterExtent(*this, PropertyCatalog::Radius(), kDefaultRadius);
  RegisterExtent(*this, PropertyCatalog::Height(), kDefaultHeight);
  RegisterPart(*this, PropertyCatalog::Side());
  RegisterPart(*this, PropertyCatalog::Top());
  RegisterPart(*this, PropertyCatalog::Bottom());
  RegisterSolid();
}

// The diameter serves for x and z, the height for y: radius 1.5 and height 4 give {3, 4, 3},
// whichever parts are drawn.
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

// The radius is the one extent, and there are no parts to leave out.
void Sphere::RegisterProperties() {
  X3DGeometryNode::RegisterProperties();
  RegisterExtent(*this, PropertyCatalog::Radius(), kDefaultRadius);
  RegisterSolid();
}

// Derived from the radius on each call, never stored: 0.25 gives 0.5 on all three axes.
SFVec3f Sphere::GetSize() const {
  const float width = 2.0f * GetRadius();
  return {width, width, width};
}
float Sphere::GetRadius() const { return ReadFloat(PropertyCatalog::Radius(), kDefaultRadius); }
