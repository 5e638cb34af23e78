// The mesh nodes in the model: their children in the one walk, ownership,
// counts, change stamps, bounds and the catalogue entries of their rows.
#include <gtest/gtest.h>

#include <cmath>
#include <cwctype>
#include <iterator>
#include <string>
#include <vector>

#include "X3D/MeshCatalog.h"
#include "X3D/MeshNodes.h"
#include "X3D/NodeChildren.h"
#include "X3D/SceneBounds.h"
#include "X3D/TransformMatrix.h"
#include "wexo/core.h"

namespace {

// Tests the nodes that describe meshes by their vertex lists and index lists. List builds a filled
// child node, ChildTypes turns the child walk into type names, and IntOf reads a count row back
// through the property system, so most checks see what a reader of the properties would see. A
// list handed to a mesh setter belongs to the mesh from then on and is deleted with it. The later
// tests pass meshes through the bounds functions and compare the mesh catalogue with its accessors
// and the description lookup.
template <typename Node>
Node* List(std::vector<float> values) {
  Node* node = VISTREL_NEW(Node);
  // Moves the values out of the by-value parameter, which saves a second copy of the list.
  node->SetValues(std::move(values));
  return node;
}

std::vector<std::string> ChildTypes(X3DNode& node) {
  std::vector<std::string> types;
  SceneGraph::ForEachChild(node, [&types](X3DNode& child) { types.emplace_back(child.GetTypeName()); });
  return types;
}

int32_t IntOf(X3DNode& node, const wchar_t* name) {
  const PropertyValue* value = node.FindProperty(name);
  // Both a missing property and one of another kind give -99. A count cannot be negative, so a
  // failed lookup cannot pass for an expected value.
  return value != nullptr && value->kind == PropertyKind::Int ? value->w1.i : -99;
}

TEST(MeshNodes, ChildrenAreWalkedInTreeOrderAndDeletedWithTheMesh) {
  const size_t before = CMemoryTracker_GetLiveCount();
  auto* mesh = VISTREL_NEW(IndexedFaceSet);
  EXPECT_TRUE(ChildTypes(*mesh).empty());
  EXPECT_FALSE(SceneGraph::HasChildren(*mesh));
  // The children are set in the reverse of the order expected below, so the walk must follow the
  // fixed order of the links and not the order of the calls.
  mesh->SetTexCoord(List<TextureCoordinate>({0, 0}));
  mesh->SetColor(List<ColorRGBA>({1, 0, 0, 1}));
  mesh->SetNormal(List<Normal>({0, 0, 1}));
  mesh->SetCoordinate(List<Coordinate>({0, 0, 0}));
  EXPECT_EQ(ChildTypes(*mesh), (std::vector<std::string>{"Coordinate", "Normal", "ColorRGBA", "TextureCoordinate"}));
  // A mesh without any child is deleted as well, which covers destruction with all links empty.
  VISTREL_DELETE(VISTREL_NEW(PointSet));
  VISTREL_DELETE(mesh);
  EXPECT_EQ(CMemoryTracker_GetLiveCount(), before);
}

TEST(MeshNodes, SettersHandTheEarlierChildBack) {
  auto* mesh = VISTREL_NEW(IndexedLineSet);
  Coordinate* first = VISTREL_NEW(Coordinate);
  EXPECT_EQ(mesh->SetCoordinate(first), nullptr);
  // Null detaches the list and hands it back, so the mesh no longer deletes it and the test has
  // to.
  EXPECT_EQ(mesh->SetCoordinate(nullptr), first);
  VISTREL_DELETE(first);
  VISTREL_DELETE(mesh);
}

TEST(MeshNodes, CountsFollowTheListsAndAreReadOnlyRows) {
  auto* faces = VISTREL_NEW(IndexedFaceSet);
  // A -1 ends a face. The runs are 0 1 2, then 2 3 0, an empty run between two -1 values, and 1 2
  // 3 without an end mark. The empty run does not count and the open last one does, which makes 3
  // faces.
  faces->SetIndex(MeshIndex::Coord, {0, 1, 2, -1, -1, 2, 3, 0, -1, 1, 2, 3});
  // Thirteen values at three per point give 4 points, with the 9 left over.
  auto* points = List<Coordinate>({0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 9});
  EXPECT_EQ(points->GetItemCount(), 4u) << "the partial point is dropped";
  faces->SetCoordinate(points);
  EXPECT_EQ(IntOf(*faces, PropertyCatalog::PointCount()), 4);
  EXPECT_EQ(IntOf(*faces, PropertyCatalog::FaceCount()), 3);
  EXPECT_EQ(IntOf(*points, PropertyCatalog::PointCount()), 4);
  // A child's list changed after linking: the reader refreshes the mesh's counts.
  points->SetValues({0, 0, 0});
  // The mesh keeps its count as a stored row, so it is refreshed before it is read again; the
  // three values now in the list make 1 point.
  faces->RefreshCounts();
  EXPECT_EQ(IntOf(*faces, PropertyCatalog::PointCount()), 1);

  for (const PropertyDescriptor& descriptor : faces->GetDescriptors()) {
    SCOPED_TRACE(std::wstring(descriptor.name));
    // Checked in both directions: the integer rows are the derived counts and must be read-only,
    // and rows of any other kind must stay editable.
    EXPECT_EQ(descriptor.readOnly, descriptor.kind == PropertyKind::Int);
    EXPECT_NE(GetPropertyDescription(descriptor.name), nullptr) << "catalogued";
    if (std::wstring(descriptor.name) == L"CreaseAngle") {
      EXPECT_EQ(descriptor.lowerBound, BoundCode::Zero);
      EXPECT_EQ(descriptor.upperBound, BoundCode::Highest);
    }
  }
  VISTREL_DELETE(faces);

  auto* triangles = VISTREL_NEW(IndexedTriangleSet);
  // Triangles need no end mark: seven indices at three each give 2, and the single index left over
  // is ignored.
  triangles->SetIndex(MeshIndex::Coord, {0, 1, 2, 2, 3, 0, 1});
  EXPECT_EQ(IntOf(*triangles, PropertyCatalog::TriangleCount()), 2);
  VISTREL_DELETE(triangles);
  auto* lines = VISTREL_NEW(IndexedLineSet);
  // Each -1 closes a line, and the final one does not open a third, empty line.
  lines->SetIndex(MeshIndex::Coord, {0, 1, -1, 2, 3, -1});
  EXPECT_EQ(IntOf(*lines, PropertyCatalog::LineCount()), 2);
  VISTREL_DELETE(lines);
}

TEST(MeshNodes, TheContentStampMovesOnEveryChangeOfAListOrLink) {
  auto* mesh = VISTREL_NEW(IndexedFaceSet);
  auto* points = VISTREL_NEW(Coordinate);
  std::vector<uint64_t> stamps{mesh->GetContentStamp()};
  mesh->SetCoordinate(points);
  stamps.push_back(mesh->GetContentStamp());
  // Changes only the child, yet the stamp read from the mesh must grow. Whoever caches something
  // built from a mesh can therefore watch the mesh's stamp alone.
  points->SetValues({1, 2, 3});
  stamps.push_back(mesh->GetContentStamp());
  mesh->SetIndex(MeshIndex::Coord, {0, 0, 0});
  stamps.push_back(mesh->GetContentStamp());
  auto* other = VISTREL_NEW(IndexedFaceSet);  // a new node's stamp never repeats an old one
  stamps.push_back(other->GetContentStamp());
  // Strictly greater, so an equal stamp fails too. The last pair compares two different meshes, so
  // stamps have to rise across nodes and not just within one.
  for (size_t i = 1; i < stamps.size(); ++i) EXPECT_GT(stamps[i], stamps[i - 1]) << i;
  // Index 3 is the stamp taken after SetIndex. It must have survived both the repeated reading and
  // the creation of the other mesh.
  EXPECT_EQ(mesh->GetContentStamp(), stamps[3]) << "reading changes nothing";
  VISTREL_DELETE(other);
  VISTREL_DELETE(mesh);
}

TEST(MeshNodes, FlagsHaveTheirDefaults) {
  auto* mesh = VISTREL_NEW(IndexedFaceSet);
  EXPECT_TRUE(mesh->GetSolid());
  EXPECT_TRUE(mesh->GetCcw());
  EXPECT_TRUE(mesh->GetConvex());
  EXPECT_TRUE(mesh->GetColorPerVertex());
  EXPECT_TRUE(mesh->GetNormalPerVertex());
  EXPECT_EQ(mesh->GetCreaseAngle(), 0.0f);
  EXPECT_EQ(mesh->FindProperty(PropertyCatalog::Size()), nullptr) << "a mesh has no size";
  VISTREL_DELETE(mesh);
}

TEST(MeshNodes, BoundsAreThoseOfTheFinitePoints) {
  auto* mesh = VISTREL_NEW(PointSet);
  EXPECT_TRUE(GeometryBounds(*mesh).empty);
  // The third point has a NaN x and is left out as a whole. If its other coordinates counted, the
  // upper corner would have 100 for y and z instead of 5 and 3.
  mesh->SetCoordinate(List<Coordinate>({1, 2, 3, -1, 5, 0, NAN, 100, 100, 2, -2, 1}));
  const BoundingBox box = GeometryBounds(*mesh);
  ASSERT_FALSE(box.empty);
  EXPECT_EQ(std::vector<float>(box.min, box.min + 3), (std::vector<float>{-1, -2, 0}));
  EXPECT_EQ(std::vector<float>(box.max, box.max + 3), (std::vector<float>{2, 5, 3}));

  ShapePlacement placed;
  placed.geometry = mesh;
  // Doubles y and moves x by 10: x from -1..2 becomes 9..12, y from -2..5 becomes -4..10, and z
  // stays 0..3.
  placed.matrix = TranslationMatrix(10, 0, 0) * ScaleMatrix(1, 2, 1);
  const BoundingBox world = PlacedBounds(placed);
  EXPECT_EQ(std::vector<float>(world.min, world.min + 3), (std::vector<float>{9, -4, 0}));
  EXPECT_EQ(std::vector<float>(world.max, world.max + 3), (std::vector<float>{12, 10, 3}));

  VISTREL_DELETE(mesh);
}

TEST(MeshNodes, AMeshWithoutPointsAddsNothingToThePlacedBounds) {
  auto* mesh = VISTREL_NEW(IndexedFaceSet);
  ShapePlacement placed;
  placed.geometry = mesh;
  placed.matrix = TranslationMatrix(10, 0, 0);
  // An empty box has no corners to move. It must stay empty under the matrix and not turn into a
  // point at 10, 0, 0, which would stretch the bounds of a scene.
  EXPECT_TRUE(PlacedBounds(placed).empty);
  VISTREL_DELETE(mesh);
}

TEST(MeshCatalog, AccessorsYieldTheEntriesInOrderAndEveryEntryIsDescribed) {
  // The order of this list is what is tested: position i must return the name in MeshEntries[i]. A
  // new mesh entry needs its accessor here at the same position, or the size check stops the test.
  const wchar_t* (*const accessors[])() = {
      PropertyCatalog::Ccw,        PropertyCatalog::Convex,        PropertyCatalog::CreaseAngle,
      PropertyCatalog::ColorPerVertex, PropertyCatalog::NormalPerVertex, PropertyCatalog::PointCount,
      PropertyCatalog::FaceCount,  PropertyCatalog::TriangleCount, PropertyCatalog::LineCount,
      PropertyCatalog::VectorCount, PropertyCatalog::ColorCount};
  ASSERT_EQ(std::size(accessors), static_cast<size_t>(PropertyCatalog::MeshCount));
  for (int i = 0; i < PropertyCatalog::MeshCount; ++i) {
    // For wide string pointers EXPECT_EQ compares addresses, not text, so the accessor has to
    // return the entry's own pointer. The same goes for the description on the next line.
    EXPECT_EQ(accessors[i](), PropertyCatalog::MeshEntries[i].name);
    EXPECT_EQ(GetPropertyDescription(accessors[i]()), PropertyCatalog::MeshEntries[i].description);
    // The page's attribute name with its first letter raised.
    EXPECT_TRUE(std::iswupper(accessors[i]()[0]));
  }
  // The lookup respects case, so the lower-case spelling finds nothing.
  EXPECT_EQ(GetPropertyDescription(L"ccw"), nullptr);
}

}  // namespace
