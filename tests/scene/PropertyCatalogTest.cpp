/*
 * Checks the property catalogue: two tables of names with descriptions, the accessor functions
 * that yield the names, and the search for a description by name. Two hand-written lists mirror
 * the tables row by row, so accessor, name and description are tied together by one index.
 * Identity matters as well as spelling, since other code may compare or share the name pointers. A
 * property added to either table needs its row at the same place in the matching list, or the size
 * check fails.
 */
#include <gtest/gtest.h>

#include <cwchar>
#include <ostream>
#include <string>

#include "X3D/PropertyCatalog.h"

namespace {

// Pairs an accessor with the spelling it should yield. The name is written out separately here, so
// a wrong text in the catalogue cannot confirm itself.
struct AccessorCase {
  const wchar_t* (*accessor)();
  const wchar_t* name;
};

// Every accessor in catalogue order; the index in this table is the entry's.
const AccessorCase kAccessors[] = {
    {PropertyCatalog::Name, L"Name"},
    {PropertyCatalog::AmbientModel, L"AmbientModel"},
    {PropertyCatalog::LightSourcePosition, L"LightSourcePosition"},
    {PropertyCatalog::AmbientLightColor, L"AmbientLightColor"},
    {PropertyCatalog::DiffuseLightColor, L"DiffuseLightColor"},
    {PropertyCatalog::SpecularLightColor, L"SpecularLightColor"},
    {PropertyCatalog::BBoxCenter, L"BBoxCenter"},
    {PropertyCatalog::BBoxSize, L"BBoxSize"},
    {PropertyCatalog::Render, L"Render"},
    {PropertyCatalog::Size, L"Size"},
    {PropertyCatalog::Solid, L"Solid"},
    {PropertyCatalog::AmbientIntensity, L"AmbientIntensity"},
    {PropertyCatalog::DiffuseColor, L"DiffuseColor"},
    {PropertyCatalog::EmissiveColor, L"EmissiveColor"},
    {PropertyCatalog::Shininess, L"Shininess"},
    {PropertyCatalog::SpecularColor, L"SpecularColor"},
    {PropertyCatalog::Transparency, L"Transparency"},
    {PropertyCatalog::Scale, L"Scale"},
    {PropertyCatalog::Translation, L"Translation"},
    {PropertyCatalog::IsPickable, L"IsPickable"},
    {PropertyCatalog::RepeatS, L"RepeatS"},
    {PropertyCatalog::RepeatT, L"RepeatT"},
    {PropertyCatalog::Url, L"Url"},
    {PropertyCatalog::HideChildren, L"HideChildren"},
    {PropertyCatalog::Zoom, L"Zoom"},
    {PropertyCatalog::Radius, L"Radius"},
    {PropertyCatalog::Height, L"Height"},
    {PropertyCatalog::BottomRadius, L"BottomRadius"},
    {PropertyCatalog::Side, L"Side"},
    {PropertyCatalog::Top, L"Top"},
    {PropertyCatalog::Bottom, L"Bottom"},
    {PropertyCatalog::Rotation, L"Rotation"},
    {PropertyCatalog::Center, L"Center"},
    {PropertyCatalog::ScaleOrientation, L"ScaleOrientation"},
    {PropertyCatalog::WhichChoice, L"WhichChoice"},
    {PropertyCatalog::AxisOfRotation, L"AxisOfRotation"},
    {PropertyCatalog::Parameter, L"Parameter"},
    {PropertyCatalog::Enabled, L"Enabled"},
};

TEST(PropertyCatalog, AccessorsYieldTheEntriesInOrder) {
  // Must stop the test on a mismatch: the loop counts to the catalogue's size but also indexes the
  // list above.
  ASSERT_EQ(sizeof kAccessors / sizeof kAccessors[0], static_cast<size_t>(PropertyCatalog::Count));
  for (int i = 0; i < PropertyCatalog::Count; ++i) {
    SCOPED_TRACE(i);
    // The same text object: descriptors and map keys share it.
    EXPECT_EQ(kAccessors[i].accessor(), PropertyCatalog::Entries[i].name);
    // The pointer check before this shows that the accessor picks the right entry; this one shows
    // that the entry is spelled as expected.
    EXPECT_STREQ(kAccessors[i].accessor(), kAccessors[i].name);
    // Searches with this list's own literal and expects the entry's description pointer back, so
    // the search has to go by the characters of the name and return the stored text itself.
    EXPECT_EQ(GetPropertyDescription(kAccessors[i].name), PropertyCatalog::Entries[i].description);
    EXPECT_GT(std::wcslen(PropertyCatalog::Entries[i].description), 0u);
  }
}

// The label is needed because the name may be null, empty or end in a blank, none of which can
// serve as a test name.
struct DescriptionCase {
  const char* label;
  const wchar_t* name;
  const wchar_t* description;  // null: not in the catalogue
};

// Unlike the colour lookup, a partial match is not enough: Zoo, ZoomX and Zoom with a blank behind
// it all find nothing. Null and empty names are valid input and are answered with null.
const DescriptionCase kDescriptions[] = {
    {"Zoom", L"Zoom", L"The zoom factor, applied to the world."},
    {"Name", L"Name", L"The X3Dom node type name."},
    {"Url", L"Url", L"Specifies the url to a resource."},
    {"Render", L"Render", L"Flag to enable/disable rendering."},
    {"Transparency", L"Transparency",
     L"Specifies how 'clear' an object is, with 1.0 being completely transparent, and 0.0 completely opaque."},
    {"LowerCase", L"zoom", nullptr},
    {"Empty", L"", nullptr},
    {"Null", nullptr, nullptr},
    {"Prefix", L"Zoo", nullptr},
    {"Longer", L"ZoomX", nullptr},
    {"TrailingBlank", L"Zoom ", nullptr},
    {"NotCatalogued", L"TreeItem", nullptr},
};

// Shows the label in failure output, where the struct's bytes would say little.
void PrintTo(const DescriptionCase& c, std::ostream* os) { *os << c.label; }

class PropertyDescription : public testing::TestWithParam<DescriptionCase> {};

TEST_P(PropertyDescription, MatchesWholeNameCaseSensitively) {
  const DescriptionCase& c = GetParam();
  const wchar_t* found = GetPropertyDescription(c.name);
  // A case without a description expects null. For the others null ends the test at once, before
  // the texts are compared.
  if (c.description == nullptr) {
    EXPECT_EQ(found, nullptr);
  } else {
    ASSERT_NE(found, nullptr);
    EXPECT_STREQ(found, c.description);
  }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, PropertyDescription, testing::ValuesIn(kDescriptions),
                         [](const testing::TestParamInfo<DescriptionCase>& info) { return info.param.label; });

}  // namespace

namespace {

// The second table, in its order: each name is the page's attribute name with
// its first letter raised, which is how edits are written back to a page.
const AccessorCase kEnvironmentAccessors[] = {
    {PropertyCatalog::Position, L"Position"},         {PropertyCatalog::Orientation, L"Orientation"},
    {PropertyCatalog::FieldOfView, L"FieldOfView"},
    {PropertyCatalog::Description, L"Description"},   {PropertyCatalog::Headlight, L"Headlight"},
    {PropertyCatalog::Speed, L"Speed"},               {PropertyCatalog::Type, L"Type"},
    {PropertyCatalog::SkyColor, L"SkyColor"},         {PropertyCatalog::On, L"On"},
    {PropertyCatalog::Color, L"Color"},               {PropertyCatalog::Intensity, L"Intensity"},
    {PropertyCatalog::Global, L"Global"},             {PropertyCatalog::Direction, L"Direction"},
    {PropertyCatalog::Location, L"Location"},         {PropertyCatalog::Attenuation, L"Attenuation"},
    {PropertyCatalog::BeamWidth, L"BeamWidth"},
    {PropertyCatalog::CutOffAngle, L"CutOffAngle"},
};

// Repeats the checks of the first table for the second one. The same search function must find
// these names too, so it has to look in both tables.
TEST(PropertyCatalog, EnvironmentAccessorsYieldTheirEntriesAndDescriptions) {
  ASSERT_EQ(sizeof kEnvironmentAccessors / sizeof kEnvironmentAccessors[0],
            static_cast<size_t>(PropertyCatalog::EnvironmentCount));
  for (int i = 0; i < PropertyCatalog::EnvironmentCount; ++i) {
    SCOPED_TRACE(i);
    const AccessorCase& c = kEnvironmentAccessors[i];
    // Compares addresses, so an accessor that returned its own copy of the name would fail even
    // with the right spelling.
    EXPECT_EQ(c.accessor(), PropertyCatalog::EnvironmentEntries[i].name);
    EXPECT_STREQ(c.accessor(), c.name);
    EXPECT_EQ(GetPropertyDescription(c.name), PropertyCatalog::EnvironmentEntries[i].description);
    EXPECT_GT(std::wcslen(PropertyCatalog::EnvironmentEntries[i].description), 0u);
    // The search gets nothing but a name, so a name in both tables could yield only one of its two
    // descriptions. Comparing each name with the whole first table rules that out.
    for (int k = 0; k < PropertyCatalog::Count; ++k) {
      EXPECT_STRNE(c.name, PropertyCatalog::Entries[k].name) << "a name in both tables";
    }
  }
}

}  // namespace
