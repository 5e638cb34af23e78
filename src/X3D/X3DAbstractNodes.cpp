// The abstract levels between the root and the concrete nodes: their type
// names, the bounded-object and primitive registrations, and the owned links
// of grouping nodes and shapes.
#include "X3D/PropertyCatalog.h"
#include "X3D/X3DNodeAbstracts.h"
#include "X3D/X3DNodeSimple.h"

// Base constructors run first and each level overwrites typeName, so the most derived class leaves
// its own name.
X3DChildNode::X3DChildNode() { typeName = TypeName; }
// Each level calls DestroyData because its virtual release step still works only while that class
// is being destroyed. The most derived call frees the record and sets data to null; the base
// destructors that follow then find nothing to do.
X3DChildNode::~X3DChildNode() { DestroyData(); }

// ---- X3DBoundedObject ----------------------------------------------------------

X3DBoundedObject::X3DBoundedObject() { typeName = TypeName; }
X3DBoundedObject::~X3DBoundedObject() { DestroyData(); }

void X3DBoundedObject::RegisterProperties() {
  X3DChildNode::RegisterProperties();
  SetBoolProperty(PropertyCatalog::Render(), true);
  AddDescriptor(PropertyCatalog::Render(), PropertyKind::Bool, BoundCode::None, BoundCode::None);
  SetVectorProperty(PropertyCatalog::BBoxCenter(), 0.0f, 0.0f, 0.0f);
  AddDescriptor(PropertyCatalog::BBoxCenter(), PropertyKind::Vector, BoundCode::Lowest, BoundCode::Highest);
  // In X3D a size of -1 -1 -1 means that no bounding box was given.
  SetVectorProperty(PropertyCatalog::BBoxSize(), -1.0f, -1.0f, -1.0f);
  AddDescriptor(PropertyCatalog::BBoxSize(), PropertyKind::Vector, BoundCode::Lowest, BoundCode::Highest);
}

// A node without a Render entry counts as rendered.
bool X3DBoundedObject::GetRender() const { return ReadBool(PropertyCatalog::Render(), true); }

// ---- X3DGroupingNode -----------------------------------------------------------

X3DGroupingNode::X3DGroupingNode() { typeName = TypeName; }
X3DGroupingNode::~X3DGroupingNode() { DestroyData(); }

// The record is created as GroupingData, which is what makes the static_cast in ReleaseContent
// valid.
GroupingData* X3DGroupingNode::GetData() { return EnsureData<GroupingData>(__FILE__, __LINE__); }

void X3DGroupingNode::ReleaseContent() {
  // Tests data directly, since GetData could create a record just to empty it.
  if (data == nullptr) return;
  // Deletion needs the list, so it comes before the clear; the texts follow, and the record itself
  // is left for DestroyData.
  DeleteChildren();
  static_cast<GroupingData*>(data)->children.clear();
  ReleaseTextPayloads();
}

void X3DGroupingNode::AddChild(X3DBoundedObject* child) {
  // The pointer is kept as an owned link, which ReleaseContent gives up through DeleteChildren;
  // null is ignored.
  if (child != nullptr) GetData()->children.push_back(child);
}

const std::vector<X3DBoundedObject*>& X3DGroupingNode::GetChildren() { return GetData()->children; }

X3DTransformNode::X3DTransformNode() { typeName = TypeName; }
X3DTransformNode::~X3DTransformNode() { DestroyData(); }

// ---- X3DShapeNode --------------------------------------------------------------

X3DShapeNode::X3DShapeNode() { typeName = TypeName; }
X3DShapeNode::~X3DShapeNode() { DestroyData(); }

ShapeData* X3DShapeNode::GetData() { return EnsureData<ShapeData>(__FILE__, __LINE__); }

void X3DShapeNode::ReleaseContent() {
  if (data == nullptr) return;
  DeleteChildren();
  auto* record = static_cast<ShapeData*>(data);
  // Both links are reset after the deletion, so GetAppearance and GetGeometry return null instead
  // of a deleted node if the shape is used again.
  record->appearance = nullptr;
  record->geometry = nullptr;
  ReleaseTextPayloads();
}

Appearance* X3DShapeNode::GetAppearance() { return GetData()->appearance; }
X3DSpatialGeometryNode* X3DShapeNode::GetGeometry() { return GetData()->geometry; }

// The old appearance is handed back, not deleted: replacing A by B returns A, and the shape no
// longer refers to it, so the caller must deal with it. Passing null detaches the appearance.
Appearance* X3DShapeNode::SetAppearance(Appearance* appearance) {
  Appearance* previous = GetData()->appearance;
  GetData()->appearance = appearance;
  return previous;
}

// Follows the same rule as SetAppearance: the replaced geometry goes back to the caller undeleted.
X3DSpatialGeometryNode* X3DShapeNode::SetGeometry(X3DSpatialGeometryNode* geometry) {
  X3DSpatialGeometryNode* previous = GetData()->geometry;
  GetData()->geometry = geometry;
  return previous;
}

// ---- appearance and geometry levels --------------------------------------------

X3DAppearanceNode::X3DAppearanceNode() { typeName = TypeName; }
X3DAppearanceNode::~X3DAppearanceNode() { DestroyData(); }

X3DAppearanceChildNode::X3DAppearanceChildNode() { typeName = TypeName; }
X3DAppearanceChildNode::~X3DAppearanceChildNode() { DestroyData(); }

X3DMaterialNode::X3DMaterialNode() { typeName = TypeName; }
X3DMaterialNode::~X3DMaterialNode() { DestroyData(); }

X3DTextureNode::X3DTextureNode() { typeName = TypeName; }
X3DTextureNode::~X3DTextureNode() { DestroyData(); }

X3DGeometryNode::X3DGeometryNode() { typeName = TypeName; }
X3DGeometryNode::~X3DGeometryNode() { DestroyData(); }

// No property is registered here; until RegisterProperties runs, GetSize and IsSolid answer with
// their fallbacks.
X3DSpatialGeometryNode::X3DSpatialGeometryNode() { typeName = TypeName; }
X3DSpatialGeometryNode::~X3DSpatialGeometryNode() { DestroyData(); }

void X3DSpatialGeometryNode::RegisterProperties() {
  X3DGeometryNode::RegisterProperties();
  SetVectorProperty(PropertyCatalog::Size(), 2.0f, 2.0f, 2.0f);
  AddDescriptor(PropertyCatalog::Size(), PropertyKind::Vector, BoundCode::AboveZero, BoundCode::Highest);
  RegisterSolid();
}

// Touches only Solid. Calling it alone leaves the geometry without a Size entry, and GetSize then
// answers 2, 2, 2.
void X3DSpatialGeometryNode::RegisterSolid() {
  SetBoolProperty(PropertyCatalog::Solid(), true);
  AddDescriptor(PropertyCatalog::Solid(), PropertyKind::Bool, BoundCode::None, BoundCode::None);
}

// The fallbacks here and in IsSolid equal the registered defaults, so change each pair together.
SFVec3f X3DSpatialGeometryNode::GetSize() const { return ReadVector(PropertyCatalog::Size(), {2.0f, 2.0f, 2.0f}); }
bool X3DSpatialGeometryNode::IsSolid() const { return ReadBool(PropertyCatalog::Solid(), true); }
