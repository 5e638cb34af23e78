// The viewpoint, navigation, background and light elements, field by field:
// each small page with the value the node holds afterwards (its default when
// the attribute is absent or bad) and the exact console lines; the nodes sit in
// the graph where the page puts them.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ConsoleCapture.h"
#include "GraphDescription.h"
#include "PageFiles.h"
#include "X3D/EnvironmentNodes.h"
#include "X3D/X3DNodeSimple.h"
#include "X3D/X3DParser.h"

namespace {

// Reads one small page per table row and compares one property of the resulting node, and
// everything printed to the console, with the row. The parameterised test writes the row's element
// into page.htm, reads it into a new Scene, checks the captured lines, and then checks the type
// and property of the only child. Shown turns the stored property into text so that every kind can
// be compared as a string, while Bad and Unexpected build the expected console lines. A last test
// uses the same directory and path without the table, to check where the nodes end up in the
// graph.
struct FieldCase {
  // Becomes the last part of the test's name, so it must be unique in the table and hold only
  // letters, digits and underscores.
  const char* name;
  std::string element;  // the one element in the scene
  const char* type;     // the node it must give
  // Looked up with FindProperty, so it is the node's spelling (FieldOfView) and not the page's
  // (fieldOfView).
  const wchar_t* property;
  std::string value;  // as Shown() writes it
  // Complete lines in the order printed, each with its newline; an empty list demands that the
  // reader prints nothing.
  std::vector<std::wstring> errors;
};

// GoogleTest prints a parameter through this operator when a test fails; without it the struct
// would appear as raw bytes.
std::ostream& operator<<(std::ostream& out, const FieldCase& c) { return out << c.name; }

// Six significant digits without trailing zeros: 1 gives "1" and 1.5707963 gives "1.5708". The
// expected values in the table must be written in this rounded form, and differences beyond the
// sixth digit go unnoticed.
std::string Number(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

// The stored value: "x y z" for vectors and colours, "%g" for floats, true or
// false, or the text in quotes.
std::string Shown(const PropertyValue* value) {
  // No row expects this text, so a property the node lacks fails the comparison instead of
  // crashing the test.
  if (value == nullptr) return "(absent)";
  switch (value->kind) {
    // Both kinds keep their three numbers in w1 to w3, so one line serves them.
    case PropertyKind::Vector:
    case PropertyKind::Color: return Number(value->w1.f) + " " + Number(value->w2.f) + " " + Number(value->w3.f);
    case PropertyKind::Float: return Number(value->w1.f);
    // A rotation also needs w4, the angle after the axis: the default orientation reads "0 0 1 0".
    case PropertyKind::Rotation:
      return Number(value->w1.f) + " " + Number(value->w2.f) + " " + Number(value->w3.f) + " " + Number(value->w4.f);
    case PropertyKind::Bool: return value->BoolValue() ? "true" : "false";
    case PropertyKind::Text: {
      std::string text = "'";
      // A null pointer gives just the two quotes. Characters are narrowed one by one, which keeps
      // ASCII text as it is; expected texts in the table should stay within ASCII.
      for (const wchar_t* c = value->w1.text; c != nullptr && *c != L'\0'; ++c) text += static_cast<char>(*c);
      return text + "'";
    }
    // A kind without a case above also gives a text that no row expects, so the row fails visibly.
    default: return "(other kind)";
  }
}

// The line for a refused value, quoting the whole attribute text and not just the faulty number.
// With kViewpoint, "1 2", "position" and "viewpoint" it reads:
// X3D::Parser::ReadViewpointContent(): Invalid value '1 2' of attribute 'position' in 'viewpoint';
// the default is kept.
std::wstring Bad(const wchar_t* reader, const wchar_t* value, const wchar_t* attribute, const wchar_t* element) {
  return L"X3D::Parser::" + std::wstring(reader) + L"(): Invalid value '" + value + L"' of attribute '" + attribute +
         L"' in '" + element + L"'; the default is kept.\n";
}

// The line for something the reader does not take; what is "attribute" or "node", the latter for a
// child element such as metadataString.
std::wstring Unexpected(const wchar_t* reader, const wchar_t* what, const wchar_t* name) {
  return L"X3D::Parser::" + std::wstring(reader) + L"(): Unexpected " + what + L" '" + name + L"' found.\n";
}

// Reader names as they appear in the console lines. The three light elements share one, so only
// the element name in a Bad line tells them apart.
constexpr const wchar_t* kViewpoint = L"ReadViewpointContent";
constexpr const wchar_t* kNavigation = L"ReadNavigationInfoContent";
constexpr const wchar_t* kBackground = L"ReadBackgroundContent";
constexpr const wchar_t* kLight = L"ReadLightContent";

const FieldCase kFieldCases[] = {
    // Viewpoint
    {"ViewpointPositionDefault", "<viewpoint></viewpoint>", "Viewpoint", L"Position", "0 0 10", {}},
    {"ViewpointPosition", "<Viewpoint position='1,2 3'></Viewpoint>", "Viewpoint", L"Position", "1 2 3", {}},
    {"ViewpointPositionNaN", "<viewpoint position='1 nan 3'></viewpoint>", "Viewpoint", L"Position", "0 0 10",
     {Bad(kViewpoint, L"1 nan 3", L"position", L"viewpoint")}},
    {"ViewpointPositionTwoNumbers", "<viewpoint position='1 2'></viewpoint>", "Viewpoint", L"Position", "0 0 10",
     {Bad(kViewpoint, L"1 2", L"position", L"viewpoint")}},
    {"ViewpointOrientationDefault", "<viewpoint></viewpoint>", "Viewpoint", L"Orientation", "0 0 1 0", {}},
    {"ViewpointOrientation", "<viewpoint ORIENTATION='0 1 0 1.5'></viewpoint>", "Viewpoint", L"Orientation",
     "0 1 0 1.5", {}},
    {"ViewpointZeroAxis", "<viewpoint orientation='0 0 0 1'></viewpoint>", "Viewpoint", L"Orientation", "0 0 1 0",
     {Bad(kViewpoint, L"0 0 0 1", L"orientation", L"viewpoint")}},
    {"ViewpointThreeNumberOrientation", "<viewpoint orientation='0 1 0'></viewpoint>", "Viewpoint",
     L"Orientation", "0 0 1 0", {Bad(kViewpoint, L"0 1 0", L"orientation", L"viewpoint")}},
    {"ViewpointFieldOfViewDefault", "<viewpoint></viewpoint>", "Viewpoint", L"FieldOfView", "0.785398", {}},
    {"ViewpointFieldOfView", "<viewpoint fieldofview='1.2'></viewpoint>", "Viewpoint", L"FieldOfView", "1.2", {}},
    {"ViewpointFieldOfViewZero", "<viewpoint fieldOfView='0'></viewpoint>", "Viewpoint", L"FieldOfView",
     "0.785398", {Bad(kViewpoint, L"0", L"fieldOfView", L"viewpoint")}},
    {"ViewpointFieldOfViewPi", "<viewpoint fieldOfView='3.1416'></viewpoint>", "Viewpoint", L"FieldOfView",
     "0.785398", {Bad(kViewpoint, L"3.1416", L"fieldOfView", L"viewpoint")}},
    {"ViewpointFieldOfViewText", "<viewpoint fieldOfView='wide'></viewpoint>", "Viewpoint", L"FieldOfView",
     "0.785398", {Bad(kViewpoint, L"wide", L"fieldOfView", L"viewpoint")}},
    {"ViewpointDescription", "<viewpoint description='From the door'></viewpoint>", "Viewpoint", L"Description",
     "'From the door'", {}},
    {"ViewpointUnreadField", "<viewpoint jump='false' DEF='v'></viewpoint>", "Viewpoint", L"Position", "0 0 10",
     {Unexpected(kViewpoint, L"attribute", L"jump")}},
    {"ViewpointChildElement", "<viewpoint><metadataString></metadataString></viewpoint>", "Viewpoint",
     L"Position", "0 0 10", {Unexpected(kViewpoint, L"node", L"metadataString")}},

    // NavigationInfo
    {"HeadlightDefault", "<navigationInfo></navigationInfo>", "NavigationInfo", L"Headlight", "true", {}},
    {"HeadlightOff", "<NavigationInfo headlight='FALSE'></NavigationInfo>", "NavigationInfo", L"Headlight", "false",
     {}},
    {"HeadlightBad", "<navigationInfo headlight='0'></navigationInfo>", "NavigationInfo", L"Headlight", "true",
     {Bad(kNavigation, L"0", L"headlight", L"navigationInfo")}},
    {"SpeedDefault", "<navigationInfo></navigationInfo>", "NavigationInfo", L"Speed", "1", {}},
    {"SpeedNegative", "<navigationInfo speed='-2'></navigationInfo>", "NavigationInfo", L"Speed", "1",
     {Bad(kNavigation, L"-2", L"speed", L"navigationInfo")}},
    {"TypeDefault", "<navigationInfo></navigationInfo>", "NavigationInfo", L"Type", "'\"EXAMINE\" \"ANY\"'", {}},
    {"Type", "<navigationInfo type='\"WALK\"'></navigationInfo>", "NavigationInfo", L"Type", "'\"WALK\"'", {}},

    // Background
    {"SkyColorDefault", "<background></background>", "Background", L"SkyColor", "0 0 0", {}},
    {"SkyColorFirstOfList", "<Background skyColor='0.2 0.4 0.6, 1 1 1'></Background>", "Background", L"SkyColor",
     "0.2 0.4 0.6", {}},
    {"SkyColorNamed", "<background skycolor='red'></background>", "Background", L"SkyColor", "1 0 0", {}},
    {"SkyColorBroken", "<background skyColor='0.2 0.4 0.6 1'></background>", "Background", L"SkyColor", "0 0 0",
     {Bad(kBackground, L"0.2 0.4 0.6 1", L"skyColor", L"background")}},
    {"SkyColorAboveOne", "<background skyColor='2 0 0'></background>", "Background", L"SkyColor", "0 0 0",
     {Bad(kBackground, L"2 0 0", L"skyColor", L"background")}},
    {"GroundColorUnread", "<background groundColor='0 1 0'></background>", "Background", L"SkyColor", "0 0 0",
     {Unexpected(kBackground, L"attribute", L"groundColor")}},

    // The fields every light has
    {"OnDefault", "<pointLight></pointLight>", "PointLight", L"On", "true", {}},
    {"Off", "<pointLight on='false'></pointLight>", "PointLight", L"On", "false", {}},
    {"ColorDefault", "<spotLight></spotLight>", "SpotLight", L"Color", "1 1 1", {}},
    {"Color", "<directionalLight color='0 0.5 1'></directionalLight>", "DirectionalLight", L"Color", "0 0.5 1", {}},
    {"IntensityDefault", "<pointLight></pointLight>", "PointLight", L"Intensity", "1", {}},
    {"Intensity", "<pointLight intensity='0.25'></pointLight>", "PointLight", L"Intensity", "0.25", {}},
    {"IntensityAboveOne", "<pointLight intensity='1.5'></pointLight>", "PointLight", L"Intensity", "1",
     {Bad(kLight, L"1.5", L"intensity", L"pointLight")}},
    {"AmbientIntensityDefault", "<spotLight></spotLight>", "SpotLight", L"AmbientIntensity", "0", {}},
    {"AmbientIntensity", "<spotLight ambientIntensity='0.5'></spotLight>", "SpotLight", L"AmbientIntensity", "0.5",
     {}},
    {"AmbientIntensityNegative", "<spotLight ambientIntensity='-0.5'></spotLight>", "SpotLight",
     L"AmbientIntensity", "0", {Bad(kLight, L"-0.5", L"ambientIntensity", L"spotLight")}},
    {"DirectionalNotGlobal", "<directionalLight></directionalLight>", "DirectionalLight", L"Global", "false", {}},
    {"PointGlobal", "<pointLight></pointLight>", "PointLight", L"Global", "true", {}},
    {"SpotGlobal", "<spotLight></spotLight>", "SpotLight", L"Global", "true", {}},
    {"GlobalFromPage", "<directionalLight global='true'></directionalLight>", "DirectionalLight", L"Global", "true",
     {}},

    // The fields of each kind
    {"DirectionalDirectionDefault", "<directionalLight></directionalLight>", "DirectionalLight", L"Direction",
     "0 0 -1", {}},
    {"DirectionalDirection", "<directionalLight direction='1 -1 0'></directionalLight>", "DirectionalLight",
     L"Direction", "1 -1 0", {}},
    {"DirectionalHasNoLocation", "<directionalLight location='1 2 3'></directionalLight>", "DirectionalLight",
     L"Direction", "0 0 -1", {Unexpected(kLight, L"attribute", L"location")}},
    {"LocationDefault", "<pointLight></pointLight>", "PointLight", L"Location", "0 0 0", {}},
    {"Location", "<spotLight location='1 2 3'></spotLight>", "SpotLight", L"Location", "1 2 3", {}},
    {"AttenuationDefault", "<pointLight></pointLight>", "PointLight", L"Attenuation", "1 0 0", {}},
    {"Attenuation", "<pointLight attenuation='0 0.5 0.25'></pointLight>", "PointLight", L"Attenuation",
     "0 0.5 0.25", {}},
    {"AttenuationNegative", "<pointLight attenuation='1 -1 0'></pointLight>", "PointLight", L"Attenuation",
     "1 0 0", {Bad(kLight, L"1 -1 0", L"attenuation", L"pointLight")}},
    {"RadiusDefault", "<pointLight></pointLight>", "PointLight", L"Radius", "100", {}},
    {"Radius", "<spotLight radius='0'></spotLight>", "SpotLight", L"Radius", "0", {}},
    {"RadiusNegative", "<pointLight radius='-1'></pointLight>", "PointLight", L"Radius", "100",
     {Bad(kLight, L"-1", L"radius", L"pointLight")}},
    {"RadiusInfinite", "<pointLight radius='inf'></pointLight>", "PointLight", L"Radius", "100",
     {Bad(kLight, L"inf", L"radius", L"pointLight")}},
    {"SpotDirectionDefault", "<spotLight></spotLight>", "SpotLight", L"Direction", "0 0 -1", {}},
    {"BeamWidthDefault", "<spotLight></spotLight>", "SpotLight", L"BeamWidth", "1.5708", {}},
    {"BeamWidth", "<spotLight beamWidth='0.3'></spotLight>", "SpotLight", L"BeamWidth", "0.3", {}},
    {"BeamWidthZero", "<spotLight beamWidth='0'></spotLight>", "SpotLight", L"BeamWidth", "1.5708",
     {Bad(kLight, L"0", L"beamWidth", L"spotLight")}},
    {"CutOffAngleDefault", "<spotLight></spotLight>", "SpotLight", L"CutOffAngle", "0.785398", {}},
    {"CutOffAngleHalfPi", "<spotLight cutOffAngle='1.5707963'></spotLight>", "SpotLight", L"CutOffAngle",
     "1.5708", {}},
    {"CutOffAngleAboveHalfPi", "<spotLight cutOffAngle='2'></spotLight>", "SpotLight", L"CutOffAngle", "0.785398",
     {Bad(kLight, L"2", L"cutOffAngle", L"spotLight")}},
    {"PointHasNoBeam", "<pointLight beamWidth='0.3'></pointLight>", "PointLight", L"Radius", "100",
     {Unexpected(kLight, L"attribute", L"beamWidth")}},
};

class EnvironmentFields : public testing::TestWithParam<FieldCase> {
protected:
  // Must stay ahead of modulePath, whose initialiser asks it for the path.
  TemporaryDirectory directory;
  // Widens the path character by character, which is enough for an ASCII path.
  String modulePath{std::wstring(directory.Path().begin(), directory.Path().end()).c_str()};
};

TEST_P(EnvironmentFields, ValueAndMessagesAreExact) {
  const FieldCase& c = GetParam();
  directory.Write("page.htm", PageWithScene(c.element));
  // The test owns the scene: ReadWorld fills it and the test deletes it at the end.
  Scene* scene = VISTREL_NEW(Scene);
  {
    // Lives only in this block, so it captures what ReadWorld prints and nothing from the checks
    // on the graph or the deletion afterwards.
    ConsoleCapture console;
    // Bad values and unexpected attributes or nodes are reported but do not make the read fail:
    // the result is true for every row.
    EXPECT_TRUE(X3D::Parser::ReadWorld(modulePath, L"page.htm", scene));
    EXPECT_EQ(console.Texts(), c.errors);
    // As many error lines as lines in all, so each message must be printed at error level.
    EXPECT_EQ(console.Count(WEXO_CONSOLE_ERROR), c.errors.size());
  }
  // Stops the test here if the count is wrong, because the next line indexes the first child.
  ASSERT_EQ(scene->GetChildren().size(), 1u);
  X3DBoundedObject* node = scene->GetChildren()[0];
  // The type name does not follow the page's spelling: both viewpoint and Viewpoint elements must
  // give "Viewpoint".
  EXPECT_STREQ(node->GetTypeName(), c.type);
  EXPECT_EQ(Shown(node->FindProperty(c.property)), c.value);
  // Comes last because node points to a child of this scene.
  VISTREL_DELETE(scene);
}

// Makes one test per row, named like
// PageFormat/EnvironmentFields.ValueAndMessagesAreExact/SpeedDefault. A new row in the table needs
// no other change.
INSTANTIATE_TEST_SUITE_P(PageFormat, EnvironmentFields, testing::ValuesIn(kFieldCases),
                         [](const testing::TestParamInfo<FieldCase>& info) { return info.param.name; });

// Inherits the directory and module path under a suite name of its own. Its test is a plain TEST_F
// without a parameter, so it must not call GetParam().
class EnvironmentPlaces : public EnvironmentFields {};

// The nodes are children where the page puts them, in the scene and inside a
// transform, named by DEF, and the elements after them are still read.
TEST_F(EnvironmentPlaces, NodesAreChildrenOfTheirGroupInPageOrder) {
  // The transform sits between other elements and has children of its own, so the reader must go
  // down a level and come back to the scene for the last three.
  directory.Write("page.htm",
                  PageWithScene("<background></background><transform translation='1 0 0'>"
                                "<directionalLight DEF='sun'></directionalLight><shape><box></box></shape>"
                                "<viewpoint></viewpoint></transform><navigationInfo></navigationInfo>"
                                "<pointLight></pointLight><spotLight></spotLight>"));
  Scene* scene = VISTREL_NEW(Scene);
  {
    ConsoleCapture console;
    EXPECT_TRUE(X3D::Parser::ReadWorld(modulePath, L"page.htm", scene));
    // The scene uses only known elements and attributes, so not a single line may be printed.
    EXPECT_TRUE(console.Texts().empty());
  }
  // One string covers nesting, order and types at once. The shape has no appearance, hence the
  // dash before Box.
  EXPECT_EQ(DescribeGraph(*scene),
            "Scene[Background, Transform(S 1 1 1, T 1 0 0)[DirectionalLight, Shape{-, Box}, Viewpoint], "
            "NavigationInfo, PointLight, SpotLight]");
  // Index 1, since the background comes first; a wrong type gives null and ends the test before
  // the children are read.
  auto* transform = dynamic_cast<Transform*>(scene->GetChildren()[1]);
  ASSERT_NE(transform, nullptr);
  EXPECT_EQ(transform->GetChildren()[0]->GetDefName(), L"sun");
  // The cast is unchecked and relies on the directional light being the transform's first child,
  // as in the graph above. The label joins the quoted DEF name and the type name.
  EXPECT_EQ(static_cast<X3DLightNode*>(transform->GetChildren()[0])->GetLabel(), L"'sun' (DirectionalLight)");
  VISTREL_DELETE(scene);
}

}  // namespace
