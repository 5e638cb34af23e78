// The mesh geometries and their property nodes: lists, child links, counts and
// the change numbers the drawing keys its arrays by.
#include "X3D/MeshNodes.h"

#include <utility>

#include "X3D/MeshCatalog.h"
#include "X3D/NodeDrawing.h"
#include "X3D/PropertyCatalog.h"

namespace {

// One sequence for every list and link change in the process: a number is
// never handed out twice, so a stamp never matches a later content by chance.
uint64_t NextRevision() {
  // The first number handed out is 1. That keeps 0 free to mean "no number yet", which both
  // GetData methods test for.
  static uint64_t last = 0;
  return ++last;
}

// The final true marks the property as read-only, since the value is derived from a list.
void AddCountDescriptor(X3DNode& node, const wchar_t* name) {
  node.AddDescriptor(PropertyDescriptor{name, PropertyKind::Int, BoundCode::None, BoundCode::None, true});
}

// Swaps the pointers and deletes nothing. The old child passes to the caller, who becomes
// responsible for it.
template <typename Child>
Child* Replace(Child*& slot, Child* child) {
  Child* previous = slot;
  slot = child;
  return previous;
}

}  // namespace

// ---- property nodes ---------------------------------------------------------------

X3DGeometricPropertyNode::X3DGeometricPropertyNode(int components, const wchar_t* count)
    : componentCount(components), countName(count) {
  typeName = TypeName;
}
X3DGeometricPropertyNode::~X3DGeometricPropertyNode() { DestroyData(); }

// A record is numbered as soon as it is first fetched, even with an empty list. A new node that
// happens to get the address of a deleted one therefore does not share its revision.
PointListData* X3DGeometricPropertyNode::GetData() {
  PointListData* record = EnsureData<PointListData>(__FILE__, __LINE__);
  if (record->revision == 0) record->revision = NextRevision();
  return record;
}

// The count property has to exist under countName, which each concrete type picks through its base
// constructor, for example VectorCount for normals.
void X3DGeometricPropertyNode::RegisterProperties() {
  X3DNode::RegisterProperties();
  SetIntProperty(countName, 0);
  AddCountDescriptor(*this, countName);
}

const std::vector<float>& X3DGeometricPropertyNode::GetValues() { return GetData()->values; }

size_t X3DGeometricPropertyNode::GetItemCount() {
  return GetData()->values.size() / static_cast<size_t>(componentCount);
}

// Replaces the whole list and gives it a new number. A mesh holding this node sees the change
// through GetContentStamp, but its own PointCount property stays as it was until RefreshCounts
// runs on the mesh.
void X3DGeometricPropertyNode::SetValues(std::vector<float> values) {
  // Cuts the list to whole items. With 3 components, 8 numbers leave a remainder of 2, so 6 are
  // kept, making two points. Code that walks the list item by item relies on this.
  values.resize(values.size() - values.size() % static_cast<size_t>(componentCount));
  PointListData* record = GetData();
  record->values = std::move(values);
  record->revision = NextRevision();
  // GetItemCount reads the record, so this must come after the list has been moved in; values
  // itself is no longer usable here.
  SetIntProperty(countName, static_cast<int32_t>(GetItemCount()));
}

uint64_t X3DGeometricPropertyNode::GetRevision() { return GetData()->revision; }

Coordinate::Coordinate() : X3DGeometricPropertyNode(3, PropertyCatalog::PointCount()) {
  typeName = TypeName;
  GetData();
  RegisterProperties();
}
Coordinate::~Coordinate() { DestroyData(); }

Normal::Normal() : X3DGeometricPropertyNode(3, PropertyCatalog::VectorCount()) {
  typeName = TypeName;
  GetData();
  RegisterProperties();
}
Normal::~Normal() { DestroyData(); }

X3DColorNode::X3DColorNode(int components) : X3DGeometricPropertyNode(components, PropertyCatalog::ColorCount()) {
  typeName = TypeName;
}
X3DColorNode::~X3DColorNode() { DestroyData(); }

Color::Color() : X3DColorNode(3) {
  typeName = TypeName;
  GetData();
  RegisterProperties();
}
Color::~Color() { DestroyData(); }

// Shares the ColorCount name with Color but takes four numbers per item. Eight numbers make two
// whole items here, while a Color would also keep two but drop the last two numbers.
ColorRGBA::ColorRGBA() : X3DColorNode(4) {
  typeName = TypeName;
  GetData();
  RegisterProperties();
}
ColorRGBA::~ColorRGBA() { DestroyData(); }

TextureCoordinate::TextureCoordinate() : X3DGeometricPropertyNode(2, PropertyCatalog::PointCount()) {
  typeName = TypeName;
  GetData();
  RegisterProperties();
}
TextureCoordinate::~TextureCoordinate() { DestroyData(); }

// ---- the mesh level ---------------------------------------------------------------

X3DMeshGeometryNode::X3DMeshGeometryNode() { typeName = TypeName; }

X3DMeshGeometryNode::~X3DMeshGeometryNode() {
  // The concrete class's destructor has already run DestroyData by this point, so ForgetMesh can
  // go by the mesh's address but not by its lists.
  if (NodeDrawing* drawing = SceneGraph::InstalledDrawing()) drawing->ForgetMesh(*this);
  DestroyData();
}

// As in the property nodes, revision 0 marks a record that has just been made, and it gets its
// number here.
MeshData* X3DMeshGeometryNode::GetData() {
  MeshData* record = EnsureData<MeshData>(__FILE__, __LINE__);
  if (record->revision == 0) record->revision = NextRevision();
  return record;
}

void X3DMeshGeometryNode::ReleaseContent() {
  // Looks at the data pointer directly, because GetData would create a record just to empty it.
  if (data == nullptr) return;
  DeleteChildren();
  auto* record = static_cast<MeshData*>(data);
  // The children are deleted at this point, so the links must be cleared, or the getters would
  // hand out dangling pointers.
  record->coordinate = nullptr;
  record->normal = nullptr;
  record->color = nullptr;
  record->texCoord = nullptr;
  ReleaseTextPayloads();
}

Coordinate* X3DMeshGeometryNode::GetCoordinate() { return GetData()->coordinate; }
Normal* X3DMeshGeometryNode::GetNormal() { return GetData()->normal; }
X3DColorNode* X3DMeshGeometryNode::GetColor() { return GetData()->color; }
TextureCoordinate* X3DMeshGeometryNode::GetTexCoord() { return GetData()->texCoord; }

// Passing null detaches the child. The returned node is no longer owned by the mesh, unless the
// same pointer was passed in again: then it is still linked and must not be deleted.
Coordinate* X3DMeshGeometryNode::SetCoordinate(Coordinate* coordinate) {
  Coordinate* previous = Replace(GetData()->coordinate, coordinate);
  Touch();
  return previous;
}

Normal* X3DMeshGeometryNode::SetNormal(Normal* normal) {
  Normal* previous = Replace(GetData()->normal, normal);
  Touch();
  return previous;
}

// The slot has the base type, so it takes a Color or a ColorRGBA. Code reading the values should
// ask GetComponentCount for the item size.
X3DColorNode* X3DMeshGeometryNode::SetColor(X3DColorNode* color) {
  X3DColorNode* previous = Replace(GetData()->color, color);
  Touch();
  return previous;
}

TextureCoordinate* X3DMeshGeometryNode::SetTexCoord(TextureCoordinate* texCoord) {
  TextureCoordinate* previous = Replace(GetData()->texCoord, texCoord);
  Touch();
  return previous;
}

// The enum value is the position in the record's array of four lists, so a new MeshIndex value
// needs a larger array.
const std::vector<int32_t>& X3DMeshGeometryNode::GetIndex(MeshIndex which) {
  return GetData()->indices[static_cast<int>(which)];
}

// The list is stored as given, with no check against the number of points. Touch follows the move,
// so the face, triangle or line count is taken from the new list.
void X3DMeshGeometryNode::SetIndex(MeshIndex which, std::vector<int32_t> indices) {
  GetData()->indices[static_cast<int>(which)] = std::move(indices);
  Touch();
}

uint64_t X3DMeshGeometryNode::GetContentStamp() {
  // Every change takes a number above all earlier ones, so the largest moves on each change.
  MeshData* record = GetData();
  // With the mesh at 5, its coordinate at 9 and its normal at 7, the stamp is 9. Detaching the
  // coordinate gives the mesh a new number, at least 10, so the stamp rises even though the child
  // with the largest number is gone.
  uint64_t stamp = record->revision;
  X3DGeometricPropertyNode* children[] = {record->coordinate, record->normal, record->color, record->texCoord};
  for (X3DGeometricPropertyNode* child : children) {
    if (child != nullptr && child->GetRevision() > stamp) stamp = child->GetRevision();
  }
  return stamp;
}

// Has to run after each change to a link or index list: it makes the stamp move and brings the
// count properties into line.
void X3DMeshGeometryNode::Touch() {
  GetData()->revision = NextRevision();
  RefreshCounts();
}

// Registers the counts as 0; RefreshCounts later fills in the real numbers. It relies on the
// virtual PrimitiveCountName, so the concrete constructors call it.
void X3DMeshGeometryNode::RegisterCounts() {
  SetIntProperty(PropertyCatalog::PointCount(), 0);
  AddCountDescriptor(*this, PropertyCatalog::PointCount());
  if (const wchar_t* name = PrimitiveCountName()) {
    SetIntProperty(name, 0);
    AddCountDescriptor(*this, name);
  }
}

// Writes into properties that already exist and skips those that are absent, so it adds none. A
// mesh without a coordinate node shows 0 points.
void X3DMeshGeometryNode::RefreshCounts() {
  Coordinate* coordinate = GetData()->coordinate;
  const size_t points = coordinate != nullptr ? coordinate->GetItemCount() : 0;
  if (PropertyValue* value = FindProperty(PropertyCatalog::PointCount())) value->w1.i = static_cast<int32_t>(points);
  if (const wchar_t* name = PrimitiveCountName()) {
    if (PropertyValue* value = FindProperty(name)) value->w1.i = CountPrimitives();
  }
}

// These getters serve all meshes, including those that do not register the flag. An IndexedLineSet
// has no Solid property, for instance, and answers true.
bool X3DMeshGeometryNode::GetSolid() const { return ReadBool(PropertyCatalog::Solid(), true); }
bool X3DMeshGeometryNode::GetCcw() const { return ReadBool(PropertyCatalog::Ccw(), true); }
bool X3DMeshGeometryNode::GetConvex() const { return ReadBool(PropertyCatalog::Convex(), true); }
bool X3DMeshGeometryNode::GetColorPerVertex() const { return ReadBool(PropertyCatalog::ColorPerVertex(), true); }
bool X3DMeshGeometryNode::GetNormalPerVertex() const { return ReadBool(PropertyCatalog::NormalPerVertex(), true); }
float X3DMeshGeometryNode::GetCreaseAngle() const { return ReadFloat(PropertyCatalog::CreaseAngle(), 0.0f); }

namespace SceneGraph {

// A run is counted at its first index, so a missing final -1 makes no difference and repeated -1
// entries add nothing: 0 1 2 -1 -1 3 4 gives 2, and an empty list gives 0.
int32_t CountIndexRuns(const std::vector<int32_t>& indices) {
  int32_t runs = 0;
  bool inRun = false;
  for (int32_t index : indices) {
    // Only -1 separates runs; another negative number is treated as an ordinary index.
    if (index == -1) {
      inRun = false;
    } else if (!inRun) {
      inRun = true;
      ++runs;
    }
  }
  return runs;
}

}  // namespace SceneGraph
