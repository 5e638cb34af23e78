// Every embedded icon, the program's and wexo's stock ones, is a complete,
// valid 16-colour icon file of its stated size.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "IcoFile.h"
#include "IconArt.h"
#include "app/EmbeddedIcons.h"
#include "wexo/stock_icons.h"

namespace {

struct EmbeddedIcon {
  const char* name;
  const unsigned char* (*bytes)();
  unsigned int (*byteCount)();
  int side;
};

#define ICON(name, side) EmbeddedIcon{#name, name##_Bytes, name##_ByteCount, side}
const EmbeddedIcon kEmbeddedIcons[] = {
    ICON(ICO_LIGHTNINGON_13, 13),     ICON(ICO_LIGHTNINGOFF_13, 13),  ICON(ICO_LIGHTNINGON_16, 16),
    ICON(ICO_LIGHTNINGOFF_16, 16),    ICON(ICO_ORTHOGONAL_13, 13),    ICON(ICO_ORTHOGONAL_16, 16),
    ICON(ICO_PERSPECTIVE_13, 13),     ICON(ICO_PERSPECTIVE_16, 16),   ICON(ICO_WORLD_16, 16),
    ICON(ICO_X3D_LIGHTSOURCE_16, 16), ICON(ICO_X3D_SCENE_16, 16),     ICON(ICO_X3D_TRANSFORM_16, 16),
    ICON(ICO_X3D_SHAPE_16, 16),       ICON(ICO_X3D_APPEARANCE_16, 16), ICON(ICO_X3D_MATERIAL_16, 16),
    ICON(ICO_X3D_TEXTURE_16, 16),     ICON(ICO_X3D_BOX_16, 16),       ICON(ICO_X3D_CYLINDER_16, 16),
    ICON(ICO_X3D_CONE_16, 16),        ICON(ICO_X3D_SPHERE_16, 16),
    // wexo's stock icons
    ICON(ICO_NEW2_13, 13),  ICON(ICO_OPEN2_13, 13),   ICON(ICO_EXIT_13, 13),    ICON(ICO_ZOOMIN_13, 13),
    ICON(ICO_ZOOMOUT_13, 13), ICON(ICO_NEW2_16, 16),  ICON(ICO_OPEN2_16, 16),   ICON(ICO_ZOOMIN_16, 16),
    ICON(ICO_ZOOMOUT_16, 16), ICON(ICO_INFO_16, 16),
};
#undef ICON

class EmbeddedIconTest : public ::testing::TestWithParam<EmbeddedIcon> {};

TEST_P(EmbeddedIconTest, IsACompleteSingleImageIconFile) {
  const EmbeddedIcon& icon = GetParam();
  ASSERT_NE(icon.bytes(), nullptr);
  EXPECT_EQ(icon.byteCount(), icon.side == 13 ? 282u : 318u);

  std::vector<IcoImage> images;
  ASSERT_EQ(ReadIco(icon.bytes(), icon.byteCount(), images), "");
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0].width, icon.side);
  EXPECT_EQ(images[0].height, icon.side);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(images[0].palette[i], IconArt::VgaPalette[i]) << "palette entry " << i;
}

// An icon that is all one colour, or has no transparent pixel, shows up as a
// block in a menu; real art has an outline and a see-through background.
TEST_P(EmbeddedIconTest, HasArtOnATransparentBackground) {
  const EmbeddedIcon& icon = GetParam();
  std::vector<IcoImage> images;
  ASSERT_EQ(ReadIco(icon.bytes(), icon.byteCount(), images), "");
  std::set<int> colours;
  size_t transparent = 0;
  for (size_t i = 0; i < images[0].colour.size(); ++i) {
    if (images[0].transparent[i]) {
      ++transparent;
    } else {
      colours.insert(images[0].colour[i]);
    }
  }
  EXPECT_GT(transparent, 0u);
  EXPECT_GE(colours.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(AllIcons, EmbeddedIconTest, ::testing::ValuesIn(kEmbeddedIcons),
                         [](const ::testing::TestParamInfo<EmbeddedIcon>& info) { return std::string(info.param.name); });

// The lighting command swaps images to show the state, so on and off must
// differ; and no icon may be a copy of another.
TEST(EmbeddedIcons, AreAllDifferent) {
  std::set<std::vector<unsigned char>> seen;
  for (const EmbeddedIcon& icon : kEmbeddedIcons) {
    std::vector<unsigned char> bytes(icon.bytes(), icon.bytes() + icon.byteCount());
    EXPECT_TRUE(seen.insert(bytes).second) << icon.name << " repeats another icon";
  }
}

}  // namespace
