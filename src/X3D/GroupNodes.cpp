// The grouping nodes of GroupNodes.h: their fields with X3D's defaults, and
// the Switch's choice.
#include "X3D/GroupNodes.h"

#include <cmath>

#include "X3D/PropertyCatalog.h"

Group::Group() {
  typeName = TypeName;
  GetData();
  X3DGroupingNode::RegisterProperties();
}

Group::~Group() { DestroyData(); }

// ---- Switch ---------------------------------------------------------------------

Switch::Switch() {
  typeName = TypeName;
  GetData();
  X3DGroupingNode::RegisterProperties();
  // The default of -1 names no child, so a new Switch draws nothing until a choice is set.
  SetFloatProperty(PropertyCatalog::WhichChoice(), -1.0f);
  AddDescriptor(PropertyCatalog::WhichChoice(), PropertyKind::Float, BoundCode::Lowest, BoundCode::Highest);
}

Switch::~Switch() { DestroyData(); }

int Switch::GetWhichChoice() const {
  // Rounding down matters for negative fractions: -0.5 becomes -1 and chooses nothing, whereas a
  // plain cast would give 0 and draw the first child. A choice of 1.7 becomes 1.
  const float choice = std::floor(ReadFloat(PropertyCatalog::WhichChoice(), -1.0f));
  // Past the int range (or NaN) no child can be meant.
  return choice >= 0.0f && choice < 2147483520.0f ? static_cast<int>(choice) : -1;
}

// A float holds whole numbers exactly only up to 16777216; 16777217 would be stored as 16777216.
void Switch::SetWhichChoice(int index) { SetFloatProperty(PropertyCatalog::WhichChoice(), static_cast<float>(index)); }

// With three children the choices 0 to 2 name one and 3 gives null. The index is checked at each
// call, so a choice left over after children were removed is harmless. The child still belongs to
// the group.
X3DBoundedObject* Switch::GetChosenChild() {
  const int choice = GetWhichChoice();
  const std::vector<X3DBoundedObject*>& children = GetChildren();
  return choice >= 0 && static_cast<size_t>(choice) < children.size() ? children[static_cast<size_t>(choice)] : nullptr;
}

// ---- LOD, Billboard, Anchor, Collision ------------------------------------------

LOD::LOD() {
  typeName = TypeName;
  GetData();
  X3DGroupingNode::RegisterProperties();
}

LOD::~LOD() { DestroyData(); }

Billboard::Billboard() {
  typeName = TypeName;
  GetData();
  X3DGroupingNode::RegisterProperties();
  // GetAxisOfRotation repeats this axis as its fallback, so the two must change together.
  SetVectorProperty(PropertyCatalog::AxisOfRotation(), 0.0f, 1.0f, 0.0f);
  AddDescriptor(PropertyCatalog::AxisOfRotation(), PropertyKind::Vector, BoundCode::Lowest, BoundCode::Highest);
}

Billboard::~Billboard() { DestroyData(); }

SFVec3f Billboard::GetAxisOfRotation() const {
  return ReadVector(PropertyCatalog::AxisOfRotation(), {0.0f, 1.0f, 0.0f});
}

Anchor::Anchor() {
  typeName = TypeName;
  GetData();
  X3DGroupingNode::RegisterProperties();
  // Empty texts, not absent ones, so the grid lists all three from the start.
  for (const wchar_t* name : {PropertyCatalog::Url(), PropertyCatalog::Description(), PropertyCatalog::Parameter()}) {
    // The three texts share one loop, so their order in the braces is also the order of their
    // descriptors.
    SetTextProperty(name, L"");
    AddDescriptor(name, PropertyKind::Text, BoundCode::None, BoundCode::None);
  }
}

Anchor::~Anchor() { DestroyData(); }

Collision::Collision() {
  typeName = TypeName;
  GetData();
  X3DGroupingNode::RegisterProperties();
  // Also the fallback in GetEnabled, so a collision group counts as enabled unless the property
  // says otherwise.
  SetBoolProperty(PropertyCatalog::Enabled(), true);
  AddDescriptor(PropertyCatalog::Enabled(), PropertyKind::Bool, BoundCode::None, BoundCode::None);
}

Collision::~Collision() { DestroyData(); }

bool Collision::GetEnabled() const { return ReadBool(PropertyCatalog::Enabled(), true); }
