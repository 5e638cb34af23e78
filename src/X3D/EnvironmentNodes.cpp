// The viewpoint, navigation and background nodes, and the abstract levels of
// the environment and light nodes. The light classes are in LightNodes.cpp.
#include "X3D/EnvironmentNodes.h"

#include "X3D/PropertyCatalog.h"

namespace D = EnvironmentDefaults;

// ---- X3DEnvironmentNode --------------------------------------------------------

X3DEnvironmentNode::X3DEnvironmentNode() { typeName = TypeName; }
// For a derived node such as Viewpoint this is a further DestroyData call, since the derived
// destructor has already made one.
X3DEnvironmentNode::~X3DEnvironmentNode() { DestroyData(); }

// Unlike the other readers this one takes no fallback, so callers must be ready for null. The type
// is checked first because w1.text only has meaning for a text value. The pointer is the stored
// one, not a copy, so it should not be kept across a change of the property.
const wchar_t* X3DEnvironmentNode::ReadText(const wchar_t* name) const {
  const PropertyValue* value = FindProperty(name);
  return value != nullptr && value->IsText() ? value->w1.text : nullptr;
}

// ---- Viewpoint -----------------------------------------------------------------

Viewpoint::Viewpoint() {
  // Replaces the name the base constructor has just set, so the most derived class wins.
  typeName = TypeName;
  GetData();
  RegisterProperties();
}

Viewpoint::~Viewpoint() { DestroyData(); }

// Each field gets its value and then a descriptor under the same name. The order of the
// AddDescriptor calls must be the same for all viewpoints, because nodes share one descriptor list
// only while they register alike.
void Viewpoint::RegisterProperties() {
  X3DEnvironmentNode::RegisterProperties();
  const SFVec3f p = D::kViewpointPosition;
  SetVectorProperty(PropertyCatalog::Position(), p.x, p.y, p.z);
  AddDescriptor(PropertyCatalog::Position(), PropertyKind::Vector, BoundCode::Lowest, BoundCode::Highest);
  const SFRotation o = D::kViewpointOrientation;
  SetRotationProperty(PropertyCatalog::Orientation(), o.x, o.y, o.z, o.angle);
  AddDescriptor(PropertyCatalog::Orientation(), PropertyKind::Rotation, BoundCode::Lowest, BoundCode::Highest);
  SetFloatProperty(PropertyCatalog::FieldOfView(), D::kFieldOfView);
  // Both ends are excluded: an angle of 0 or of pi is out of range, while the default pi/4, about
  // 0.785, lies inside.
  AddDescriptor(PropertyCatalog::FieldOfView(), PropertyKind::Float, BoundCode::AboveZero, BoundCode::BelowPi);
  SetTextProperty(PropertyCatalog::Description(), L"");
  AddDescriptor(PropertyCatalog::Description(), PropertyKind::Text, BoundCode::None, BoundCode::None);
}

// Falls back on the same constant that RegisterProperties stores, so a missing property reads like
// an untouched one.
SFVec3f Viewpoint::GetPosition() const { return ReadVector(PropertyCatalog::Position(), D::kViewpointPosition); }

SFRotation Viewpoint::GetOrientation() const {
  return ReadRotation(PropertyCatalog::Orientation(), D::kViewpointOrientation);
}

float Viewpoint::GetFieldOfView() const { return ReadFloat(PropertyCatalog::FieldOfView(), D::kFieldOfView); }
const wchar_t* Viewpoint::GetDescription() const { return ReadText(PropertyCatalog::Description()); }

// ---- NavigationInfo ------------------------------------------------------------

NavigationInfo::NavigationInfo() {
  typeName = TypeName;
  GetData();
  RegisterProperties();
}

NavigationInfo::~NavigationInfo() { DestroyData(); }

void NavigationInfo::RegisterProperties() {
  X3DEnvironmentNode::RegisterProperties();
  SetBoolProperty(PropertyCatalog::Headlight(), true);
  AddDescriptor(PropertyCatalog::Headlight(), PropertyKind::Bool, BoundCode::None, BoundCode::None);
  SetFloatProperty(PropertyCatalog::Speed(), 1.0f);
  // Zero is itself allowed here, unlike the lower bound of the field of view.
  AddDescriptor(PropertyCatalog::Speed(), PropertyKind::Float, BoundCode::Zero, BoundCode::Highest);
  // The whole preference list is one text, with the quotes around each style kept as part of it.
  SetTextProperty(PropertyCatalog::Type(), L"\"EXAMINE\" \"ANY\"");
  AddDescriptor(PropertyCatalog::Type(), PropertyKind::Text, BoundCode::None, BoundCode::None);
}

bool NavigationInfo::GetHeadlight() const { return ReadBool(PropertyCatalog::Headlight(), true); }
// The 1.0f repeats the value set in RegisterProperties; the two must stay equal, as must the two
// defaults of the headlight.
float NavigationInfo::GetSpeed() const { return ReadFloat(PropertyCatalog::Speed(), 1.0f); }
const wchar_t* NavigationInfo::GetType() const { return ReadText(PropertyCatalog::Type()); }

// ---- Background ----------------------------------------------------------------

Background::Background() {
  typeName = TypeName;
  GetData();
  RegisterProperties();
}

Background::~Background() { DestroyData(); }

void Background::RegisterProperties() {
  X3DEnvironmentNode::RegisterProperties();
  SetColorProperty(PropertyCatalog::SkyColor(), 0.0f, 0.0f, 0.0f);
  AddDescriptor(PropertyCatalog::SkyColor(), PropertyKind::Color, BoundCode::None, BoundCode::None);
}

SFColor Background::GetSkyColor() const { return ReadColor(PropertyCatalog::SkyColor(), {0.0f, 0.0f, 0.0f}); }
