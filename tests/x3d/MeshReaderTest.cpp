// The mesh elements case by case: each small shape with the geometry subtree
// it must give (as vistrel-inspect prints it) and the exact console lines,
// then the lists themselves for a few pages.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "ConsoleCapture.h"
#include "PageFiles.h"
#include "SceneTreePrinter.h"
#include "X3D/MeshNodes.h"
#include "X3D/X3DParser.h"
#include "wexo/core.h"

namespace {

// One row of the table: ReadShape() reads shapeContent, and the test compares what comes back with
// tree and errors for equality. A changed word, indent or order in the reader or the printer
// therefore fails the rows that show it.
struct MeshCase {
  // Ends up in the test's name through the generator passed to INSTANTIATE_TEST_SUITE_P, so it has
  // to be unique in the table and hold only characters GoogleTest takes there: letters, digits and
  // underscores.
  const char* name;
  std::string shapeContent;  // inside <shape>
  std::string tree;          // the geometry's subtree; empty for no geometry
  // Whole console lines in the order they are written, empty for a shape that must be read
  // silently. The order follows the document: in UnknownAttributesAndNodes the face set's own
  // 'lit' comes first, then 'size' of its coordinate child, then the box child after it.
  std::vector<std::wstring> errors;
};

// GoogleTest prints the parameter of a failed row with this; without it the struct would be shown
// as raw bytes. It is found by argument lookup, so it has to stay in the namespace of MeshCase.
std::ostream& operator<<(std::ostream& out, const MeshCase& c) { return out << c.name; }

// Puts the reader method's name and the message into the frame the parser uses.
// Error(L"ReadCoordinateContent", L"Bad.") gives "X3D::Parser::ReadCoordinateContent(): Bad." and
// a line end; the full stop comes from the caller.
std::wstring Error(const std::wstring& reader, const std::wstring& text) {
  return L"X3D::Parser::" + reader + L"(): " + text + L"\n";
}

// Four points, so 0 to 3 are the valid indices and 4 is the first one past them, which
// LineIndexPastThePoints relies on. This string and the next must be defined above the table:
// objects in one file are initialized in the order of their definitions, and the table copies
// both.
const std::string kSquare = "<coordinate point='0 0 0, 1 0 0, 1 1 0, 0 1 0'></coordinate>";
// What is printed below the node's name when no flag was set. It ends with a line end so that rows
// can append the count lines directly. Rows with rejected flag values use it too, which shows that
// a bad value leaves the default alone. Triangle sets print neither Convex nor CreaseAngle, so
// their rows write the lines out.
const std::string kFaceSetDefaults =
    "  Solid = true\n  Ccw = true\n  Convex = true\n  CreaseAngle = 0\n  ColorPerVertex = true\n"
    "  NormalPerVertex = true\n";

// Faces and lines are counted as the non-empty runs between -1 entries, and the last run needs no
// -1: '-1 0 1 2 -1 -1 1 2 3 -1' gives 2. A bad index does not remove its face: '0 1 2 -1 0 2 12 -1
// 0 9 3' still gives 3, and of 12 and 9 only 12 is reported. Unreadable pieces keep their place,
// so twelve pieces with 'NaN' and 'zero' among them are still 4 points. Numbers that do not fill a
// last group are dropped: 8 give 2 points, with 2 left out.
const MeshCase kMeshCases[] = {
    // Each node, its flags, counts and children
    {"FaceSetWithDefaults", "<indexedFaceSet coordIndex='0 1 2 3 -1'>" + kSquare + "</indexedFaceSet>",
     "IndexedFaceSet\n" + kFaceSetDefaults + "  PointCount = 4\n  FaceCount = 1\n  Coordinate\n    PointCount = 4\n",
     {}},
    {"FaceSetFlagsAndAllChildren",
     "<IndexedFaceSet ccw='false' convex='FALSE' solid='false' creaseAngle='1.5' colorPerVertex='false' "
     "normalPerVertex='false' coordIndex='0 1 2 -1 0 2 3' colorIndex='0 1' normalIndex='0 0' "
     "texCoordIndex='0 1 2 -1 0 2 3'>"
     + kSquare +
     "<Normal vector='0 0 1'></Normal><Color color='1 0 0, 0 1 0'></Color>"
     "<TextureCoordinate point='0 0 1 0 1 1 0 1'></TextureCoordinate></IndexedFaceSet>",
     "IndexedFaceSet\n  Solid = false\n  Ccw = false\n  Convex = false\n  CreaseAngle = 1.5\n  ColorPerVertex = false\n"
     "  NormalPerVertex = false\n  PointCount = 4\n  FaceCount = 2\n  Coordinate\n    PointCount = 4\n"
     "  Normal\n    VectorCount = 1\n  Color\n    ColorCount = 2\n  TextureCoordinate\n    PointCount = 4\n",
     {}},
    {"ColorRGBA", "<indexedFaceSet coordIndex='0 1 2'>" + kSquare +
                      "<colorRGBA color='1 0 0 0.5, 0 1 0 1, 0 0 1 1, 1 1 1 1'></colorRGBA></indexedFaceSet>",
     "IndexedFaceSet\n" + kFaceSetDefaults +
         "  PointCount = 4\n  FaceCount = 1\n  Coordinate\n    PointCount = 4\n  ColorRGBA\n    ColorCount = 4\n",
     {}},
    {"TriangleSet", "<indexedTriangleSet index='0 1 2 0 2 3' solid='false'>" + kSquare + "</indexedTriangleSet>",
     "IndexedTriangleSet\n  Solid = false\n  Ccw = true\n  ColorPerVertex = true\n  NormalPerVertex = true\n"
     "  PointCount = 4\n  TriangleCount = 2\n  Coordinate\n    PointCount = 4\n",
     {}},
    {"LineSet", "<indexedLineSet coordIndex='0 1 2 -1 2 3' colorPerVertex='false'>" + kSquare +
                    "<color color='1 1 0'></color></indexedLineSet>",
     "IndexedLineSet\n  ColorPerVertex = false\n  PointCount = 4\n  LineCount = 2\n  Coordinate\n    PointCount = 4\n"
     "  Color\n    ColorCount = 1\n",
     {}},
    {"PointSet", "<pointSet>" + kSquare + "<color color='1 0 0 0 1 0 0 0 1 1 1 1'></color></pointSet>",
     "PointSet\n  PointCount = 4\n  Coordinate\n    PointCount = 4\n  Color\n    ColorCount = 4\n", {}},
    {"EmptyFaceSet", "<indexedFaceSet></indexedFaceSet>",
     "IndexedFaceSet\n" + kFaceSetDefaults + "  PointCount = 0\n  FaceCount = 0\n", {}},
    {"EmptyRunsAreNoFaces", "<indexedFaceSet coordIndex='-1 0 1 2 -1 -1 1 2 3 -1'>" + kSquare + "</indexedFaceSet>",
     "IndexedFaceSet\n" + kFaceSetDefaults + "  PointCount = 4\n  FaceCount = 2\n  Coordinate\n    PointCount = 4\n",
     {}},
    {"LaterCoordinateReplacesEarlier",
     "<indexedFaceSet><coordinate point='0 0 0'></coordinate>" + kSquare + "</indexedFaceSet>",
     "IndexedFaceSet\n" + kFaceSetDefaults + "  PointCount = 4\n  FaceCount = 0\n  Coordinate\n    PointCount = 4\n",
     {}},
    {"LaterGeometryReplacesTheBox", "<box></box><pointSet>" + kSquare + "</pointSet>",
     "PointSet\n  PointCount = 4\n  Coordinate\n    PointCount = 4\n", {}},

    // Unknown names
    {"UnknownAttributesAndNodes",
     "<indexedFaceSet lit='false' coordIndex='0 1 2'><coordinate point='0 0 0 1 0 0 1 1 0' size='2'></coordinate>"
     "<box></box></indexedFaceSet>",
     "IndexedFaceSet\n" + kFaceSetDefaults + "  PointCount = 3\n  FaceCount = 1\n  Coordinate\n    PointCount = 3\n",
     {Error(L"ReadIndexedFaceSetContent", L"Unexpected attribute 'lit' found."),
      Error(L"ReadCoordinateContent", L"Unexpected attribute 'size' found."),
      Error(L"ReadIndexedFaceSetContent", L"Unexpected node 'box' found.")}},
    {"LinesTakeNoNormals", "<indexedLineSet creaseAngle='1'><normal vector='0 0 1'></normal></indexedLineSet>",
     "IndexedLineSet\n  ColorPerVertex = true\n  PointCount = 0\n  LineCount = 0\n",
     {Error(L"ReadIndexedLineSetContent", L"Unexpected attribute 'creaseAngle' found."),
      Error(L"ReadIndexedLineSetContent", L"Unexpected node 'normal' found.")}},

    // Bad values: reported once per attribute, on the first fault
    {"PointsNotAMultipleOfThree",
     "<pointSet><coordinate point='0 0 0 1 1 1 2 2'></coordinate></pointSet>",
     "PointSet\n  PointCount = 2\n  Coordinate\n    PointCount = 2\n",
     {Error(L"ReadCoordinateContent", L"'point' holds 8 numbers, not a multiple of 3; the last 2 are left out.")}},
    {"TextureCoordinatesNotAMultipleOfTwo",
     "<indexedFaceSet><textureCoordinate point='0 0 1'></textureCoordinate></indexedFaceSet>",
     "IndexedFaceSet\n" + kFaceSetDefaults +
         "  PointCount = 0\n  FaceCount = 0\n  TextureCoordinate\n    PointCount = 1\n",
     {Error(L"ReadTextureCoordinateContent",
            L"'point' holds 3 numbers, not a multiple of 2; the last 1 is left out.")}},
    {"IndexPastThePoints", "<indexedFaceSet coordIndex='0 1 2 -1 0 2 12 -1 0 9 3'>" + kSquare + "</indexedFaceSet>",
     "IndexedFaceSet\n" + kFaceSetDefaults + "  PointCount = 4\n  FaceCount = 3\n  Coordinate\n    PointCount = 4\n",
     {Error(L"ReadIndexedFaceSetContent", L"Index 12 in 'coordIndex' is past the 4 points.")}},
    {"NegativeIndexOtherThanMinusOne",
     "<indexedFaceSet coordIndex='0 1 -3 -1 0 -2 3'>" + kSquare + "</indexedFaceSet>",
     "IndexedFaceSet\n" + kFaceSetDefaults + "  PointCount = 4\n  FaceCount = 2\n  Coordinate\n    PointCount = 4\n",
     {Error(L"ReadIndexedFaceSetContent", L"Index -3 in 'coordIndex' is negative and not -1.")}},
    {"TriangleSetTakesNoMinusOne",
     "<indexedTriangleSet index='0 1 2 0 -1 3 0 1'>" + kSquare + "</indexedTriangleSet>",
     "IndexedTriangleSet\n  Solid = true\n  Ccw = true\n  ColorPerVertex = true\n  NormalPerVertex = true\n"
     "  PointCount = 4\n  TriangleCount = 2\n  Coordinate\n    PointCount = 4\n",
     {Error(L"ReadIndexedTriangleSetContent", L"Index -1 in 'index' is negative."),
      Error(L"ReadIndexedTriangleSetContent",
            L"'index' holds 8 indices, not a multiple of 3; the last 2 are left out.")}},
    {"OtherIndexListsAgainstTheirLists",
     "<indexedFaceSet coordIndex='0 1 2' colorIndex='0 5 0' normalIndex='0 0 2' texCoordIndex='0 0 7'>" + kSquare +
         "<color color='1 0 0'></color><normal vector='0 0 1 0 0 1'></normal>"
         "<textureCoordinate point='0 0'></textureCoordinate></indexedFaceSet>",
     "IndexedFaceSet\n" + kFaceSetDefaults +
         "  PointCount = 4\n  FaceCount = 1\n  Coordinate\n    PointCount = 4\n  Normal\n    VectorCount = 2\n"
         "  Color\n    ColorCount = 1\n  TextureCoordinate\n    PointCount = 1\n",
     {Error(L"ReadIndexedFaceSetContent", L"Index 5 in 'colorIndex' is past the 1 colors."),
      Error(L"ReadIndexedFaceSetContent", L"Index 2 in 'normalIndex' is past the 2 normals."),
      Error(L"ReadIndexedFaceSetContent", L"Index 7 in 'texCoordIndex' is past the 1 texture coordinates.")}},
    {"LineIndexPastThePoints", "<indexedLineSet coordIndex='0 1 4 5'>" + kSquare + "</indexedLineSet>",
     "IndexedLineSet\n  ColorPerVertex = true\n  PointCount = 4\n  LineCount = 1\n  Coordinate\n    PointCount = 4\n",
     {Error(L"ReadIndexedLineSetContent", L"Index 4 in 'coordIndex' is past the 4 points.")}},
    {"PiecesThatAreNoNumbers",
     "<indexedFaceSet coordIndex='0 1 2.5 -1 0 x 2 -1 7'><coordinate point='0 0 0 1 NaN 0 1 1 0 0 1 zero'>"
     "</coordinate></indexedFaceSet>",
     "IndexedFaceSet\n" + kFaceSetDefaults + "  PointCount = 4\n  FaceCount = 3\n  Coordinate\n    PointCount = 4\n",
     {Error(L"ReadIndexedFaceSetContent", L"Value '2.5' in 'coordIndex' is not a whole number."),
      Error(L"ReadCoordinateContent", L"Value 'NaN' in 'point' is not a number.")}},
    {"NumberTooLarge", "<pointSet><coordinate point='1e40 0 0'></coordinate></pointSet>",
     "PointSet\n  PointCount = 1\n  Coordinate\n    PointCount = 1\n",
     {Error(L"ReadCoordinateContent", L"Value '1e40' in 'point' is out of range.")}},
    {"BadFlagAndCreaseAngleKeepTheirDefaults",
     "<indexedFaceSet ccw='yes' creaseAngle='-1' solid='1'></indexedFaceSet>",
     "IndexedFaceSet\n" + kFaceSetDefaults + "  PointCount = 0\n  FaceCount = 0\n",
     {Error(L"ReadIndexedFaceSetContent", L"Value 'yes' of 'ccw' is neither true nor false."),
      Error(L"ReadIndexedFaceSetContent", L"Value '-1' of 'creaseAngle' is not one number of 0 or more."),
      Error(L"ReadIndexedFaceSetContent", L"Value '1' of 'solid' is neither true nor false.")}},
    {"CreaseAngleOfTwoNumbers", "<indexedFaceSet creaseAngle='1 2'></indexedFaceSet>",
     "IndexedFaceSet\n" + kFaceSetDefaults + "  PointCount = 0\n  FaceCount = 0\n",
     {Error(L"ReadIndexedFaceSetContent", L"Value '1 2' of 'creaseAngle' is not one number of 0 or more.")}},
};

// Pages with one shape, read into a fresh scene.
class MeshPage : public testing::Test {
protected:
  // Hands the new scene to the caller, who has to delete it with VISTREL_DELETE. The page is
  // always written under the same name, so a second call in one test would replace the first page.
  Scene* ReadScene(const std::string& shapeContent) {
    directory.Write("page.htm", PageWithScene("<shape>" + shapeContent + "</shape>"));
    Scene* scene = VISTREL_NEW(Scene);
    // The answer must be true for the rows with errors as well: a bad value in a mesh is reported
    // but does not fail the page. EXPECT is used because GoogleTest's ASSERT macros only compile
    // in functions that return void.
    EXPECT_TRUE(X3D::Parser::ReadWorld(modulePath, L"page.htm", scene));
    return scene;
  }

  // Looks at the scene's first child only and gives null when the scene is empty, when that child
  // is not a Shape, or when the shape holds no geometry. The pointer leads into the scene's graph,
  // so it must not be used once the scene is deleted.
  static X3DSpatialGeometryNode* GeometryOf(Scene& scene) {
    auto* shape = scene.GetChildren().empty() ? nullptr : dynamic_cast<Shape*>(scene.GetChildren()[0]);
    return shape != nullptr ? shape->GetGeometry() : nullptr;
  }

  // Has to stand above modulePath, which is built from its path: members are initialized in the
  // order of declaration. GoogleTest makes a new fixture object for each test, so each row gets a
  // directory of its own.
  TemporaryDirectory directory;
  // Each char of the path is widened to one wchar_t, which gives the same text as long as the path
  // is plain ASCII.
  String modulePath{std::wstring(directory.Path().begin(), directory.Path().end()).c_str()};
};

// Adds the table's parameter to the MeshPage fixture. Taking WithParamInterface separately, in
// place of TestWithParam, leaves MeshPage free of a parameter, so that the TEST_F below can use it
// too.
class MeshReading : public MeshPage, public testing::WithParamInterface<MeshCase> {
protected:
  // The geometry's subtree as inspect prints it; nothing may outlive the scene.
  std::string ReadShape(const std::string& shapeContent) {
    // Taken before the scene is made, so the check at the end covers the scene itself and
    // everything the reader put in it, while objects that were already alive cancel out.
    const size_t before = CMemoryTracker_GetLiveCount();
    Scene* scene = ReadScene(shapeContent);
    std::ostringstream tree;
    // Without a geometry nothing is printed and the result stays empty, which is what an empty
    // tree in a row stands for.
    if (X3DSpatialGeometryNode* geometry = GeometryOf(*scene)) Inspect::PrintSceneTree(tree, *geometry);
    // Must come after the printing, which walks nodes of this scene, and before the live count is
    // compared, or the scene would be counted as left over.
    VISTREL_DELETE(scene);
    EXPECT_EQ(CMemoryTracker_GetLiveCount(), before) << "objects left after the scene was deleted";
    return tree.str();
  }
};

TEST_P(MeshReading, TreeAndMessagesAreExact) {
  const MeshCase& c = GetParam();
  // Set up before the read so that it catches the reader's lines. It is still in place while the
  // scene is deleted.
  ConsoleCapture console;
  EXPECT_EQ(ReadShape(c.shapeContent), c.tree);
  // The lists are compared as a whole, so an extra line, a lost line and two swapped lines all
  // fail.
  EXPECT_EQ(console.Texts(), c.errors);
  // The texts say nothing about the category; this count shows that the expected lines were
  // written as errors and not as warnings or information.
  EXPECT_EQ(console.Count(WEXO_CONSOLE_ERROR), c.errors.size());
}

// Names each test after its row instead of its index, for example
// Meshes/MeshReading.TreeAndMessagesAreExact/ColorRGBA, so one row can be picked with a filter and
// keeps its name when rows are inserted above it.
INSTANTIATE_TEST_SUITE_P(Meshes, MeshReading, testing::ValuesIn(kMeshCases),
                         [](const testing::TestParamInfo<MeshCase>& info) { return std::string(info.param.name); });

// The lists as the reader stores them.
TEST_F(MeshPage, IndicesAndNumbersAreKeptAsWritten) {
  // Mixes commas and spaces inside one list on purpose: '0,1,2,-1,2 3 0' must come out as seven
  // indices. They form two faces, 0 1 2 and 2 3 0, and colorIndex gives one color index for each,
  // as colorPerVertex is false.
  Scene* scene = ReadScene("<indexedFaceSet DEF='mesh' coordIndex='0,1,2,-1,2 3 0' colorIndex='1 0' "
                           "colorPerVertex='false'><coordinate DEF='points' point='0 0 0, 1 0 0, 1 1 0, 0 1 0'>"
                           "</coordinate><color color='1 0 0 0 0 1'></color></indexedFaceSet>");
  auto* mesh = dynamic_cast<IndexedFaceSet*>(GeometryOf(*scene));
  // The lines below dereference mesh, so the test has to stop here when the geometry is missing or
  // of another kind.
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->GetDefName(), L"mesh");
  // The -1 stays in the list and none is added after the last run. Code that walks the faces must
  // therefore take the end of the list as the end of a face too.
  EXPECT_EQ(mesh->GetIndex(MeshIndex::Coord), (std::vector<int32_t>{0, 1, 2, -1, 2, 3, 0}));
  EXPECT_EQ(mesh->GetIndex(MeshIndex::Color), (std::vector<int32_t>{1, 0}));
  // An attribute that was not written leaves its list empty; it is not filled from coordIndex.
  EXPECT_TRUE(mesh->GetIndex(MeshIndex::Normal).empty());
  ASSERT_NE(mesh->GetCoordinate(), nullptr);
  EXPECT_EQ(mesh->GetCoordinate()->GetDefName(), L"points");
  // One flat list with three floats per point: point i starts at 3 * i, so point 2, which is 1 1
  // 0, sits at positions 6 to 8.
  EXPECT_EQ(mesh->GetCoordinate()->GetValues(), (std::vector<float>{0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0}));
  // A face set also takes a colorRGBA child, whose colors have four numbers each. The kind is
  // checked before the values because it decides how the flat list is divided: these six numbers
  // are two colors.
  ASSERT_NE(dynamic_cast<Color*>(mesh->GetColor()), nullptr);
  EXPECT_EQ(mesh->GetColor()->GetValues(), (std::vector<float>{1, 0, 0, 0, 0, 1}));
  EXPECT_FALSE(mesh->GetColorPerVertex());
  // Comes last because mesh and the lists compared above belong to this scene's graph.
  VISTREL_DELETE(scene);
}

}  // namespace
