// Field values as attribute texts and back, and the attribute names of fields.
#include <gtest/gtest.h>

#include <cfloat>

#include "X3D/X3DNodeSimple.h"
#include "edit/FieldText.h"

namespace {

struct FloatCase {
  float value;
  const char* text;
};

// Shortest means as few digits as still give the same float: 1/3 needs all of 0.33333334, because
// 0.3333333 reads back as the float just below it. Negative zero is written as 0, and the
// comparison after reading back still holds because -0.0f equals 0.0f.
TEST(FieldText, NumbersAreTheShortestFormThatReadsBack) {
  const FloatCase cases[] = {{0.0f, "0"},      {-0.0f, "0"},       {1.0f, "1"},        {0.5f, "0.5"},
                             {0.1f, "0.1"},    {-1.5f, "-1.5"},    {1e-3f, "0.001"},   {3.4028235e38f, "3.4028235e+38"},
                             {1.0f / 3, "0.33333334"}, {123456.0f, "123456"}};
  for (const FloatCase& c : cases) {
    EXPECT_EQ(Edit::FloatText(c.value), c.text);
    EXPECT_EQ(std::stof(Edit::FloatText(c.value)), c.value);
  }
}

TEST(FieldText, ValuesInX3DSyntax) {
  PropertyValue color{};
  // The kind decides how the words are read: a colour takes three floats from w1 to w3, a truth
  // value the integer in w1.
  color.kind = PropertyKind::Color;
  color.w1.f = 1.0f;
  color.w2.f = 0.5f;
  color.w3.f = 0.0f;
  EXPECT_EQ(Edit::ValueText(color), L"1 0.5 0");
  PropertyValue truth{};
  truth.kind = PropertyKind::Bool;
  truth.w1.u = 1;
  EXPECT_EQ(Edit::ValueText(truth), L"true");
  truth.w1.u = 0;
  EXPECT_EQ(Edit::ValueText(truth), L"false");
}

// BBoxCenter has to give bboxCenter; lowering just the first letter would give bBoxCenter. The
// node counts as well as the name: Render has an attribute on a Transform but none on the World.
// An empty name means that no attribute carries the field.
TEST(FieldText, AttributeNamesFollowThePropertyNames) {
  Transform transform(1, 1, 1, 0, 0, 0);
  World world;
  struct NameCase {
    X3DNode* node;
    const wchar_t* property;
    const char* attribute;
  } cases[] = {{&transform, L"Scale", "scale"},           {&transform, L"BBoxCenter", "bboxCenter"},
               {&transform, L"BBoxSize", "bboxSize"},     {&transform, L"Render", "render"},
               {&world, L"AmbientModel", ""},             {&world, L"Render", ""}};
  for (const NameCase& c : cases) {
    PropertyDescriptor descriptor{c.property, PropertyKind::Vector, BoundCode::None, BoundCode::None, false};
    EXPECT_EQ(Edit::AttributeNameOf(*c.node, descriptor), c.attribute);
  }
  // The last member marks the field as read-only. The same name, Scale, gave an attribute above
  // and gives none here.
  PropertyDescriptor readOnly{L"Scale", PropertyKind::Vector, BoundCode::None, BoundCode::None, true};
  EXPECT_EQ(Edit::AttributeNameOf(transform, readOnly), "");
  PropertyDescriptor hide{L"HideChildren", PropertyKind::Bool, BoundCode::None, BoundCode::None, false};
  EXPECT_EQ(Edit::AttributeNameOf(transform, hide), "");
}

struct ParseCase {
  PropertyKind kind;
  BoundCode lower, upper;
  const wchar_t* text;
  const char* problem;  // empty: accepted
};

// A colour is held to 0 … 1 even though its descriptor sets no bounds. For the other number kinds
// the bound codes decide, so the same kind of vector takes -1e30. 1e39 is beyond the largest
// float, about 3.4e38, and is refused as not being a number. The count of numbers has to fit the
// kind, so 0.1 0.2 fails for a single float.
TEST(FieldText, ValuesAreAcceptedAsTheGridAcceptsThem) {
  const ParseCase cases[] = {
      {PropertyKind::Color, BoundCode::None, BoundCode::None, L"1 0.5 0", ""},
      {PropertyKind::Color, BoundCode::None, BoundCode::None, L"1.5 0 0", "1.5 is above 1"},
      {PropertyKind::Color, BoundCode::None, BoundCode::None, L"-0.5 0 0", "-0.5 is below 0"},
      {PropertyKind::Color, BoundCode::None, BoundCode::None, L"1 0", "needs three numbers"},
      {PropertyKind::Vector, BoundCode::Lowest, BoundCode::Highest, L"-1e30 2 3", ""},
      {PropertyKind::Vector, BoundCode::Lowest, BoundCode::Highest, L"1 two 3", "'two' is not a number"},
      {PropertyKind::Vector, BoundCode::Lowest, BoundCode::Highest, L"1 2 1e39", "'1e39' is not a number"},
      {PropertyKind::Float, BoundCode::Zero, BoundCode::One, L"0.25", ""},
      {PropertyKind::Float, BoundCode::Zero, BoundCode::One, L"2", "2 is above 1"},
      {PropertyKind::Float, BoundCode::Zero, BoundCode::One, L"0.1 0.2", "needs one number"},
      {PropertyKind::Bool, BoundCode::None, BoundCode::None, L"false", ""},
      {PropertyKind::Bool, BoundCode::None, BoundCode::None, L"yes", "needs true or false"},
      {PropertyKind::Text, BoundCode::None, BoundCode::None, L"any text", ""},
  };
  for (const ParseCase& c : cases) {
    // Narrows the wide text one character at a time for the trace, which is enough because the
    // cases are plain ASCII.
    SCOPED_TRACE(std::string(c.text, c.text + std::wcslen(c.text)));
    PropertyDescriptor descriptor{L"Field", c.kind, c.lower, c.upper, false};
    PropertyValue value{};
    std::string problem;
    // The return value and the message have to agree: accepted exactly when the case expects no
    // problem, and then the message has to stay empty too.
    EXPECT_EQ(Edit::ParseFieldValue(descriptor, c.text, value, problem), c.problem[0] == '\0');
    EXPECT_EQ(problem, c.problem);
  }
}

}  // namespace
