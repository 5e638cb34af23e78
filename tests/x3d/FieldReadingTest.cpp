// The fields of the primitives, the material and the transform, page by page:
// the values the model holds afterwards (as vistrel-inspect prints them) and
// the exact console lines, for good values and for bad ones.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "ConsoleCapture.h"
#include "PageFiles.h"
#include "SceneTreePrinter.h"
#include "X3D/X3DNodeSimple.h"
#include "X3D/X3DParser.h"

namespace {

// One row of the table. The lines are sought as fragments of the printed tree, so other output may
// stand between them, while the errors must equal the captured console texts as a whole. An empty
// errors list therefore asserts that reading printed nothing.
struct FieldCase {
  const char* name;
  std::string sceneContent;
  std::vector<std::string> lines;  // each must appear in the printed tree, in this order
  std::vector<std::wstring> errors;
};

// GoogleTest prints a parameter through this operator when a case fails; without it the struct
// would show as raw bytes. It has to stay in the namespace of FieldCase to be found by
// argument-dependent lookup.
std::ostream& operator<<(std::ostream& out, const FieldCase& c) { return out << c.name; }

// Builds the whole console line, newline included, because the texts are compared exactly. The
// attribute is given as the page spells it: the case with SIZE='-1 1 1' expects 'SIZE' in its
// message, not 'size'.
std::wstring BadValue(const std::wstring& reader, const std::wstring& value, const std::wstring& attribute) {
  return L"X3D::Parser::" + reader + L"(): Bad value '" + value + L"' for attribute '" + attribute + L"'.\n";
}

std::string InShape(const std::string& geometry) { return "<shape>" + geometry + "</shape>"; }
// The attributes are pasted into the tag as they are, so pass complete name='value' pairs. Each
// call makes a shape of its own; joining two calls gives two materials, whose lines are then
// expected one after the other.
std::string WithMaterial(const std::string& attributes) {
  return "<shape><appearance><material " + attributes + "></material></appearance><box></box></shape>";
}

// Lines as the tree prints them for a node directly in a shape (6 spaces) or
// in a transform (4 spaces) or its material (8 spaces).
std::string Geometry(const std::string& line) { return "      " + line + "\n"; }
// The spaces in front keep "Radius = 1" from matching inside "BottomRadius = 1", and the newline
// keeps it from matching "Radius = 1.5".
std::string OfTransform(const std::string& line) { return "    " + line + "\n"; }
// Each level adds two spaces: Shape stands at 2, Appearance at 4, Material at 6, so the fields of
// the material stand at 8.
std::string OfMaterial(const std::string& line) { return "        " + line + "\n"; }

// Within a row the lines follow the order of the printed tree and the errors follow the order of
// the attributes on the page. CylinderFields, for example, writes top, bottom, side but expects
// Side, Top, Bottom. A bad value leaves the default in place, so a box of size '1 2' still prints
// (2, 2, 2). The radius '1e39' is bad because it exceeds the largest float, about 3.4e38. The
// names become parts of test names and so must be unique and made of letters, digits or
// underscores.
const FieldCase kFieldCases[] = {
    // Values read
    {"BoxSizeAndSolid", InShape("<box size='1 2 3' solid='false'></box>"),
     {Geometry("Size = (1, 2, 3)"), Geometry("Solid = false")}, {}},
    {"SphereRadius", InShape("<sphere radius='0.5'></sphere>"), {Geometry("Radius = 0.5"), Geometry("Solid = true")},
     {}},
    {"ConeFields", InShape("<cone bottomRadius='2' height='3' side='FALSE' bottom='True' solid='false'></cone>"),
     {Geometry("BottomRadius = 2"), Geometry("Height = 3"), Geometry("Side = false"), Geometry("Bottom = true"),
      Geometry("Solid = false")},
     {}},
    {"CylinderFields", InShape("<cylinder radius='0.25' height='4' top='false' bottom='false' side='true'></cylinder>"),
     {Geometry("Radius = 0.25"), Geometry("Height = 4"), Geometry("Side = true"), Geometry("Top = false"),
      Geometry("Bottom = false")},
     {}},
    {"NamesInAnyCase", InShape("<CONE BOTTOMRADIUS='0.5' Height='1,'></CONE>"),
     {Geometry("BottomRadius = 0.5"), Geometry("Height = 1")}, {}},
    {"Defaults", InShape("<cylinder></cylinder>"),
     {Geometry("Radius = 1"), Geometry("Height = 2"), Geometry("Side = true"), Geometry("Top = true"),
      Geometry("Bottom = true"), Geometry("Solid = true")},
     {}},
    {"TransformFields",
     "<transform rotation='0 1 0 1.5' center='1,2,3' scaleOrientation='1 0 0 -0.5' scale='2 2 2'></transform>",
     {OfTransform("Scale = (2, 2, 2)"), OfTransform("Rotation = (0, 1, 0, 1.5)"), OfTransform("Center = (1, 2, 3)"),
      OfTransform("ScaleOrientation = (1, 0, 0, -0.5)")},
     {}},
    {"TransformDefaults", "<transform></transform>",
     {OfTransform("Rotation = (0, 0, 1, 0)"), OfTransform("Center = (0, 0, 0)"),
      OfTransform("ScaleOrientation = (0, 0, 1, 0)")},
     {}},
    {"MaterialFields", WithMaterial("emissiveColor='0 0.5 1' ambientIntensity='0.5' shininess='1' transparency='0.25'"),
     {OfMaterial("AmbientIntensity = 0.5"), OfMaterial("EmissiveColor = (0, 0.5, 1)"), OfMaterial("Shininess = 1"),
      OfMaterial("Transparency = 0.25")},
     {}},
    {"EmissiveColourInCssForms", WithMaterial("emissiveColor='#00ff00'") + WithMaterial("emissiveColor='Red'"),
     {OfMaterial("EmissiveColor = (0, 1, 0)"), OfMaterial("EmissiveColor = (1, 0, 0)")}, {}},

    // Bad values: one line each, and the field keeps its default
    {"BoxSizeOfTwoNumbers", InShape("<box size='1 2'></box>"), {Geometry("Size = (2, 2, 2)")},
     {BadValue(L"ReadBoxContent", L"1 2", L"size")}},
    {"BoxSizeWithZeroNegativeOrNoNumber",
     InShape("<box size='1 0 3'></box>") + InShape("<box SIZE='-1 1 1'></box>") + InShape("<box size='1 nan 1'></box>"),
     {Geometry("Size = (2, 2, 2)"), Geometry("Size = (2, 2, 2)"), Geometry("Size = (2, 2, 2)")},
     {BadValue(L"ReadBoxContent", L"1 0 3", L"size"), BadValue(L"ReadBoxContent", L"-1 1 1", L"SIZE"),
      BadValue(L"ReadBoxContent", L"1 nan 1", L"size")}},
    {"SphereRadiusZeroNegativeTextOrTwo",
     InShape("<sphere radius='0'></sphere>") + InShape("<sphere radius='-2'></sphere>") +
         InShape("<sphere radius='big'></sphere>") + InShape("<sphere radius='1 2'></sphere>"),
     {Geometry("Radius = 1"), Geometry("Radius = 1"), Geometry("Radius = 1"), Geometry("Radius = 1")},
     {BadValue(L"ReadSphereContent", L"0", L"radius"), BadValue(L"ReadSphereContent", L"-2", L"radius"),
      BadValue(L"ReadSphereContent", L"big", L"radius"), BadValue(L"ReadSphereContent", L"1 2", L"radius")}},
    {"ConeHeightNaNAndFlagNotABoolean", InShape("<cone height='NaN' bottom='yes' side=''></cone>"),
     {Geometry("Height = 2"), Geometry("Side = true"), Geometry("Bottom = true")},
     {BadValue(L"ReadConeContent", L"NaN", L"height"), BadValue(L"ReadConeContent", L"yes", L"bottom"),
      BadValue(L"ReadConeContent", L"", L"side")}},
    {"CylinderFlagAsNumberAndHugeRadius", InShape("<cylinder top='1' radius='1e39'></cylinder>"),
     {Geometry("Radius = 1"), Geometry("Top = true")},
     {BadValue(L"ReadCylinderContent", L"1", L"top"), BadValue(L"ReadCylinderContent", L"1e39", L"radius")}},
    {"RotationWithZeroAxisOrThreeNumbers",
     "<transform rotation='0 0 0 1' scaleOrientation='0 1 0' center='1 2'></transform>",
     {OfTransform("Rotation = (0, 0, 1, 0)"), OfTransform("Center = (0, 0, 0)"),
      OfTransform("ScaleOrientation = (0, 0, 1, 0)")},
     {BadValue(L"ReadTransformContent", L"0 0 0 1", L"rotation"),
      BadValue(L"ReadTransformContent", L"0 1 0", L"scaleOrientation"),
      BadValue(L"ReadTransformContent", L"1 2", L"center")}},
    {"MaterialValuesOutsideZeroToOne",
     WithMaterial("transparency='1.5' shininess='-0.1' ambientIntensity='nan' emissiveColor='2 0 0'"),
     {OfMaterial("AmbientIntensity = 0.2"), OfMaterial("EmissiveColor = (0, 0, 0)"), OfMaterial("Shininess = 0.2"),
      OfMaterial("Transparency = 0")},
     {BadValue(L"ReadMaterialContent", L"1.5", L"transparency"),
      BadValue(L"ReadMaterialContent", L"-0.1", L"shininess"),
      BadValue(L"ReadMaterialContent", L"nan", L"ambientIntensity"),
      BadValue(L"ReadMaterialContent", L"2 0 0", L"emissiveColor")}},
    {"EmissiveColourThatIsNoColour", WithMaterial("emissiveColor='0 x 0'") + WithMaterial("emissiveColor='glowing'"),
     {OfMaterial("EmissiveColor = (0, 0, 0)"), OfMaterial("EmissiveColor = (0, 0, 0)")},
     {BadValue(L"ReadMaterialContent", L"0 x 0", L"emissiveColor"),
      BadValue(L"ReadMaterialContent", L"glowing", L"emissiveColor")}},

    // What is still not read keeps its message
    {"UnreadAttributeOfAPrimitive", InShape("<sphere subdivision='8' radius='2'></sphere>"), {Geometry("Radius = 2")},
     {L"X3D::Parser::ReadSphereContent(): Unexpected attribute 'subdivision' found.\n"}},
};

// Holds no state; it ties the parameter type to the suite name that TEST_P and the instantiation
// share.
class FieldReading : public ::testing::TestWithParam<FieldCase> {};

// Writes the case as a page, reads it into a fresh scene under console capture, then prints the
// scene and looks for the expected lines in order.
TEST_P(FieldReading, ValuesAndMessagesAreExact) {
  const FieldCase& c = GetParam();
  TemporaryDirectory directory;
  directory.Write("page.htm", PageWithScene(c.sceneContent));
  // Widens the path one char at a time, which keeps its characters only as long as the path is
  // ASCII.
  const String modulePath(std::wstring(directory.Path().begin(), directory.Path().end()).c_str());
  // Released by hand below, after the tree is printed. The checks in between are EXPECT and not
  // ASSERT, so a failure does not return early and skip the release.
  Scene* scene = VISTREL_NEW(Scene);
  std::ostringstream tree;
  {
    // The capture must exist before ReadWorld runs, and it ends with this block, before the tree
    // is printed.
    ConsoleCapture console;
    // True is expected for the bad values too: a bad value costs one field its value, not the
    // page.
    EXPECT_TRUE(X3D::Parser::ReadWorld(modulePath, L"page.htm", scene));
    EXPECT_EQ(console.Texts(), c.errors);
    // The texts do not show the kind of message; this count asks for as many error lines as the
    // case lists.
    EXPECT_EQ(console.Count(WEXO_CONSOLE_ERROR), c.errors.size());
  }
  Inspect::PrintSceneTree(tree, *scene);
  VISTREL_DELETE(scene);
  const std::string printed = tree.str();
  // Moves past each match, so equal lines need separate places in the tree: three times "Size =
  // (2, 2, 2)" is met only by three boxes.
  size_t from = 0;
  for (const std::string& line : c.lines) {
    const size_t at = printed.find(line, from);
    EXPECT_NE(at, std::string::npos) << line << " after offset " << from << " in\n" << printed;
    // After a miss the offset stays where it was, so the remaining lines are still searched and
    // each missing one is reported.
    if (at != std::string::npos) from = at + line.size();
  }
}

// Names each test after its row, for example
// Pages/FieldReading.ValuesAndMessagesAreExact/SphereRadius, so that one row can be run with a
// filter.
INSTANTIATE_TEST_SUITE_P(Pages, FieldReading, ::testing::ValuesIn(kFieldCases),
                         [](const ::testing::TestParamInfo<FieldCase>& info) { return info.param.name; });

}  // namespace
