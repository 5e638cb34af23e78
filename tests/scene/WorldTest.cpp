// The World: its default light, view flags and zoom.
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <stdexcept>
#include <string>

#include "Wexo_Wrapper/Tracking.h"
#include "X3D/PropertyCatalog.h"
#include "X3D/X3DNodeSimple.h"

namespace {

TEST(World, StartsWithOneLightZoomOneAndAllFlagsRaised) {
  World world;
  EXPECT_EQ(world.GetLightSourceCount(), 1);
  EXPECT_EQ(world.GetLightSources().size(), 1u);
  EXPECT_FLOAT_EQ(world.GetZoom(), 1.0f);
  EXPECT_TRUE(world.IsOrthographic());
  EXPECT_TRUE(world.IsLightingEnabled());
  EXPECT_TRUE(world.IsProjectionChanged());
  // A fatal check, because the next line reads element 0.
  ASSERT_EQ(world.GetDescriptors().size(), 1u);
  EXPECT_STREQ(world.GetDescriptors()[0].name, L"AmbientModel");
}

TEST(World, DefaultLightSitsUpperLeftWithDimAmbient) {
  World world;
  LightSource* light = world.GetLightSource(0);
  // For the colours below one channel each is checked: red of the ambient, green of the diffuse
  // and blue of the specular light.
  const SFVec3f position = light->GetLightSourcePosition();
  EXPECT_FLOAT_EQ(position.x, -4.0f);
  EXPECT_FLOAT_EQ(position.y, 4.0f);
  EXPECT_FLOAT_EQ(position.z, -4.0f);
  EXPECT_FLOAT_EQ(light->GetAmbientLightColor().r, 0.15f);
  EXPECT_FLOAT_EQ(light->GetDiffuseLightColor().g, 0.75f);
  EXPECT_FLOAT_EQ(light->GetSpecularLightColor().b, 0.75f);
}

struct IndexCase {
  const char* label;
  int index;  // INT_MAX stands for GetLightSourceCount()
  // Position in GetLightSources() of the light that must be answered.
  int expected;
};

const IndexCase kIndexes[] = {
    {"First", 0, 0},       {"Second", 1, 1},       {"Last", 2, 2},
    {"Negative", -5, 0},   {"MostNegative", INT_MIN, 0},
    {"Count", INT_MAX, 0}, {"BeyondCount", 17, 0},
};

// GoogleTest finds this function through the argument's namespace and prints the label in place of
// the raw bytes of the struct.
void PrintTo(const IndexCase& c, std::ostream* os) { *os << c.label; }

class LightSourceIndex : public testing::TestWithParam<IndexCase> {};

TEST_P(LightSourceIndex, OutOfRangeGivesTheFirstLight) {
  World world;
  // With the default light these two make three, so 0 to 2 are valid and the Count case asks for
  // 3, the first index past the end.
  world.AddLightSource(VISTREL_NEW(LightSource, 1.f, 0.f, 0.f, 0.f, 0.f, 0.f, 1.f, 1.f, 1.f, 1.f, 1.f, 1.f));
  world.AddLightSource(VISTREL_NEW(LightSource, 2.f, 0.f, 0.f, 0.f, 0.f, 0.f, 1.f, 1.f, 1.f, 1.f, 1.f, 1.f));
  // The count is known only once the world is filled, so the table holds a marker that is
  // exchanged here.
  const int index = GetParam().index == INT_MAX ? world.GetLightSourceCount() : GetParam().index;
  EXPECT_EQ(world.GetLightSource(index), world.GetLightSources()[GetParam().expected]);
}

INSTANTIATE_TEST_SUITE_P(Indexes, LightSourceIndex, testing::ValuesIn(kIndexes),
                         [](const testing::TestParamInfo<IndexCase>& info) { return info.param.label; });

TEST(World, WithoutLightsGetLightSourceThrows) {
  World world;
  // The pointer is fetched before the list is cleared. Clearing drops only the pointer, so the
  // test must delete the light itself.
  LightSource* light = world.GetData()->lightSources.front();
  world.GetData()->lightSources.clear();
  VISTREL_DELETE(light);
  ASSERT_EQ(world.GetLightSourceCount(), 0);
  // Caught by hand because the message is compared too. With no light left there is no first one
  // to fall back on, so even index 0 throws.
  try {
    world.GetLightSource(0);
    FAIL() << "no exception";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "X3DWorld::GetLightSource() Argument 'nIndex' must be in valid range!");
  }
}

TEST(World, IgnoresANullLight) {
  World world;
  world.AddLightSource(nullptr);
  EXPECT_EQ(world.GetLightSourceCount(), 1);
}

TEST(World, SetZoomAnswersThePreviousZoom) {
  World world;
  EXPECT_FLOAT_EQ(world.SetZoom(2.0f), 1.0f);
  EXPECT_FLOAT_EQ(world.GetZoom(), 2.0f);
  // Answers 2, the value stored by the call before, and not the initial 1.
  EXPECT_FLOAT_EQ(world.SetZoom(64.0f), 2.0f);
  EXPECT_EQ(world.FindProperty(PropertyCatalog::Zoom())->kind, PropertyKind::Float);
  EXPECT_TRUE(world.GetDescriptors().size() == 1u);  // zoom stays hidden from the grid
}

enum class Flag { Orthographic, Lighting };

struct FlagCase {
  const char* label;
  Flag flag;
  bool value;
  // A new world has both flags true, so a case that sets true changes nothing and expects false
  // here.
  bool expectProjectionChanged;
};

const FlagCase kFlags[] = {
    {"OrthographicUnchanged", Flag::Orthographic, true, false},
    {"OrthographicToPerspective", Flag::Orthographic, false, true},
    {"LightingUnchanged", Flag::Lighting, true, false},
    {"LightingOff", Flag::Lighting, false, true},
};

void PrintTo(const FlagCase& c, std::ostream* os) { *os << c.label; }

class WorldFlags : public testing::TestWithParam<FlagCase> {};

TEST_P(WorldFlags, OnlyAChangeRaisesProjectionChanged) {
  const FlagCase& c = GetParam();
  World world;
  // The flag starts raised, so it must be lowered first; otherwise the check at the end could not
  // tell whether the setter raised it.
  world.SetProjectionChanged(false);
  if (c.flag == Flag::Orthographic) {
    world.SetOrthographic(c.value);
    EXPECT_EQ(world.IsOrthographic(), c.value);
    // Changing one flag must leave the other alone; the second branch checks the same the other
    // way round.
    EXPECT_TRUE(world.IsLightingEnabled());
  } else {
    world.SetLightingEnabled(c.value);
    EXPECT_EQ(world.IsLightingEnabled(), c.value);
    EXPECT_TRUE(world.IsOrthographic());
  }
  EXPECT_EQ(world.IsProjectionChanged(), c.expectProjectionChanged);
}

// The labels become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Mutators, WorldFlags, testing::ValuesIn(kFlags),
                         [](const testing::TestParamInfo<FlagCase>& info) { return info.param.label; });

TEST(World, SetProjectionChangedStoresAsGiven) {
  World world;
  world.SetProjectionChanged(false);
  EXPECT_FALSE(world.IsProjectionChanged());
  world.SetProjectionChanged(true);
  // Raised twice on purpose: a setter that toggled would end at false here.
  world.SetProjectionChanged(true);
  EXPECT_TRUE(world.IsProjectionChanged());
}

}  // namespace
