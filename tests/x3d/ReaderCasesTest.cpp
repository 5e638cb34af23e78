// The page format case by case: each small page with the graph it must give,
// the exact console lines, and (for a later element replacing an earlier one)
// a page that must leave just as many live objects behind, which shows that
// the replaced node was deleted and not leaked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ConsoleCapture.h"
#include "GraphDescription.h"
#include "PageFiles.h"
#include "X3D/X3DNodeSimple.h"
#include "X3D/X3DParser.h"

namespace {

struct ReaderCase {
  const char* name;
  std::string page;
  bool answer;
  std::string graph;
  std::vector<std::wstring> errors;
  std::string sameLiveObjectsAs;  // empty: no comparison
};

std::ostream& operator<<(std::ostream& out, const ReaderCase& c) { return out << c.name; }

const std::string kDefaultMaterial = "Material(D 0.55 0.475 0.475, S 0 0 0)";
const std::wstring kNoX3d = L"X3D::Parser::ReadWorld(): No 'x3d' object found in HTML document.\n";

std::wstring UnexpectedNode(const std::wstring& reader, const std::wstring& name) {
  return L"X3D::Parser::" + reader + L"(): Unexpected node '" + name + L"' found.\n";
}

std::wstring UnexpectedAttribute(const std::wstring& reader, const std::wstring& name) {
  return L"X3D::Parser::" + reader + L"(): Unexpected attribute '" + name + L"' found.\n";
}

std::string ShapeWith(const std::string& appearanceContent, const std::string& geometry = "<box></box>") {
  return "<shape><appearance>" + appearanceContent + "</appearance>" + geometry + "</shape>";
}

const ReaderCase kReaderCases[] = {
    // Names
    {"NamesMatchWithoutRegardToCase",
     "<HTML><BODY><X3D><Scene><TRANSFORM SCALE=\"2 2 2\" Translation=\"1 2 3\"><Shape><APPEARANCE>"
     "<Material DIFFUSECOLOR=\"1 0 0\" specularcolor=\"0 1 0\"></Material>"
     "<IMAGETEXTURE URL=\"t.bmp\" REPEATS=\"false\" repeatt=\"false\"></IMAGETEXTURE></APPEARANCE>"
     "<BOX></BOX></Shape></TRANSFORM><SHAPE><CONE></CONE></SHAPE><shape><Cylinder></Cylinder></shape>"
     "<shape><SPHERE></SPHERE></shape></Scene></X3D></BODY></HTML>",
     true,
     "Scene[Transform(S 2 2 2, T 1 2 3)[Shape{Appearance{Material(D 1 0 0, S 0 1 0), "
     "ImageTexture('t.bmp', repeat 1 1)}, Box}], Shape{-, Cone}, Shape{-, Cylinder}, Shape{-, Sphere}]",
     {},
     ""},

    // Triples
    {"CommasSeparateLikeSpaces",
     PageWithScene("<transform scale=\"1,2,3\" translation=\"4,5,6\"><shape><appearance>"
                   "<material diffuseColor=\"0.1,0.2,0.3\" specularColor=\"1,1,0\"></material>"
                   "</appearance></shape></transform>"),
     true, "Scene[Transform(S 1 2 3, T 4 5 6)[Shape{Appearance{Material(D 0.1 0.2 0.3, S 1 1 0), -}, -}]]", {}, ""},
    {"CommaFollowedBySpaceGivesThreePieces", PageWithScene("<transform scale=\"1, 2, 3\" translation=\" -1 ,2.5e1 , +3 \"></transform>"),
     true, "Scene[Transform(S 1 2 3, T -1 25 3)[]]", {}, ""},
    {"TwoPiecesAreIgnored",
     PageWithScene("<transform scale=\"2 2\" translation=\"1,2\"><shape><appearance>"
                   "<material diffuseColor=\"1 0\" specularColor=\"1\"></material></appearance></shape></transform>"),
     true, "Scene[Transform(S 1 1 1, T 0 0 0)[Shape{Appearance{" + kDefaultMaterial + ", -}, -}]]", {}, ""},
    {"FourPiecesAreIgnored", PageWithScene("<transform scale=\"1 2 3 4\" translation=\"\"></transform>"), true,
     "Scene[Transform(S 1 1 1, T 0 0 0)[]]", {}, ""},
    {"NamedColoursAreRead",
     PageWithScene(ShapeWith("<material diffuseColor=\"red\" specularColor=\"white\"></material>")), true,
     "Scene[Shape{Appearance{Material(D 1 0 0, S 1 1 1), -}, Box}]", {}, ""},
    {"PieceThatIsNoNumberReadsAsZero", PageWithScene("<transform translation=\"1 x 3\" scale=\"2 2 two\"></transform>"),
     true, "Scene[Transform(S 2 2 0, T 1 0 3)[]]", {}, ""},

    // Colours in their CSS forms: a name in any case, #rgb, #rrggbb
    {"ColourNamesInAnyCase",
     PageWithScene(ShapeWith("<material diffuseColor=\" CORNFLOWERBLUE \" specularColor=\"CornflowerBlue\"></material>")
                   + ShapeWith("<material diffuseColor=\"aquamarine\" specularColor=\"rebeccaPurple\"></material>")),
     true,
     "Scene[Shape{Appearance{Material(D 0.392157 0.584314 0.929412, S 0.392157 0.584314 0.929412), -}, Box}, "
     "Shape{Appearance{Material(D 0.498039 1 0.831373, S 0.4 0.2 0.6), -}, Box}]",
     {}, ""},
    {"HexColoursInEitherCase",
     PageWithScene(ShapeWith("<material diffuseColor=\"#ff8800\" specularColor=\"#0A0b0C\"></material>") +
                   ShapeWith("<material diffuseColor=\"#F80\" specularColor=\"#fFf\"></material>")),
     true,
     "Scene[Shape{Appearance{Material(D 1 0.533333 0, S 0.0392157 0.0431373 0.0470588), -}, Box}, "
     "Shape{Appearance{Material(D 1 0.533333 0, S 1 1 1), -}, Box}]",
     {}, ""},
    {"MalformedHexColoursAreIgnored",
     PageWithScene(ShapeWith("<material diffuseColor=\"#12\" specularColor=\"#ggg\"></material>") +
                   ShapeWith("<material diffuseColor=\"#12345\" specularColor=\"#1234\"></material>") +
                   ShapeWith("<material diffuseColor=\"#\" specularColor=\"ff8800\"></material>") +
                   ShapeWith("<material diffuseColor=\"#1234567\" specularColor=\"# f80\"></material>")),
     true,
     "Scene[Shape{Appearance{" + kDefaultMaterial + ", -}, Box}, Shape{Appearance{" + kDefaultMaterial +
         ", -}, Box}, Shape{Appearance{" + kDefaultMaterial + ", -}, Box}, Shape{Appearance{" + kDefaultMaterial +
         ", -}, Box}]",
     {}, ""},
    // Whole names only: "Grayish" is not Gray, nor "Aquamarin" Aqua; the table has no "DimGrey".
    {"UnknownColourNamesAreIgnored",
     PageWithScene(ShapeWith("<material diffuseColor=\"Grayish\" specularColor=\"Aquamarin\"></material>") +
                   ShapeWith("<material diffuseColor=\"DimGrey\" specularColor=\"dark red\"></material>")),
     true,
     "Scene[Shape{Appearance{" + kDefaultMaterial + ", -}, Box}, Shape{Appearance{" + kDefaultMaterial +
         ", -}, Box}]",
     {}, ""},
    {"ThreePiecesAreAlwaysNumbers",
     PageWithScene(ShapeWith("<material diffuseColor=\"0.5 #fff 1\" specularColor=\"0.25,0.5,red\"></material>")),
     true, "Scene[Shape{Appearance{Material(D 0.5 0 1, S 0.25 0.5 0), -}, Box}]", {}, ""},
    {"VectorsTakeNoColourForms", PageWithScene("<transform scale=\"#fff\" translation=\"red\"></transform>"), true,
     "Scene[Transform(S 1 1 1, T 0 0 0)[]]", {}, ""},

    // Structure
    {"TransformInsideTransformIsPassedOver",
     PageWithScene("<transform translation=\"1 0 0\"><transform scale=\"9 9 9\" bogus=\"1\">"
                   "<shape><box></box></shape></transform><viewpoint></viewpoint>"
                   "<shape><sphere></sphere></shape></transform>"),
     true, "Scene[Transform(S 1 1 1, T 1 0 0)[Shape{-, Sphere}]]", {}, ""},
    {"TwoSceneElementsAreReadInOrder",
     "<html><body><x3d><scene><shape><box></box></shape></scene>"
     "<scene><shape><cone></cone></shape></scene></x3d></body></html>",
     true, "Scene[Shape{-, Box}, Shape{-, Cone}]", {}, ""},
    {"OnlyTheFirstX3dIsRead",
     "<html><body><x3d><scene><shape><box></box></shape></scene></x3d>"
     "<x3d><scene><shape><cone></cone></shape></scene></x3d></body></html>",
     true, "Scene[Shape{-, Box}]", {}, ""},
    {"EmptyElementBoxIsABoxToo", PageWithScene("<shape><box/></shape><shape><box></box></shape>"), true,
     "Scene[Shape{-, Box}, Shape{-, Box}]", {}, ""},
    {"OtherElementsAttributesAreNotLookedAt",
     "<html lang=\"en\"><body class=\"c\"><x3d width=\"1\" showStat=\"true\"><scene DEF=\"s\">"
     "<shape isPickable=\"false\"><appearance sortType=\"auto\"><material diffuseColor=\"0 1 0\">"
     "<metadata></metadata></material></appearance><box size=\"1 1 1\"><child></child></box></shape>"
     "</scene></x3d></body></html>",
     true, "Scene[Shape{Appearance{Material(D 0 1 0, S 0 0 0), -}, Box}]", {}, ""},
    {"ShapeInBodyOutsideX3dIsNeverSeen",
     "<html><body><shape><box></box></shape><x3d><scene></scene></x3d></body></html>", true, "Scene[]", {}, ""},

    // A later element of the same role wins
    {"SecondAppearanceReplacesTheFirst",
     PageWithScene("<shape><appearance><material diffuseColor=\"1 0 0\"></material>"
                   "<imageTexture url=\"a.bmp\"></imageTexture></appearance>"
                   "<appearance><material diffuseColor=\"0 0 1\"></material></appearance><box></box></shape>"),
     true, "Scene[Shape{Appearance{Material(D 0 0 1, S 0 0 0), -}, Box}]", {},
     PageWithScene(ShapeWith("<material diffuseColor=\"0 0 1\"></material>"))},
    {"LaterGeometryReplacesTheEarlier",
     PageWithScene("<shape><box></box><cone></cone><cylinder></cylinder><sphere></sphere></shape>"), true,
     "Scene[Shape{-, Sphere}]", {}, PageWithScene("<shape><sphere></sphere></shape>")},
    {"SecondMaterialReplacesTheFirst",
     PageWithScene(ShapeWith("<material diffuseColor=\"1 0 0\"></material>"
                             "<material specularColor=\"0 1 0\"></material>")),
     true, "Scene[Shape{Appearance{Material(D 0.55 0.475 0.475, S 0 1 0), -}, Box}]", {},
     PageWithScene(ShapeWith("<material specularColor=\"0 1 0\"></material>"))},
    {"SecondTextureReplacesTheFirst",
     PageWithScene(ShapeWith("<imageTexture url=\"first-with-a-long-name.bmp\"></imageTexture>"
                             "<imageTexture url=\"b.bmp\"></imageTexture>")),
     true, "Scene[Shape{Appearance{-, ImageTexture('b.bmp', repeat 1 1)}, Box}]", {},
     PageWithScene(ShapeWith("<imageTexture url=\"b.bmp\"></imageTexture>"))},

    // Textures without a usable url
    {"EmptyUrlGivesNoTextureAndNoWord",
     PageWithScene(ShapeWith("<imageTexture url=\"\" bogus=\"1\"></imageTexture>"
                             "<imageTexture repeatS=\"true\" other=\"2\"></imageTexture>")),
     true, "Scene[Shape{Appearance{-, -}, Box}]", {}, ""},
    {"EmptyUrlKeepsAnEarlierTexture",
     PageWithScene(ShapeWith("<imageTexture url=\"a.bmp\"></imageTexture><imageTexture url=\"\"></imageTexture>")),
     true, "Scene[Shape{Appearance{-, ImageTexture('a.bmp', repeat 1 1)}, Box}]", {}, ""},
    {"RepeatFlagsAreAcceptedButNotRead",
     PageWithScene(ShapeWith("<imageTexture repeatS=\"false\" url=\"a/b c.bmp\" repeatT=\"FALSE\"></imageTexture>")),
     true, "Scene[Shape{Appearance{-, ImageTexture('a/b c.bmp', repeat 1 1)}, Box}]", {}, ""},

    // Messages, with the names as written
    {"UnexpectedChildrenOfScene",
     PageWithScene("<viewpoint position=\"0 0 10\"></viewpoint><Background></Background><shape><box></box></shape>"),
     true, "Scene[Shape{-, Box}]",
     {UnexpectedNode(L"ReadSceneContent", L"viewpoint"), UnexpectedNode(L"ReadSceneContent", L"Background")}, ""},
    {"UnexpectedAttributesOfTransform",
     PageWithScene("<transform rotation=\"0 1 0 1\" scale=\"2 2 2\" DEF=\"t\"><shape></shape></transform>"), true,
     "Scene[Transform(S 2 2 2, T 0 0 0)[Shape{-, -}]]",
     // DEF names the node (DefNamesTest): it is read, not reported.
     {UnexpectedAttribute(L"ReadTransformContent", L"rotation")},
     ""},
    {"UnexpectedChildOfShapeInScene", PageWithScene("<shape><Text></Text><box></box></shape>"), true,
     "Scene[Shape{-, Box}]", {UnexpectedNode(L"ReadTransformContent", L"Text")}, ""},
    {"UnexpectedChildOfShapeInTransform",
     PageWithScene("<transform><shape><elevationGrid></elevationGrid></shape></transform>"), true,
     "Scene[Transform(S 1 1 1, T 0 0 0)[Shape{-, -}]]", {UnexpectedNode(L"ReadTransformContent", L"elevationGrid")},
     ""},
    {"UnexpectedChildOfAppearance",
     PageWithScene(ShapeWith("<textureTransform></textureTransform><material></material>")), true,
     "Scene[Shape{Appearance{" + kDefaultMaterial + ", -}, Box}]",
     {UnexpectedNode(L"ReadAppearanceContent", L"textureTransform")}, ""},
    {"UnexpectedAttributesOfMaterial",
     PageWithScene(ShapeWith("<material shininess=\"0.5\" diffuseColor=\"1 1 1\" Transparency=\"0\"></material>")),
     true, "Scene[Shape{Appearance{Material(D 1 1 1, S 0 0 0), -}, Box}]",
     {UnexpectedAttribute(L"ReadMaterialContent", L"shininess"),
      UnexpectedAttribute(L"ReadMaterialContent", L"Transparency")},
     ""},
    {"UnexpectedAttributeOfImageTexture",
     PageWithScene(ShapeWith("<imageTexture crossOrigin=\"anonymous\" url=\"a.bmp\"></imageTexture>")), true,
     "Scene[Shape{Appearance{-, ImageTexture('a.bmp', repeat 1 1)}, Box}]",
     {UnexpectedAttribute(L"ReadImageTextureContent", L"crossOrigin")}, ""},
    {"ShapeDirectlyInX3dIsReportedAndNotRead",
     "<html><body><x3d><shape><box></box></shape><scene><shape><cone></cone></shape></scene></x3d></body></html>",
     true, "Scene[Shape{-, Cone}]", {UnexpectedNode(L"ReadWorld", L"shape")}, ""},

    // No x3d to read
    {"PageWithoutX3d", "<html><head></head><body><p>Nothing here.</p></body></html>", false, "Scene[]", {kNoX3d}, ""},
    {"PageWithoutBody", "<html><x3d><scene><shape><box></box></shape></scene></x3d></html>", false, "Scene[]",
     {kNoX3d}, ""},
    {"RootIsNotHtml", "<svg><body><x3d><scene><shape><box></box></shape></scene></x3d></body></svg>", false,
     "Scene[]", {kNoX3d}, ""},
    {"X3dWrittenAsEmptyElementHoldsNoScene", "<html><body><x3d/></body></html>", true, "Scene[]", {}, ""},
};

class ReaderCases : public ::testing::TestWithParam<ReaderCase> {
protected:
  // Reads page into a fresh scene; answers the live objects it left behind
  // while the scene lives.
  size_t Read(const std::string& page, bool& answer, std::string& graph) {
    directory.Write("page.htm", page);
    const size_t before = CMemoryTracker_GetLiveCount();
    Scene* scene = VISTREL_NEW(Scene);
    answer = X3D::Parser::ReadWorld(modulePath, L"page.htm", scene);
    graph = DescribeGraph(*scene);
    const size_t alive = CMemoryTracker_GetLiveCount() - before;
    VISTREL_DELETE(scene);
    EXPECT_EQ(CMemoryTracker_GetLiveCount(), before) << "objects left after the scene was deleted";
    return alive;
  }

  TemporaryDirectory directory;
  String modulePath{std::wstring(directory.Path().begin(), directory.Path().end()).c_str()};
};

TEST_P(ReaderCases, GraphAndMessagesAreExact) {
  const ReaderCase& c = GetParam();
  bool answer = false;
  std::string graph;
  ConsoleCapture console;
  const size_t alive = Read(c.page, answer, graph);
  EXPECT_EQ(answer, c.answer);
  EXPECT_EQ(graph, c.graph);
  EXPECT_EQ(console.Texts(), c.errors);
  EXPECT_EQ(console.Count(WEXO_CONSOLE_ERROR), c.errors.size());

  if (!c.sameLiveObjectsAs.empty()) {
    bool otherAnswer = false;
    std::string otherGraph;
    EXPECT_EQ(alive, Read(c.sameLiveObjectsAs, otherAnswer, otherGraph)) << "a replaced node was not deleted";
    EXPECT_EQ(otherGraph, c.graph);
  }
}

INSTANTIATE_TEST_SUITE_P(PageFormat, ReaderCases, ::testing::ValuesIn(kReaderCases),
                         [](const ::testing::TestParamInfo<ReaderCase>& info) { return info.param.name; });

}  // namespace
