// The arrays a mesh is drawn from, built without GL: which faces, lines and
// points are kept, and the normals, colours and texture coordinates of each
// vertex.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Wexo_Wrapper/Tracking.h"
#include "X3D/MeshNodes.h"
#include "render/MeshArrays.h"

namespace {

// Checks the vertex arrays that OpenGL::BuildMeshArrays fills from face, triangle, line and point
// sets, without drawing anything. A test builds a small node, sets its indices and properties,
// builds into a fresh MeshArrays and compares the result with values worked out by hand. The
// arrays are flat lists of floats, three per position or normal, four per colour and two per
// texture coordinate, and Vertex cuts one vertex out of them. FoldedSquares is the mesh most tests
// share: its two quads become four triangles, so vertices 0 to 5 belong to the left face and 6 to
// 11 to the right.
struct Deleter {
  void operator()(X3DNode* node) const { VISTREL_DELETE(node); }
};
// Pairs VISTREL_NEW with VISTREL_DELETE; the default deleter of unique_ptr would use plain delete
// instead.
template <typename T>
using Owned = std::unique_ptr<T, Deleter>;

// The raw pointer goes straight into a mesh setter, and no test deletes the list node itself.
template <typename Node>
Node* List(std::vector<float> values) {
  Node* node = VISTREL_NEW(Node);
  node->SetValues(std::move(values));
  return node;
}

// Two unit squares side by side, folded 90 degrees along x = 1: the left in
// z = 0 facing +z, the right standing in x = 1 facing -x … +x.
Owned<IndexedFaceSet> FoldedSquares() {
  Owned<IndexedFaceSet> mesh(VISTREL_NEW(IndexedFaceSet));
  // Points 1 and 2 are the fold and belong to both faces; points 4 and 5 are the far edge of the
  // right square, at z = -1.
  mesh->SetCoordinate(List<Coordinate>({0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 1, 0, -1, 1, 1, -1}));
  // A -1 ends a face, and the last face needs none.
  mesh->SetIndex(MeshIndex::Coord, {0, 1, 2, 3, -1, 1, 4, 5, 2});
  return mesh;
}

// The range is not checked: the list must hold at least (vertex + 1) * width floats. Vertex 2 at
// width 3 is floats 6 to 8.
std::vector<float> Vertex(const std::vector<float>& list, size_t vertex, size_t width) {
  return std::vector<float>(list.begin() + vertex * width, list.begin() + (vertex + 1) * width);
}

void ExpectNear(const std::vector<float>& actual, const std::vector<float>& expected, const char* what) {
  // Stops before the loop could read past the shorter list. ASSERT leaves this helper but not the
  // calling test, which goes on with its next check.
  ASSERT_EQ(actual.size(), expected.size()) << what;
  for (size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5f) << what << " " << i;
}

// The normal every vertex of point p gets (all equal, or the test fails).
std::vector<float> NormalAtPoint(const OpenGL::MeshArrays& arrays, const std::vector<float>& point) {
  // Stays empty when no vertex lies at the point, so that the caller's ExpectNear then fails on
  // the size, 0 against 3.
  std::vector<float> found;
  for (size_t v = 0; v < arrays.VertexCount(); ++v) {
    // Exact comparison works because the test points are small whole numbers that are expected
    // back unchanged.
    if (Vertex(arrays.positions, v, 3) != point) continue;
    const std::vector<float> normal = Vertex(arrays.normals, v, 3);
    if (found.empty()) found = normal;
    EXPECT_EQ(found, normal) << "point's vertices differ";
  }
  return found;
}

TEST(MeshArrays, FacesAreSplitAndFlatShadedWithoutACreaseAngle) {
  auto mesh = FoldedSquares();
  OpenGL::MeshArrays arrays;
  OpenGL::BuildMeshArrays(*mesh, arrays);
  EXPECT_EQ(arrays.primitive, OpenGL::MeshPrimitive::Triangles);
  ASSERT_EQ(arrays.VertexCount(), 12u);
  EXPECT_TRUE(arrays.colors.empty());
  // A quad is split into two triangles of three vertices each, hence six per face, in the order
  // the faces are listed.
  for (size_t v = 0; v < 6; ++v) ExpectNear(Vertex(arrays.normals, v, 3), {0, 0, 1}, "left face");
  for (size_t v = 6; v < 12; ++v) ExpectNear(Vertex(arrays.normals, v, 3), {1, 0, 0}, "right face");
}

// The two face normals stand 90 degrees apart, about 1.571 radians. A crease of 1.0 is below that
// and keeps the fold sharp; 1.6 and 3.2 are above it, so the normals (0, 0, 1) and (1, 0, 0) are
// added and scaled to length one, giving (0.707, 0, 0.707).
TEST(MeshArrays, TheCreaseAngleDecidesWhetherTheFoldIsSmoothed) {
  const float half = std::sqrt(0.5f);
  struct Case {
    float crease;
    std::vector<float> atFold;
  } cases[] = {{1.0f, {0, 0, 1}}, {1.6f, {half, 0, half}}, {3.2f, {half, 0, half}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.crease);
    auto mesh = FoldedSquares();
    mesh->SetFloatProperty(L"CreaseAngle", c.crease);
    OpenGL::MeshArrays arrays;
    OpenGL::BuildMeshArrays(*mesh, arrays);
    // The point on the fold that the left face lists first; the left face's far corner stays flat.
    std::vector<float> fold;
    // Looks through the left face's vertices alone, since at a sharp fold the right face has
    // another normal at the same point.
    for (size_t v = 0; v < 6; ++v) {
      if (Vertex(arrays.positions, v, 3) == std::vector<float>{1, 0, 0}) fold = Vertex(arrays.normals, v, 3);
      if (Vertex(arrays.positions, v, 3) == std::vector<float>{0, 0, 0}) {
        ExpectNear(Vertex(arrays.normals, v, 3), {0, 0, 1}, "far");
      }
    }
    // Also fails if the fold point was not found, because the list is then still empty.
    ExpectNear(fold, c.atFold, "fold");
  }
}

TEST(MeshArrays, NormalPerVertexFalseKeepsFacesFlatWhateverTheCrease) {
  auto mesh = FoldedSquares();
  // Well above the 1.571 radians of the fold, so the crease by itself would smooth it.
  mesh->SetFloatProperty(L"CreaseAngle", 3.0f);
  mesh->SetBoolProperty(L"NormalPerVertex", false);
  OpenGL::MeshArrays arrays;
  OpenGL::BuildMeshArrays(*mesh, arrays);
  ExpectNear(Vertex(arrays.normals, 0, 3), {0, 0, 1}, "left");
  // Vertex 11 lies on the fold, at point 2, so smoothing would show here as (0.707, 0, 0.707).
  ExpectNear(Vertex(arrays.normals, 11, 3), {1, 0, 0}, "right");
}

TEST(MeshArrays, CcwFalseTurnsFacesRoundAndTheirNormalsWithThem) {
  auto mesh = FoldedSquares();
  mesh->SetBoolProperty(L"Ccw", false);
  OpenGL::MeshArrays arrays;
  OpenGL::BuildMeshArrays(*mesh, arrays);
  ASSERT_EQ(arrays.VertexCount(), 12u);
  ExpectNear(Vertex(arrays.normals, 0, 3), {0, 0, -1}, "left");
  const std::vector<float> a = Vertex(arrays.positions, 0, 3), b = Vertex(arrays.positions, 1, 3),
                           c = Vertex(arrays.positions, 2, 3);
  // The z part of the cross product of the edges a-b and a-c, positive for a counter-clockwise
  // turn seen from +z. Points 0, 1, 2 give 1 * 1 - 0 * 1 = 1; in the order 0, 2, 1 they give 1 * 0
  // - 1 * 1 = -1.
  const float z = (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]);
  EXPECT_LT(z, 0.0f) << "the first triangle still turns counter-clockwise seen from +z";
}

TEST(MeshArrays, ColoursPerFaceAndPerVertexWithAndWithoutIndices) {
  struct Case {
    const char* name;
    bool perVertex;
    // Per face it has one entry for each face; per vertex it runs alongside the coordinate index,
    // with -1 at the same places. Empty means faces or points take the colours in order.
    std::vector<int32_t> colorIndex;
    std::vector<float> first, last;  // colours of the first and the last vertex
  } cases[] = {
      {"PerFaceInOrder", false, {}, {1, 0, 0, 1}, {0, 1, 0, 1}},
      {"PerFaceIndexed", false, {2, 0}, {0, 0, 1, 1}, {1, 0, 0, 1}},
      {"PerVertexByPoint", true, {}, {1, 0, 0, 1}, {0, 0, 1, 1}},
      {"PerVertexIndexed", true, {2, 2, 2, 2, -1, 1, 1, 1, 0}, {0, 0, 1, 1}, {1, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto mesh = FoldedSquares();
    // Six colours, one for each point: 0 red, 1 green, 2 blue, 3 yellow, 4 magenta, 5 cyan. They
    // have three parts, and the fourth float expected in the arrays is an alpha of 1.
    mesh->SetColor(List<Color>({1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 1, 0, 1, 0, 1, 0, 1, 1}));
    mesh->SetBoolProperty(L"ColorPerVertex", c.perVertex);
    mesh->SetIndex(MeshIndex::Color, c.colorIndex);
    OpenGL::MeshArrays arrays;
    OpenGL::BuildMeshArrays(*mesh, arrays);
    ASSERT_EQ(arrays.colors.size(), 4 * arrays.VertexCount());
    EXPECT_EQ(Vertex(arrays.colors, 0, 4), c.first);
    // The last vertex of the right face is point 2 (1 1 0) by its split.
    if (c.perVertex && c.colorIndex.empty()) {
      EXPECT_EQ(Vertex(arrays.positions, 11, 3), (std::vector<float>{1, 1, 0}));
    }
    // In PerVertexIndexed the last corner of the right face has colour index 0, so point 2 comes
    // out red there, though by point it would be blue.
    EXPECT_EQ(Vertex(arrays.colors, arrays.VertexCount() - 1, 4), c.last);
  }
}

TEST(MeshArrays, RgbaColoursKeepTheirAlpha) {
  auto mesh = FoldedSquares();
  // Four floats per colour here, so the alpha comes from the list instead of being filled in as 1.
  mesh->SetColor(List<ColorRGBA>({1, 0, 0, 0.25f, 0, 1, 0, 0.5f}));
  mesh->SetBoolProperty(L"ColorPerVertex", false);
  OpenGL::MeshArrays arrays;
  OpenGL::BuildMeshArrays(*mesh, arrays);
  EXPECT_EQ(Vertex(arrays.colors, 0, 4), (std::vector<float>{1, 0, 0, 0.25f}));
  EXPECT_EQ(Vertex(arrays.colors, 11, 4), (std::vector<float>{0, 1, 0, 0.5f}));
}

// A bad face is dropped whole and reading goes on after its -1. Several cases put the bad face
// first, to show that the good one behind it survives.
TEST(MeshArrays, BadFacesAreLeftOutAndTheRestKept) {
  struct Case {
    const char* name;
    std::vector<int32_t> coordIndex;
    std::vector<int32_t> colorIndex;  // with two colours, per face
    // Faces expected to remain. The usable ones here are triangles, so each gives three vertices:
    // TooFewColours keeps two of three faces, 6 vertices.
    size_t faces;
  } cases[] = {
      {"IndexPastThePoints", {0, 1, 2, -1, 0, 2, 9}, {}, 1},
      {"NegativeIndex", {0, -5, 2, -1, 0, 2, 3}, {}, 1},
      {"UnreadableIndex", {0, 1, INT32_MIN, -1, 0, 2, 3}, {}, 1},
      {"PointThatIsNotFinite", {0, 1, 6, -1, 0, 2, 3}, {}, 1},
      {"NoArea", {0, 1, 4, -1, 0, 2, 3}, {}, 1},
      {"TooFewCorners", {0, 1, -1, 0, 2, 3}, {}, 1},
      {"ColourIndexPastTheColours", {0, 1, 2, -1, 0, 2, 3}, {1, 5}, 1},
      {"ColourIndexListTooShort", {0, 1, 2, -1, 0, 2, 3}, {1}, 1},
      {"TooFewColours", {0, 1, 2, -1, 0, 2, 3, -1, 1, 2, 3}, {}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Owned<IndexedFaceSet> mesh(VISTREL_NEW(IndexedFaceSet));
    // Point 4 lies on the line through 0 and 1; point 6 is not finite.
    mesh->SetCoordinate(List<Coordinate>({0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 2, 0, 0, 0, 0, 0, NAN, 0, 0}));
    // Two colours are enough for two faces; in TooFewColours the third face has no colour 2 to
    // take and is dropped.
    mesh->SetColor(List<Color>({1, 0, 0, 0, 1, 0}));
    mesh->SetBoolProperty(L"ColorPerVertex", false);
    mesh->SetIndex(MeshIndex::Coord, c.coordIndex);
    mesh->SetIndex(MeshIndex::Color, c.colorIndex);
    OpenGL::MeshArrays arrays;
    OpenGL::BuildMeshArrays(*mesh, arrays);
    EXPECT_EQ(arrays.VertexCount(), 3 * c.faces);
    for (float value : arrays.positions) EXPECT_TRUE(std::isfinite(value));
  }
}

TEST(MeshArrays, GivenNormalsAndTextureCoordinatesAreTaken) {
  auto mesh = FoldedSquares();
  mesh->SetNormal(List<Normal>({0, 1, 0, 0, 0, -1}));
  mesh->SetBoolProperty(L"NormalPerVertex", false);
  // Per face: the left face takes normal 1 and the right face normal 0. Both differ from the
  // computed normals (0, 0, 1) and (1, 0, 0), so a computed one would be noticed.
  mesh->SetIndex(MeshIndex::Normal, {1, 0});
  mesh->SetTexCoord(List<TextureCoordinate>({0, 0, 1, 0, 1, 1, 0, 1, 2, 0, 2, 1}));
  OpenGL::MeshArrays arrays;
  OpenGL::BuildMeshArrays(*mesh, arrays);
  ASSERT_EQ(arrays.VertexCount(), 12u);
  ExpectNear(Vertex(arrays.normals, 0, 3), {0, 0, -1}, "left");
  ExpectNear(Vertex(arrays.normals, 11, 3), {0, 1, 0}, "right");
  for (size_t v = 0; v < 12; ++v) {
    // Texture coordinates follow the points: s, t of point k are its x and y here, or 2 and y past the fold.
    const std::vector<float> p = Vertex(arrays.positions, v, 3);
    const float s = p[2] < 0 ? 2.0f : p[0];
    EXPECT_EQ(Vertex(arrays.texCoords, v, 2), (std::vector<float>{s, p[1]})) << v;
  }
}

TEST(MeshArrays, NormalsPerVertexByTheirIndexElseByThePoint) {
  struct Case {
    const char* name;
    std::vector<int32_t> normalIndex;
    std::vector<float> atPointZero, atPointFive;
  } cases[] = {
      // Normal k belongs to point k; the right face's corner 5 takes normal 5.
      {"ByPoint", {}, {0, 0, 1}, {0, 1, 0}},
      {"ByIndex", {5, 5, 5, 5, -1, 0, 0, 0, 0}, {0, 1, 0}, {0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto mesh = FoldedSquares();
    // Normal 0 is +z, normals 1 to 4 are +x and normal 5 is +y, so the two ends of the list can be
    // told apart from the rest.
    mesh->SetNormal(List<Normal>({0, 0, 1, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 1, 0}));
    mesh->SetIndex(MeshIndex::Normal, c.normalIndex);
    OpenGL::MeshArrays arrays;
    OpenGL::BuildMeshArrays(*mesh, arrays);
    ASSERT_EQ(arrays.VertexCount(), 12u);
    // Points 0 and 5 belong to one face each. The fold points would not do, as ByIndex gives them
    // a different normal in each face.
    ExpectNear(NormalAtPoint(arrays, {0, 0, 0}), c.atPointZero, "point 0");
    ExpectNear(NormalAtPoint(arrays, {1, 1, -1}), c.atPointFive, "point 5");
  }
}

TEST(MeshArrays, WithoutTextureCoordinatesTheBoxOfThePointsMapsTheTexture) {
  Owned<IndexedFaceSet> mesh(VISTREL_NEW(IndexedFaceSet));
  // 4 wide in z, 2 high in y: s runs along z, t along y, both per 4 units.
  mesh->SetCoordinate(List<Coordinate>({0, 0, 0, 0, 0, 4, 0, 2, 4, 0, 2, 0}));
  mesh->SetIndex(MeshIndex::Coord, {0, 1, 2, 3});
  OpenGL::MeshArrays arrays;
  OpenGL::BuildMeshArrays(*mesh, arrays);
  ASSERT_EQ(arrays.VertexCount(), 6u);
  for (size_t v = 0; v < 6; ++v) {
    const std::vector<float> p = Vertex(arrays.positions, v, 3);
    // The corner (0, 2, 4) gets s = 4 / 4 = 1 and t = 2 / 4 = 0.5. Quarters are exact in binary,
    // so exact comparison holds.
    EXPECT_EQ(Vertex(arrays.texCoords, v, 2), (std::vector<float>{p[2] / 4, p[1] / 4})) << v;
  }
}

TEST(MeshArrays, TriangleSetSmoothsSharedPointsUnlessNormalPerVertexIsFalse) {
  for (bool perVertex : {true, false}) {
    SCOPED_TRACE(perVertex);
    Owned<IndexedTriangleSet> mesh(VISTREL_NEW(IndexedTriangleSet));
    mesh->SetCoordinate(List<Coordinate>({0, 0, 0, 1, 0, 0, 1, 1, 0, 1, 0, -1}));
    // No -1 between triangles: the list is read in threes, 0 1 2 and 1 3 2, facing +z and +x.
    mesh->SetIndex(MeshIndex::Coord, {0, 1, 2, 1, 3, 2, 0, 1});  // the last two are no triangle
    mesh->SetBoolProperty(L"NormalPerVertex", perVertex);
    OpenGL::MeshArrays arrays;
    OpenGL::BuildMeshArrays(*mesh, arrays);
    ASSERT_EQ(arrays.VertexCount(), 6u);
    const float half = std::sqrt(0.5f);
    ExpectNear(NormalAtPoint(arrays, {0, 0, 0}), {0, 0, 1}, "alone");
    // Both triangles have area 0.5, so the mean of their normals is the same with or without
    // weighting by area.
    if (perVertex) ExpectNear(NormalAtPoint(arrays, {1, 0, 0}), {half, 0, half}, "shared");
    // Vertex 3 opens the second triangle at point 1. NormalAtPoint cannot be used here, since the
    // flat normals at that point differ.
    if (!perVertex) ExpectNear(Vertex(arrays.normals, 3, 3), {1, 0, 0}, "second face");
  }
}

TEST(MeshArrays, LinesAreSegmentsInTheirColours) {
  Owned<IndexedLineSet> lines(VISTREL_NEW(IndexedLineSet));
  lines->SetCoordinate(List<Coordinate>({0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0}));
  lines->SetColor(List<Color>({1, 0, 0, 0, 1, 0}));
  lines->SetIndex(MeshIndex::Coord, {0, 1, 2, -1, 3, -1, 2, 3, 9, -1, 3, 0});
  lines->SetIndex(MeshIndex::Color, {0, 5, 1, 1});  // per line: the third line's colour is bad
  lines->SetBoolProperty(L"ColorPerVertex", false);
  OpenGL::MeshArrays arrays;
  OpenGL::BuildMeshArrays(*lines, arrays);
  EXPECT_EQ(arrays.primitive, OpenGL::MeshPrimitive::Lines);
  // Line 0: two segments; line 1: a single point, nothing; line 2: a bad index; line 3: one segment.
  ASSERT_EQ(arrays.VertexCount(), 6u);
  EXPECT_EQ(arrays.positions, (std::vector<float>{0, 0, 0, 1, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 0, 0, 0}));
  EXPECT_EQ(Vertex(arrays.colors, 0, 4), (std::vector<float>{1, 0, 0, 1}));
  // Colour entries count the lines as listed, dropped ones included: the last line is number 3 and
  // takes entry 3, colour 1, green.
  EXPECT_EQ(Vertex(arrays.colors, 5, 4), (std::vector<float>{0, 1, 0, 1}));
  EXPECT_TRUE(arrays.normals.empty());
}

TEST(MeshArrays, PointsWithoutAColourOrNotFiniteAreLeftOut) {
  Owned<PointSet> points(VISTREL_NEW(PointSet));
  points->SetCoordinate(List<Coordinate>({0, 0, 0, INFINITY, 0, 0, 2, 0, 0, 3, 0, 0}));
  // Three colours for four points: point 3 has none. Point 2 keeps its own colour, blue, although
  // point 1 before it is dropped.
  points->SetColor(List<Color>({1, 0, 0, 0, 1, 0, 0, 0, 1}));
  OpenGL::MeshArrays arrays;
  OpenGL::BuildMeshArrays(*points, arrays);
  EXPECT_EQ(arrays.primitive, OpenGL::MeshPrimitive::Points);
  EXPECT_EQ(arrays.positions, (std::vector<float>{0, 0, 0, 2, 0, 0}));
  EXPECT_EQ(arrays.colors, (std::vector<float>{1, 0, 0, 1, 0, 0, 1, 1}));
}

TEST(MeshArrays, AMeshWithoutCoordinatesHasNothingToDraw) {
  Owned<IndexedFaceSet> mesh(VISTREL_NEW(IndexedFaceSet));
  mesh->SetIndex(MeshIndex::Coord, {0, 1, 2});
  OpenGL::MeshArrays arrays;
  OpenGL::BuildMeshArrays(*mesh, arrays);
  EXPECT_EQ(arrays.VertexCount(), 0u);
}

}  // namespace
