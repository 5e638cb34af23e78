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

// One row of the table below. The rows are filled by position, so a new field or another field
// order means changing each row. The fields from answer to errors are what the page must give; the
// last one names a second page to read for comparison.
struct ReaderCase {
  // Becomes the last part of the test's name, so it must be unique in the table and hold only
  // letters, digits and underscores, as GoogleTest demands of parameter names.
  const char* name;
  // The whole text written to page.htm. Rows about the content of a scene wrap it with
  // PageWithScene; rows about html, body, x3d or several scene elements spell the page out.
  std::string page;
  // What ReadWorld must return. It tells whether an x3d element was found, not whether the page
  // was free of errors: rows with unexpected nodes or failed uses still expect true, and so does
  // an x3d without a scene. The three rows expecting false lack an x3d inside body inside html.
  bool answer;
  // The exact DescribeGraph text. A dash is an empty slot, as in Shape{-, Box} for a shape without
  // appearance. A reused node is written as USE(kind name) with the kind of the node named, not of
  // the element that uses it: a group element with USE='late' gives USE(Shape late) when the name
  // belongs to a shape.
  std::string graph;
  // The console lines in the order they must appear, each with its final newline. An empty list
  // demands silence. Values that are ignored, such as a triple with two pieces or a malformed
  // colour, belong to the silent cases.
  std::vector<std::wstring> errors;
  // A page that gives the same graph without the replacement, so both reads should leave equally
  // many objects. For a shape with box, cone, cylinder and sphere it is a shape with the sphere
  // alone.
  std::string sameLiveObjectsAs;  // empty: no comparison
};

// GoogleTest prints the parameter when a case fails. With this operator it shows the case name;
// without it, it would dump the bytes of the struct.
std::ostream& operator<<(std::ostream& out, const ReaderCase& c) { return out << c.name; }

// The description of a material whose two colours were not given or were ignored. A material with
// only specularColor="0 1 0" keeps the diffuse half: D 0.55 0.475 0.475, S 0 1 0. This constant
// must stay above the table, which reads it while being initialised; objects in one source file
// are initialised in the order they are defined.
const std::string kDefaultMaterial = "Material(D 0.55 0.475 0.475, S 0 0 0)";
// Expected whenever the path html, body, x3d does not lead to an element. An x3d directly under
// html counts as not found, and so does one under a root with another name. Like the constant
// above, it has to be defined before the table.
const std::wstring kNoX3d = L"X3D::Parser::ReadWorld(): No 'x3d' object found in HTML document.\n";

// Builds the line for a child element that its parent does not read, with the name in the page's
// own spelling. The reader part is the method that reports it, which need not match the parent: a
// child of a shape is reported by ReadTransformContent, even when the shape stands directly in the
// scene. UnexpectedNode(L"ReadSceneContent", L"Fog") gives "X3D::Parser::ReadSceneContent():
// Unexpected node 'Fog' found." and a newline.
std::wstring UnexpectedNode(const std::wstring& reader, const std::wstring& name) {
  return L"X3D::Parser::" + reader + L"(): Unexpected node '" + name + L"' found.\n";
}

// The same for attributes. In the expected lists an element's attributes come before its children:
// a lod reports range and center, then material. Some elements stay silent about unknown
// attributes: one with a USE that succeeds, an imageTexture without a usable url, and those whose
// attributes are not looked at, such as shape and appearance.
std::wstring UnexpectedAttribute(const std::wstring& reader, const std::wstring& name) {
  return L"X3D::Parser::" + reader + L"(): Unexpected attribute '" + name + L"' found.\n";
}

// Three kinds of message go through here: an unknown name, a node that does not fit the slot, and
// a use inside the node it names. After any of them reading goes on, and the slot keeps what it
// had: a sphere stays when a later box element names a node that is gone. Names are compared with
// regard to case, so 'Late' does not find 'late', unlike element and attribute names.
std::wstring UseError(const std::wstring& message) { return L"X3D::Parser::ReadUse(): " + message + L"\n"; }

// Puts the content into an appearance and the geometry behind it. With the default box the
// expected graph ends in Box, which shows that reading went on after the appearance. Calls joined
// with + give sibling shapes in one scene, so one row can try several values.
std::string ShapeWith(const std::string& appearanceContent, const std::string& geometry = "<box></box>") {
  return "<shape><appearance>" + appearanceContent + "</appearance>" + geometry + "</shape>";
}

// Colour values are bytes divided by 255, written with six significant digits. "#F80" doubles each
// digit to ff8800: ff gives 1, 88 is 136 and 136 / 255 gives 0.533333, 00 gives 0. The number of
// pieces decides first: three pieces are read as numbers, so "0.25,0.5,red" gives 0.25 0.5 0
// although red alone is a colour name. A name given by DEF goes away with its node: once a sphere
// has replaced box 'B', USE='B' finds nothing. But a USE naming the node already in that very slot
// must keep it, not delete it first.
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
    {"TransformInsideTransformIsRead",
     PageWithScene("<transform translation=\"1 0 0\"><transform scale=\"9 9 9\" bogus=\"1\">"
                   "<shape><box></box></shape></transform><worldInfo></worldInfo>"
                   "<shape><sphere></sphere></shape></transform>"),
     true, "Scene[Transform(S 1 1 1, T 1 0 0)[Transform(S 9 9 9, T 0 0 0)[Shape{-, Box}], Shape{-, Sphere}]]",
     {UnexpectedAttribute(L"ReadTransformContent", L"bogus"), UnexpectedNode(L"ReadTransformContent", L"worldInfo")},
     ""},

    // Grouping nodes: every one reads the same children, at any depth
    {"EveryGroupingNodeIsReadWithItsChildren",
     PageWithScene("<group><shape><box></box></shape><transform translation='0 1 0'><group>"
                   "<shape><cone></cone></shape></group></transform></group>"
                   "<switch><shape><box></box></shape><lod><shape><sphere></sphere></shape></lod></switch>"
                   "<billboard><anchor><collision><shape><cylinder></cylinder></shape></collision></anchor></billboard>"),
     true,
     "Scene[Group[Shape{-, Box}, Transform(S 1 1 1, T 0 1 0)[Group[Shape{-, Cone}]]], "
     "Switch(W -1)[Shape{-, Box}, LOD[Shape{-, Sphere}]], "
     "Billboard(A 0 1 0)[Anchor('', '', '')[Collision(on)[Shape{-, Cylinder}]]]]",
     {}, ""},
    {"GroupingNodesReadTheirFields",
     PageWithScene("<Switch whichChoice=' 1 '></Switch><billboard AXISOFROTATION='1,0,0'></billboard>"
                   "<anchor url='\"next.htm\" \"other.htm\"' description='Next room' parameter='target=_blank'>"
                   "</anchor><collision enabled='FALSE'></collision><collision enabled='false'></collision>"),
     true,
     "Scene[Switch(W 1)[], Billboard(A 1 0 0)[], Anchor('\"next.htm\" \"other.htm\"', 'Next room', "
     "'target=_blank')[], Collision(off)[], Collision(off)[]]",
     {}, ""},
    {"FieldValuesThatAreNotValuesHaveNoEffect",
     PageWithScene("<switch whichChoice='one'></switch><switch whichChoice='1 2'></switch>"
                   "<billboard axisOfRotation='1 0'></billboard><collision enabled='no'></collision>"),
     true, "Scene[Switch(W -1)[], Switch(W -1)[], Billboard(A 0 1 0)[], Collision(on)[]]", {}, ""},
    {"GroupingNodesReportWhatTheyDoNotRead",
     PageWithScene("<group bboxSize='1 1 1'><worldInfo></worldInfo></group>"
                   "<lod range='10 20' center='0 0 0'><material></material></lod>"
                   "<switch choice='0'></switch><billboard bogus=''></billboard>"
                   "<anchor target='x'><box></box></anchor><collision collide='true'><appearance></appearance>"
                   "</collision>"),
     true, "Scene[Group[], LOD[], Switch(W -1)[], Billboard(A 0 1 0)[], Anchor('', '', '')[], Collision(on)[]]",
     {UnexpectedAttribute(L"ReadGroupContent", L"bboxSize"), UnexpectedNode(L"ReadGroupContent", L"worldInfo"),
      UnexpectedAttribute(L"ReadLODContent", L"range"), UnexpectedAttribute(L"ReadLODContent", L"center"),
      UnexpectedNode(L"ReadLODContent", L"material"), UnexpectedAttribute(L"ReadSwitchContent", L"choice"),
      UnexpectedAttribute(L"ReadBillboardContent", L"bogus"), UnexpectedAttribute(L"ReadAnchorContent", L"target"),
      UnexpectedNode(L"ReadAnchorContent", L"box"), UnexpectedAttribute(L"ReadCollisionContent", L"collide"),
      UnexpectedNode(L"ReadCollisionContent", L"appearance")},
     ""},

    // DEF and USE
    {"UseOfAShapeOrAGroupAmongChildren",
     PageWithScene("<shape DEF='S'><box></box></shape><group DEF='G'><shape><cone></cone></shape></group>"
                   "<transform translation='1 0 0'><shape USE='S' DEF='other' bogus='1'><sphere></sphere></shape>"
                   "<Group use='G'></Group></transform><switch whichChoice='0'><transform USE='S'></transform></switch>"),
     true,
     "Scene[Shape{-, Box}, Group[Shape{-, Cone}], Transform(S 1 1 1, T 1 0 0)[USE(Shape S), USE(Group G)], "
     "Switch(W 0)[USE(Shape S)]]",
     {}, ""},
    {"UsesInsideShapesAndAppearances",
     PageWithScene("<shape><appearance DEF='A'><material DEF='M' diffuseColor='1 0 0'></material>"
                   "<imageTexture DEF='T' url='t.bmp'></imageTexture></appearance><box DEF='B'></box></shape>"
                   "<shape><appearance USE='A'></appearance><sphere USE='B'></sphere></shape>"
                   "<shape><appearance><material USE='M'></material><imageTexture USE='T'></imageTexture></appearance>"
                   "</shape>"),
     true,
     "Scene[Shape{Appearance{Material(D 1 0 0, S 0 0 0), ImageTexture('t.bmp', repeat 1 1)}, Box}, "
     "Shape{USE(Appearance A), USE(Box B)}, Shape{Appearance{USE(Material M), USE(ImageTexture T)}, -}]",
     {}, ""},
    {"UseOfAnUnknownNameIsReported",
     PageWithScene("<shape USE='xyz'></shape><shape DEF='late'><box></box></shape>"
                   "<shape><appearance USE='Late'></appearance><box USE=''></box></shape><group USE='late'></group>"),
     true, "Scene[Shape{-, Box}, Shape{-, -}, USE(Shape late)]",
     {UseError(L"No node named 'xyz' for USE."), UseError(L"No node named 'Late' for USE."),
      UseError(L"No node named '' for USE.")},
     ""},
    {"UseOfANodeOfAnotherKindIsReported",
     PageWithScene("<shape DEF='S'><appearance DEF='A'><material DEF='M'></material></appearance><box DEF='B'>"
                   "</box></shape><material USE='M'></material><shape><appearance USE='B'></appearance>"
                   "<box USE='S'></box></shape><shape><appearance><material USE='A'></material>"
                   "<imageTexture USE='M'></imageTexture></appearance></shape>"),
     true, "Scene[Shape{Appearance{" + kDefaultMaterial + ", -}, Box}, Shape{-, -}, Shape{Appearance{-, -}, -}]",
     {UseError(L"Node 'M' (Material) cannot be used among children."),
      UseError(L"Node 'B' (Box) cannot be used as an appearance."),
      UseError(L"Node 'S' (Shape) cannot be used as a geometry."),
      UseError(L"Node 'A' (Appearance) cannot be used as a material."),
      UseError(L"Node 'M' (Material) cannot be used as a texture.")},
     ""},
    {"UseInsideTheNodeItNamesIsReportedAndSkipped",
     PageWithScene("<transform DEF='T'><shape><box></box></shape><transform USE='T'></transform></transform>"
                   "<group DEF='G'><switch><group USE='G'></group></switch><shape USE='G'></shape></group>"
                   "<group USE='G'></group>"),
     true, "Scene[Transform(S 1 1 1, T 0 0 0)[Shape{-, Box}], Group[Switch(W -1)[]], USE(Group G)]",
     {UseError(L"USE 'T' lies inside the node it names; it is skipped."),
      UseError(L"USE 'G' lies inside the node it names; it is skipped."),
      UseError(L"USE 'G' lies inside the node it names; it is skipped.")},
     ""},
    {"LaterDefOfTheSameNameWins",
     PageWithScene("<shape DEF='n'><box></box></shape><shape DEF='n'><cone></cone></shape><shape USE='n'></shape>"),
     true, "Scene[Shape{-, Box}, Shape{-, Cone}, USE(Shape n)]", {}, ""},
    {"AReplacedNodeCannotBeUsed",
     PageWithScene("<shape><box DEF='B'></box><sphere></sphere><box USE='B'></box></shape>"
                   "<shape><appearance><material DEF='M'></material></appearance>"
                   "<appearance><material USE='M'></material></appearance></shape>"),
     true, "Scene[Shape{-, Sphere}, Shape{Appearance{-, -}, -}]",
     {UseError(L"No node named 'B' for USE."), UseError(L"No node named 'M' for USE.")},
     PageWithScene("<shape><sphere></sphere></shape><shape><appearance></appearance></shape>")},
    {"UseOfTheNodeInItsOwnSlotKeepsIt",
     PageWithScene("<shape><appearance DEF='A'><material diffuseColor='0 0 1'></material></appearance>"
                   "<appearance USE='A'></appearance><box DEF='B'></box><box USE='B'></box></shape>"),
     true, "Scene[Shape{Appearance{Material(D 0 0 1, S 0 0 0), -}, Box}]", {},
     PageWithScene("<shape><appearance><material diffuseColor='0 0 1'></material></appearance><box></box></shape>")},
    {"AUseReplacesWhatTheSlotHeld",
     PageWithScene("<shape><appearance DEF='A'></appearance><box DEF='B'></box></shape>"
                   "<shape><appearance><material></material></appearance><cone></cone>"
                   "<appearance USE='A'></appearance><box USE='B'></box></shape>"),
     true, "Scene[Shape{Appearance{-, -}, Box}, Shape{USE(Appearance A), USE(Box B)}]", {},
     PageWithScene("<shape><appearance DEF='A'></appearance><box DEF='B'></box></shape>"
                   "<shape><appearance USE='A'></appearance><box USE='B'></box></shape>")},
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
     PageWithScene("<worldInfo title=\"t\"></worldInfo><Fog></Fog><shape><box></box></shape>"),
     true, "Scene[Shape{-, Box}]",
     {UnexpectedNode(L"ReadSceneContent", L"worldInfo"), UnexpectedNode(L"ReadSceneContent", L"Fog")}, ""},
    {"UnexpectedAttributesOfTransform",
     PageWithScene("<transform pivot=\"0 1 0 1\" scale=\"2 2 2\" DEF=\"t\"><shape></shape></transform>"), true,
     "Scene[Transform(S 2 2 2, T 0 0 0)[Shape{-, -}]]",
     // DEF names the node (DefNamesTest): it is read, not reported.
     {UnexpectedAttribute(L"ReadTransformContent", L"pivot")},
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
     PageWithScene(ShapeWith("<material sheen=\"0.5\" diffuseColor=\"1 1 1\" Opacity=\"0\"></material>")),
     true, "Scene[Shape{Appearance{Material(D 1 1 1, S 0 0 0), -}, Box}]",
     {UnexpectedAttribute(L"ReadMaterialContent", L"sheen"),
      UnexpectedAttribute(L"ReadMaterialContent", L"Opacity")},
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

// GoogleTest builds a new fixture for each case, so cases share no directory and no page. Within
// one case Read may run twice, and each run has its own scene and its own starting count.
class ReaderCases : public ::testing::TestWithParam<ReaderCase> {
protected:
  // Reads page into a fresh scene; answers the live objects it left behind
  // while the scene lives.
  size_t Read(const std::string& page, bool& answer, std::string& graph) {
    // The file name is the same each time, so a second Read in one test overwrites the first page.
    // That is fine because the first has been read completely by then.
    directory.Write("page.htm", page);
    // Taken before the scene is made, so the scene counts among the objects left alive. Each call
    // takes its own starting count, which makes the results of two calls comparable.
    const size_t before = CMemoryTracker_GetLiveCount();
    Scene* scene = VISTREL_NEW(Scene);
    // The answer goes out through a parameter because the return value is the object count.
    // Nothing is asserted here: a page that is refused still has its empty scene described and
    // counted.
    answer = X3D::Parser::ReadWorld(modulePath, L"page.htm", scene);
    // Must run before the scene is deleted, since it walks the nodes. The text it gives does not
    // depend on them afterwards.
    graph = DescribeGraph(*scene);
    // Counts the scene, the nodes in it and anything else the read did not delete. If 10 objects
    // were alive before and 14 are now, the result is 4. A replaced node that still exists raises
    // this number although the graph no longer shows it.
    const size_t alive = CMemoryTracker_GetLiveCount() - before;
    VISTREL_DELETE(scene);
    // Catches nodes that the scene does not reach, and also a count that drops too low. A replaced
    // node that is kept until the scene goes would pass here; only the comparison of two reads in
    // the test finds that. It is an EXPECT because ASSERT cannot be used in a function that
    // returns a value.
    EXPECT_EQ(CMemoryTracker_GetLiveCount(), before) << "objects left after the scene was deleted";
    return alive;
  }

  // Must stay above modulePath: members are initialised in the order of declaration, and the next
  // one reads this path.
  TemporaryDirectory directory;
  // Widens the path one char at a time, which is right for ASCII paths. A path with other
  // characters needs decoding from UTF-8, as the ReadWorld test with such a directory does.
  String modulePath{std::wstring(directory.Path().begin(), directory.Path().end()).c_str()};
};

TEST_P(ReaderCases, GraphAndMessagesAreExact) {
  const ReaderCase& c = GetParam();
  bool answer = false;
  std::string graph;
  // Stands before Read so that it covers the whole call: messages from describing or deleting the
  // scene would count as well, not only those from the parser.
  ConsoleCapture console;
  const size_t alive = Read(c.page, answer, graph);
  // These checks are EXPECTs, so a failing case shows answer, graph and messages together, which
  // usually tells more than the first difference alone.
  EXPECT_EQ(answer, c.answer);
  EXPECT_EQ(graph, c.graph);
  // Compares the messages of every level, in order. This must come before the second Read below,
  // whose messages land in the same capture.
  EXPECT_EQ(console.Texts(), c.errors);
  // The texts above do not show their level. As their number is already fixed, finding just as
  // many errors proves that each one was an error.
  EXPECT_EQ(console.Count(WEXO_CONSOLE_ERROR), c.errors.size());

  // Only rows about replacing a node, or about a use in an occupied slot, name a second page; the
  // others end here.
  if (!c.sameLiveObjectsAs.empty()) {
    // Separate variables, so that the results of the first read are not overwritten. The second
    // answer is not checked; its graph is.
    bool otherAnswer = false;
    std::string otherGraph;
    // The second read happens inside the macro, which evaluates its arguments once. For the page
    // with two materials the other page has just the second one: if the first material were still
    // alive, the left side would be larger.
    EXPECT_EQ(alive, Read(c.sameLiveObjectsAs, otherAnswer, otherGraph)) << "a replaced node was not deleted";
    // Filled by the call above, so it has to follow it. It confirms that both pages describe the
    // same graph; without that, equal counts could be a coincidence of two different scenes.
    EXPECT_EQ(otherGraph, c.graph);
  }
}

// Makes one test of each row and names it after the row, for example
// PageFormat/ReaderCases.GraphAndMessagesAreExact/PageWithoutBody, so that a single case can be
// picked with --gtest_filter. Without the naming function the tests would carry only their index,
// which shifts when a row is inserted.
INSTANTIATE_TEST_SUITE_P(PageFormat, ReaderCases, ::testing::ValuesIn(kReaderCases),
                         [](const ::testing::TestParamInfo<ReaderCase>& info) { return info.param.name; });

}  // namespace
