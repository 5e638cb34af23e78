// The four concrete meshes: which flags each registers, what it counts, and
// its drawing entry point.
#include "X3D/MeshCatalog.h"
#include "X3D/MeshNodes.h"
#include "X3D/NodeDrawing.h"
#include "X3D/PropertyCatalog.h"

namespace {

// The final false marks the flag as editable; the count descriptors in MeshNodes.cpp pass true
// there.
void RegisterFlag(X3DNode& node, const wchar_t* name, bool value) {
  node.SetBoolProperty(name, value);
  node.AddDescriptor(PropertyDescriptor{name, PropertyKind::Bool, BoundCode::None, BoundCode::None, false});
}

// Calls the given drawing method on the installed drawing, and does nothing when none is
// installed. Mesh is deduced from both the method and the object, so pairing a mesh with another
// mesh's method does not compile.
template <typename Mesh>
void Forward(void (NodeDrawing::*entry)(Mesh&, X3DNode*, HDC), Mesh& mesh, X3DNode* parent, HDC dc) {
  if (NodeDrawing* drawing = SceneGraph::InstalledDrawing()) (drawing->*entry)(mesh, parent, dc);
}

}  // namespace

IndexedFaceSet::IndexedFaceSet() {
  typeName = TypeName;
  GetData();
  // The qualified call picks the X3DGeometryNode version directly, so no version from a class in
  // between is run.
  X3DGeometryNode::RegisterProperties();
  RegisterFlag(*this, PropertyCatalog::Solid(), true);
  RegisterFlag(*this, PropertyCatalog::Ccw(), true);
  RegisterFlag(*this, PropertyCatalog::Convex(), true);
  SetFloatProperty(PropertyCatalog::CreaseAngle(), 0.0f);
  AddDescriptor(PropertyCatalog::CreaseAngle(), PropertyKind::Float, BoundCode::Zero, BoundCode::Highest);
  RegisterFlag(*this, PropertyCatalog::ColorPerVertex(), true);
  RegisterFlag(*this, PropertyCatalog::NormalPerVertex(), true);
  // This has to be called from the concrete constructor. It asks the virtual PrimitiveCountName,
  // and during the base constructor that call would still reach the base version, which returns
  // null, so FaceCount would not be registered.
  RegisterCounts();
}
IndexedFaceSet::~IndexedFaceSet() { DestroyData(); }
const wchar_t* IndexedFaceSet::PrimitiveCountName() const { return PropertyCatalog::FaceCount(); }
// Indices 0 1 2 -1 3 4 5 6 -1 count as two faces.
int32_t IndexedFaceSet::CountPrimitives() { return SceneGraph::CountIndexRuns(GetIndex(MeshIndex::Coord)); }

// Convex and CreaseAngle are not registered for triangles, so GetConvex and GetCreaseAngle answer
// their fallbacks, true and 0.
IndexedTriangleSet::IndexedTriangleSet() {
  typeName = TypeName;
  GetData();
  X3DGeometryNode::RegisterProperties();
  RegisterFlag(*this, PropertyCatalog::Solid(), true);
  RegisterFlag(*this, PropertyCatalog::Ccw(), true);
  RegisterFlag(*this, PropertyCatalog::ColorPerVertex(), true);
  RegisterFlag(*this, PropertyCatalog::NormalPerVertex(), true);
  RegisterCounts();
}
IndexedTriangleSet::~IndexedTriangleSet() { DestroyData(); }
const wchar_t* IndexedTriangleSet::PrimitiveCountName() const { return PropertyCatalog::TriangleCount(); }
// The integer division ignores an incomplete last triangle: 7 indices give 2.
int32_t IndexedTriangleSet::CountPrimitives() { return static_cast<int32_t>(GetIndex(MeshIndex::Coord).size() / 3); }

// Of the mesh flags, lines register only ColorPerVertex.
IndexedLineSet::IndexedLineSet() {
  typeName = TypeName;
  GetData();
  X3DGeometryNode::RegisterProperties();
  RegisterFlag(*this, PropertyCatalog::ColorPerVertex(), true);
  RegisterCounts();
}
IndexedLineSet::~IndexedLineSet() { DestroyData(); }
const wchar_t* IndexedLineSet::PrimitiveCountName() const { return PropertyCatalog::LineCount(); }
int32_t IndexedLineSet::CountPrimitives() { return SceneGraph::CountIndexRuns(GetIndex(MeshIndex::Coord)); }

// A point set has no flags, and PrimitiveCountName keeps returning null, so PointCount is the one
// count it gets.
PointSet::PointSet() {
  typeName = TypeName;
  GetData();
  X3DGeometryNode::RegisterProperties();
  RegisterCounts();
}
PointSet::~PointSet() { DestroyData(); }

// The Render methods hold no drawing code; each names the NodeDrawing method for its own type and
// leaves the rest to Forward.
void IndexedFaceSet::Render(X3DNode* parent, HDC dc) { Forward(&NodeDrawing::DrawIndexedFaceSet, *this, parent, dc); }
void IndexedTriangleSet::Render(X3DNode* parent, HDC dc) {
  Forward(&NodeDrawing::DrawIndexedTriangleSet, *this, parent, dc);
}
void IndexedLineSet::Render(X3DNode* parent, HDC dc) { Forward(&NodeDrawing::DrawIndexedLineSet, *this, parent, dc); }
void PointSet::Render(X3DNode* parent, HDC dc) { Forward(&NodeDrawing::DrawPointSet, *this, parent, dc); }
