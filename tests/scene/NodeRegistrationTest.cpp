// What each concrete node stores and describes from construction on.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "Wexo_Wrapper/Tracking.h"
#include "X3D/EnvironmentNodes.h"
#include "X3D/GroupNodes.h"
#include "X3D/PropertyCatalog.h"
#include "X3D/X3DNodeSimple.h"

namespace {

using K = PropertyKind;
using B = BoundCode;

// One expected row of a node. The kind decides which value fields count: a Float uses only a, a
// Rotation uses a, b, c and angle, and a Text uses only text. The angle stands last with a
// default, so the other kinds can leave it out of their brace lists.
struct ExpectedProperty {
  // The catalogue's accessor rather than a string, so a test can check that a descriptor carries
  // the very same text object and not just equal letters.
  const wchar_t* (*name)();
  PropertyKind kind;
  float a, b, c;           // Vector/Color: the three floats; Float: a; Bool: a is 0 or 1
  const wchar_t* text;     // Text only
  bool described;          // false: stored without a descriptor
  BoundCode lower, upper;  // descriptor bounds
  float angle = 0;         // Rotation: the fourth float
};

// The helpers from here on fix the kind and the bounds that go with it, so a row in the table
// names only what varies. Vectors may take any value from Lowest to Highest; colours, flags and
// texts carry no bounds.
ExpectedProperty Vec(const wchar_t* (*name)(), float x, float y, float z) {
  return {name, K::Vector, x, y, z, nullptr, true, B::Lowest, B::Highest};
}
ExpectedProperty Col(const wchar_t* (*name)(), float r, float g, float b) {
  return {name, K::Color, r, g, b, nullptr, true, B::None, B::None};
}
// A flag travels in the float field as 1 or 0 and is turned back when it is compared. Passing
// false for described marks a flag that the node stores but does not list among its descriptors.
ExpectedProperty Flag(const wchar_t* (*name)(), bool value, bool described = true) {
  return {name, K::Bool, value ? 1.0f : 0.0f, 0, 0, nullptr, described, B::None, B::None};
}
ExpectedProperty Unit(const wchar_t* (*name)(), float value) {
  return {name, K::Float, value, 0, 0, nullptr, true, B::Zero, B::One};
}
// For lengths such as a radius or a height, where zero itself lies outside the bounds.
ExpectedProperty AboveZero(const wchar_t* (*name)(), float value) {
  return {name, K::Float, value, 0, 0, nullptr, true, B::AboveZero, B::Highest};
}
ExpectedProperty Rot(const wchar_t* (*name)(), float x, float y, float z, float angle) {
  return {name, K::Rotation, x, y, z, nullptr, true, B::Lowest, B::Highest, angle};
}
// Changes its own copy of the row. The bounds can stay as they are, because those of an
// undescribed property are never compared.
ExpectedProperty Hidden(ExpectedProperty property) {
  property.described = false;
  return property;
}
ExpectedProperty Txt(const wchar_t* (*name)(), const wchar_t* text) {
  return {name, K::Text, 0, 0, 0, text, true, B::None, B::None};
}

// All that is expected of one node class. The label names the test, while typeName is what the
// node itself must report.
struct NodeCase {
  const char* label;
  std::function<X3DNode*()> make;
  const char* typeName;
  std::vector<ExpectedProperty> properties;  // in registration order
};

namespace PC = PropertyCatalog;

// The rows that the scene, the shape and the grouping nodes have in common. They come first in
// registration order, ahead of what a class adds itself.
std::vector<ExpectedProperty> Bounded() {
  return {Flag(PC::Render, true), Vec(PC::BBoxCenter, 0, 0, 0), Vec(PC::BBoxSize, -1, -1, -1)};
}

// Vec would allow any size, so the lower bound is replaced: each edge of a box has to be above
// zero.
std::vector<ExpectedProperty> BoxFields() {
  ExpectedProperty size = Vec(PC::Size, 2, 2, 2);
  size.lower = B::AboveZero;
  return {size, Flag(PC::Solid, true)};
}

// The general form for a Float whose bounds fit none of the helpers above. Unit gives the same row
// as this one with Zero and One.
ExpectedProperty Ranged(const wchar_t* (*name)(), float value, BoundCode lower, BoundCode upper) {
  return {name, K::Float, value, 0, 0, nullptr, true, lower, upper};
}

// Every light's rows, then those of the point and spot lights' location.
std::vector<ExpectedProperty> Light(bool global) {
  // Only the Global flag differs between the lights: the directional light starts with false, the
  // point and spot lights with true.
  return {Flag(PC::On, true), Flag(PC::Global, global), Col(PC::Color, 1, 1, 1), Unit(PC::Intensity, 1),
          Unit(PC::AmbientIntensity, 0)};
}
std::vector<ExpectedProperty> PointSource() {
  // Attenuation is written out in full because Vec would set its lower bound to Lowest, while this
  // one starts at Zero.
  return {Vec(PC::Location, 0, 0, 0),
          {PC::Attenuation, K::Vector, 1, 0, 0, nullptr, true, B::Zero, B::Highest},
          Ranged(PC::Radius, 100, B::Zero, B::Highest)};
}

// Appends to its own copy of the first list and keeps the order of both, which matters because
// descriptors are compared by position. For the spot light, 5 common rows, 3 of the point source
// and 3 of its own give 11.
std::vector<ExpectedProperty> Join(std::vector<ExpectedProperty> first, const std::vector<ExpectedProperty>& more) {
  first.insert(first.end(), more.begin(), more.end());
  return first;
}

// Built on the first call, so it is ready whenever the suite asks for its parameters. The
// factories run later, once for each test, and no node is made while the table is filled.
const std::vector<NodeCase>& Cases() {
  // Constructors with several arguments get different numbers, such as 2 to 7 for Transform, so
  // that two swapped arguments show up as wrong values. The rows must follow the order in which a
  // class registers its properties.
  static const std::vector<NodeCase> cases = {
      {"Scene", [] { return VISTREL_NEW(Scene); }, "Scene", Bounded()},
      {"Transform", [] { return VISTREL_NEW(Transform, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f); }, "Transform",
       Join(Bounded(), {Vec(PC::Scale, 2, 3, 4), Vec(PC::Translation, 5, 6, 7), Rot(PC::Rotation, 0, 0, 1, 0),
                        Vec(PC::Center, 0, 0, 0), Rot(PC::ScaleOrientation, 0, 0, 1, 0)})},
      {"Shape", [] { return VISTREL_NEW(Shape); }, "Shape", Bounded()},
      {"LightSource",
       [] { return VISTREL_NEW(LightSource, 1.f, 2.f, 3.f, .1f, .2f, .3f, .4f, .5f, .6f, .7f, .8f, .9f); },
       "LightSource",
       {Flag(PC::Render, true), Vec(PC::LightSourcePosition, 1, 2, 3), Col(PC::AmbientLightColor, .1f, .2f, .3f),
        Col(PC::DiffuseLightColor, .4f, .5f, .6f), Col(PC::SpecularLightColor, .7f, .8f, .9f)}},
      {"World", [] { return VISTREL_NEW(World); }, "World",
       {Hidden({PC::Zoom, K::Float, 1, 0, 0, nullptr, false, B::None, B::None}), Col(PC::AmbientModel, .6f, .6f, .6f)}},
      {"Appearance", [] { return VISTREL_NEW(Appearance); }, "Appearance", {}},
      {"Material", [] { return VISTREL_NEW(Material, 0.55f, 0.475f, 0.475f); }, "Material",
       {Unit(PC::AmbientIntensity, 0.2f), Col(PC::DiffuseColor, 0.55f, 0.475f, 0.475f), Col(PC::EmissiveColor, 0, 0, 0),
        Unit(PC::Shininess, 0.2f), Col(PC::SpecularColor, 0, 0, 0), Unit(PC::Transparency, 0)}},
      {"ImageTexture", [] { return VISTREL_NEW(ImageTexture, L"textures/brick.bmp"); }, "ImageTexture",
       {Flag(PC::RepeatS, true), Flag(PC::RepeatT, true), Txt(PC::Url, L"textures/brick.bmp"),
        Flag(PC::HideChildren, false, false)}},
      {"Texture", [] { return VISTREL_NEW(Texture, false, true, L"a.bmp", true); }, "Texture",
       {Flag(PC::RepeatS, false), Flag(PC::RepeatT, true), Txt(PC::Url, L"a.bmp"), Flag(PC::HideChildren, true, false)}},
      {"Box", [] { return VISTREL_NEW(Box); }, "Box", BoxFields()},
      {"Cone", [] { return VISTREL_NEW(Cone); }, "Cone",
       {AboveZero(PC::BottomRadius, 1), AboveZero(PC::Height, 2), Flag(PC::Side, true), Flag(PC::Bottom, true),
        Flag(PC::Solid, true)}},
      {"Cylinder", [] { return VISTREL_NEW(Cylinder); }, "Cylinder",
       {AboveZero(PC::Radius, 1), AboveZero(PC::Height, 2), Flag(PC::Side, true), Flag(PC::Top, true),
        Flag(PC::Bottom, true), Flag(PC::Solid, true)}},
      {"Sphere", [] { return VISTREL_NEW(Sphere); }, "Sphere", {AboveZero(PC::Radius, 1), Flag(PC::Solid, true)}},

      {"Viewpoint", [] { return VISTREL_NEW(Viewpoint); }, "Viewpoint",
       {Vec(PC::Position, 0, 0, 10), Rot(PC::Orientation, 0, 0, 1, 0),
        Ranged(PC::FieldOfView, 0.785398163f, B::AboveZero, B::BelowPi), Txt(PC::Description, L"")}},
      {"NavigationInfo", [] { return VISTREL_NEW(NavigationInfo); }, "NavigationInfo",
       {Flag(PC::Headlight, true), Ranged(PC::Speed, 1, B::Zero, B::Highest), Txt(PC::Type, L"\"EXAMINE\" \"ANY\"")}},
      {"Background", [] { return VISTREL_NEW(Background); }, "Background", {Col(PC::SkyColor, 0, 0, 0)}},
      {"DirectionalLight", [] { return VISTREL_NEW(DirectionalLight); }, "DirectionalLight",
       Join(Light(false), {Vec(PC::Direction, 0, 0, -1)})},
      {"PointLight", [] { return VISTREL_NEW(PointLight); }, "PointLight", Join(Light(true), PointSource())},
      {"SpotLight", [] { return VISTREL_NEW(SpotLight); }, "SpotLight",
       Join(Join(Light(true), PointSource()),
            {Vec(PC::Direction, 0, 0, -1), Ranged(PC::BeamWidth, 1.57079633f, B::AboveZero, B::HalfPi),
             Ranged(PC::CutOffAngle, 0.785398163f, B::AboveZero, B::HalfPi)})},
      {"Group", [] { return VISTREL_NEW(Group); }, "Group", Bounded()},
      // A whole number the grid edits as a float, any value allowed: out of range chooses none.
      {"Switch", [] { return VISTREL_NEW(Switch); }, "Switch",
       Join(Bounded(), {{PC::WhichChoice, K::Float, -1, 0, 0, nullptr, true, B::Lowest, B::Highest}})},
      {"LOD", [] { return VISTREL_NEW(LOD); }, "LOD", Bounded()},
      {"Billboard", [] { return VISTREL_NEW(Billboard); }, "Billboard",
       Join(Bounded(), {Vec(PC::AxisOfRotation, 0, 1, 0)})},
      {"Anchor", [] { return VISTREL_NEW(Anchor); }, "Anchor",
       Join(Bounded(), {Txt(PC::Url, L""), Txt(PC::Description, L""), Txt(PC::Parameter, L"")})},
      {"Collision", [] { return VISTREL_NEW(Collision); }, "Collision", Join(Bounded(), {Flag(PC::Enabled, true)})},
  };
  return cases;
}

// Prints the label, since the factory and the row list have no readable form in failure output.
void PrintTo(const NodeCase& c, std::ostream* os) { *os << c.label; }

// Each test gets a node fresh from its factory, so the values it sees are those left by
// construction. The fixture owns the node and releases it even when an assertion ends the test
// early.
class NodeRegistration : public testing::TestWithParam<NodeCase> {
protected:
  void SetUp() override { node = GetParam().make(); }
  void TearDown() override { VISTREL_DELETE(node); }
  X3DNode* node = nullptr;
};

TEST_P(NodeRegistration, ReportsItsOwnTypeName) {
  // The first check compares the text with the expected name; the second makes sure the accessor
  // and the field agree.
  EXPECT_STREQ(node->typeName, GetParam().typeName);
  EXPECT_EQ(node->GetTypeName(), node->typeName);
}

TEST_P(NodeRegistration, DescribesItsPropertiesInRegistrationOrder) {
  // Undescribed rows are left out first, so that position i means the same property in both lists.
  // ImageTexture stores four properties, for example, but must describe only three.
  std::vector<const ExpectedProperty*> described;
  for (const ExpectedProperty& property : GetParam().properties) {
    if (property.described) described.push_back(&property);
  }
  const std::vector<PropertyDescriptor>& descriptors = node->GetDescriptors();
  // Has to stop the test on a mismatch, because the loop uses one index for both lists.
  ASSERT_EQ(descriptors.size(), described.size());
  for (size_t i = 0; i < descriptors.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(descriptors[i].name, described[i]->name());  // the catalogue's own text
    EXPECT_EQ(descriptors[i].kind, described[i]->kind);
    EXPECT_EQ(descriptors[i].lowerBound, described[i]->lower);
    EXPECT_EQ(descriptors[i].upperBound, described[i]->upper);
    EXPECT_FALSE(descriptors[i].readOnly);
  }
}

TEST_P(NodeRegistration, StoresExactlyItsPropertiesWithInitialValues) {
  const std::vector<ExpectedProperty>& expected = GetParam().properties;
  // Equal counts together with finding each expected name leave no room for an extra property.
  // Appearance expects no rows, so for it this line does all the work.
  EXPECT_EQ(node->GetData()->properties.size(), expected.size());
  for (const ExpectedProperty& property : expected) {
    const std::wstring name = property.name();
    // The names are plain ASCII, so copying them character by character into a narrow string for
    // the trace keeps them readable.
    SCOPED_TRACE(std::string(name.begin(), name.end()));
    EXPECT_TRUE(node->HasProperty(name.c_str()));
    const PropertyValue* value = node->FindProperty(name.c_str());
    // Ends the test for a missing property, because the value is read through this pointer below.
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->kind, property.kind);
    // The kind tells which member of each word holds the value. Reading a float where bits were
    // stored would compare nonsense, so the kind is checked just before.
    switch (property.kind) {
      case K::Vector:
      case K::Color:
        EXPECT_FLOAT_EQ(value->w1.f, property.a);
        EXPECT_FLOAT_EQ(value->w2.f, property.b);
        EXPECT_FLOAT_EQ(value->w3.f, property.c);
        break;
      case K::Float:
        EXPECT_FLOAT_EQ(value->w1.f, property.a);
        break;
      case K::Rotation:
        EXPECT_FLOAT_EQ(value->w1.f, property.a);
        EXPECT_FLOAT_EQ(value->w2.f, property.b);
        EXPECT_FLOAT_EQ(value->w3.f, property.c);
        EXPECT_FLOAT_EQ(value->w4.f, property.angle);
        break;
      case K::Bool:
        // Compares the stored bits with exactly 1 or 0; another non-zero pattern would not pass as
        // true.
        EXPECT_EQ(value->w1.bits, property.a != 0.0f ? 1 : 0);
        break;
      case K::Text:
        ASSERT_NE(value->w1.text, nullptr);
        EXPECT_STREQ(value->w1.text, property.text);
        EXPECT_NE(value->w1.text, property.text);  // an owned copy
        break;
      // A kind without a comparison of its own fails here instead of passing with its value
      // unchecked.
      default:
        ADD_FAILURE() << "unexpected kind";
    }
  }
  // Both names exist in the catalogue, but no node in the table is expected to store them after
  // construction.
  EXPECT_FALSE(node->HasProperty(PropertyCatalog::IsPickable()));
  EXPECT_FALSE(node->HasProperty(PropertyCatalog::Name()));
}

INSTANTIATE_TEST_SUITE_P(EveryConcreteClass, NodeRegistration, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<NodeCase>& info) { return info.param.label; });

}  // namespace

namespace {

// Index and chosen child are kept apart because they can differ: with two children a stored 2 is
// still answered as index 2, yet it names no child.
struct ChoiceCase {
  float stored;
  int index;   // what GetWhichChoice answers
  int chosen;  // the child drawn, -1 for none
};

// Two children; the stored value is rounded down, and what names no child chooses none.
TEST(SwitchChoice, TheWholePartNamesTheChildAndAnythingElseNone) {
  // Rounding goes down and not towards zero, so 1.7 gives 1 but -0.5 gives -1 rather than 0. A
  // value too large for an int, like 1e10, and NaN have no usable whole part and are answered with
  // -1.
  const ChoiceCase cases[] = {{-1, -1, -1}, {0, 0, 0},          {1, 1, 1},          {1.7f, 1, 1},
                              {-0.5f, -1, -1}, {2, 2, -1}, {1e10f, -1, -1}, {NAN, -1, -1}};
  Switch choice;
  choice.AddChild(VISTREL_NEW(Shape));
  choice.AddChild(VISTREL_NEW(Shape));
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.stored);
    // Writes the stored float directly, which is how fractions, huge values and NaN get in. The
    // getters must work from this value at each call and not from an index remembered earlier.
    choice.FindProperty(PC::WhichChoice())->w1.f = c.stored;
    EXPECT_EQ(choice.GetWhichChoice(), c.index);
    // The child is fetched only for an index of 0 or more, so -1 is never used as a subscript.
    EXPECT_EQ(choice.GetChosenChild(), c.chosen < 0 ? nullptr : choice.GetChildren()[static_cast<size_t>(c.chosen)]);
  }
}

}  // namespace
