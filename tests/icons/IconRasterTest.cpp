// Desktop icons from the pixel art: which art a size is made from, the
// nearest-neighbour scaling with its transparency, and the SVG's runs.
#include <gtest/gtest.h>

#include "IconRaster.h"

namespace {

IconArt::Image Art(const std::string& text) {
  IconArt::Image image;
  std::string error;
  EXPECT_TRUE(IconArt::Parse(text, image, error)) << error;
  return image;
}

struct ArtChoice {
  int size;
  int width;  // of the art it is made from
};

TEST(IconRaster, EachSizeComesFromTheLargestArtNotBiggerThanIt) {
  const std::vector<IconArt::Image> arts = {Art("BIG 4x4\n....\n....\n....\n....\n"), Art("SMALL 2x2\n..\n..\n")};
  const ArtChoice cases[] = {{1, 2}, {2, 2}, {3, 2}, {4, 4}, {256, 4}};
  for (const ArtChoice& c : cases) {
    EXPECT_EQ(IconRaster::ArtFor(arts, c.size).width, c.width) << "size " << c.size;
  }
}

// One RGBA pixel as 0xRRGGBBAA.
uint32_t PixelAt(const std::vector<uint8_t>& rgba, int size, int x, int y) {
  const uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4];
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 | p[3];
}

TEST(IconRaster, ScalesWithNearestNeighbourAndKeepsTransparency) {
  // red, white / transparent, blue
  const IconArt::Image art = Art("T 2x2\n4f\n.1\n");
  struct Scaled {
    int size;
    std::vector<uint32_t> rows;  // row-major
  };
  const Scaled cases[] = {
      {2, {0xAA0000FF, 0xFFFFFFFF, 0x00000000, 0x0000AAFF}},
      {4, {0xAA0000FF, 0xAA0000FF, 0xFFFFFFFF, 0xFFFFFFFF,  //
           0xAA0000FF, 0xAA0000FF, 0xFFFFFFFF, 0xFFFFFFFF,  //
           0x00000000, 0x00000000, 0x0000AAFF, 0x0000AAFF,  //
           0x00000000, 0x00000000, 0x0000AAFF, 0x0000AAFF}},
      // not a whole multiple: the first source column and row cover two pixels
      {3, {0xAA0000FF, 0xAA0000FF, 0xFFFFFFFF,  //
           0xAA0000FF, 0xAA0000FF, 0xFFFFFFFF,  //
           0x00000000, 0x00000000, 0x0000AAFF}},
  };
  for (const Scaled& c : cases) {
    const std::vector<uint8_t> rgba = IconRaster::ScaleToRgba(art, c.size);
    ASSERT_EQ(rgba.size(), static_cast<size_t>(c.size * c.size * 4));
    std::vector<uint32_t> pixels;
    for (int y = 0; y < c.size; ++y) {
      for (int x = 0; x < c.size; ++x) pixels.push_back(PixelAt(rgba, c.size, x, y));
    }
    EXPECT_EQ(pixels, c.rows) << "size " << c.size;
  }
}

TEST(IconRaster, SvgHasOneRectPerRunAndNoneForTransparency) {
  const std::string svg = IconRaster::Svg(Art("T 3x2\n44f\n.1.\n"));
  EXPECT_NE(svg.find("viewBox=\"0 0 3 2\""), std::string::npos) << svg;
  const std::string rects =
      "<rect x=\"0\" y=\"0\" width=\"2\" height=\"1\" fill=\"#AA0000\"/>\n"
      "<rect x=\"2\" y=\"0\" width=\"1\" height=\"1\" fill=\"#FFFFFF\"/>\n"
      "<rect x=\"1\" y=\"1\" width=\"1\" height=\"1\" fill=\"#0000AA\"/>\n"
      "</svg>\n";
  ASSERT_GE(svg.size(), rects.size());
  EXPECT_EQ(svg.substr(svg.size() - rects.size()), rects);
}

}  // namespace
