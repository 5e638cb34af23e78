// Byte layout of the written icon files, checked at fixed offsets against a
// fixture whose corners have known colours.
#include <gtest/gtest.h>

#include "IcoFile.h"
#include "IcoWriter.h"
#include "IconArt.h"

namespace {

IconArt::Image LoadFixture(const char* name) {
  IconArt::Image image;
  std::string error;
  EXPECT_TRUE(IconArt::Load(std::string(VISTREL_TEST_DATA_DIR "/") + name, image, error)) << error;
  return image;
}

struct SizeCase {
  int width;
  int height;
  size_t fileBytes;
};

class IcoWriterSize : public ::testing::TestWithParam<SizeCase> {};

// Odd widths are where row padding goes wrong: 13 pixels take 7 colour bytes
// padded to 8 and 2 mask bytes padded to 4.
TEST_P(IcoWriterSize, PadsRowsToFourBytes) {
  IconArt::Image image;
  image.name = "ICO_T";
  image.width = GetParam().width;
  image.height = GetParam().height;
  image.pixels.assign(static_cast<size_t>(image.width * image.height), IconArt::Transparent);
  const std::vector<uint8_t> bytes = IcoWriter::Write({image});
  EXPECT_EQ(bytes.size(), GetParam().fileBytes);
  std::vector<IcoImage> images;
  EXPECT_EQ(ReadIco(bytes.data(), bytes.size(), images), "");
}

INSTANTIATE_TEST_SUITE_P(Sides, IcoWriterSize,
                         ::testing::Values(SizeCase{13, 13, 282}, SizeCase{16, 16, 318}, SizeCase{1, 1, 134},
                                           SizeCase{9, 2, 22 + 104 + 2 * (8 + 4)}, SizeCase{33, 1, 22 + 104 + 20 + 8},
                                           SizeCase{32, 32, 22 + 744}, SizeCase{256, 256, 22 + 104 + 256 * (128 + 32)}),
                         [](const ::testing::TestParamInfo<SizeCase>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

// corners_13.txt: top-left red (c), top-right transparent, bottom-left blue (1),
// bottom-right yellow (e); everything else white (f).
TEST(IcoWriter, StoresRowsBottomUpHighNibbleFirst) {
  const std::vector<uint8_t> bytes = IcoWriter::Write({LoadFixture("corners_13.txt")});
  ASSERT_EQ(bytes.size(), 282u);
  const size_t colour = 6 + 16 + 40 + 64;
  const size_t mask = colour + 13 * 8;
  // Stored row 0 is the bottom row.
  EXPECT_EQ(bytes[colour + 0], 0x1F);      // bottom-left blue, then white
  EXPECT_EQ(bytes[colour + 6], 0xE0);      // bottom-right yellow in the high nibble, low nibble padding
  EXPECT_EQ(bytes[colour + 7], 0x00);      // row padding
  EXPECT_EQ(bytes[colour + 12 * 8], 0xCF);  // top-left red
  EXPECT_EQ(bytes[colour + 12 * 8 + 6], 0x00);  // top-right transparent is black
  EXPECT_EQ(bytes[mask + 0], 0x00);
  EXPECT_EQ(bytes[mask + 1], 0x00);
  EXPECT_EQ(bytes[mask + 12 * 4 + 0], 0x00);
  EXPECT_EQ(bytes[mask + 12 * 4 + 1], 0x08);  // pixel 12 of the top row: bit 0x80 >> 4 of the second byte
  EXPECT_EQ(bytes[mask + 12 * 4 + 2], 0x00);

  std::vector<IcoImage> images;
  ASSERT_EQ(ReadIco(bytes.data(), bytes.size(), images), "");
  EXPECT_EQ(images[0].colour[0], 12);
  EXPECT_TRUE(images[0].transparent[12]);
  EXPECT_EQ(images[0].colour[12 * 13], 1);
  EXPECT_EQ(images[0].colour[12 * 13 + 12], 14);
}

TEST(IcoWriter, PacksSeveralImagesOneAfterAnother) {
  const std::vector<uint8_t> bytes = IcoWriter::Write({LoadFixture("corners_13.txt"), LoadFixture("corners_13.txt")});
  EXPECT_EQ(bytes.size(), 6 + 2 * 16 + 2 * (282 - 22u));
  std::vector<IcoImage> images;
  ASSERT_EQ(ReadIco(bytes.data(), bytes.size(), images), "");
  ASSERT_EQ(images.size(), 2u);
  EXPECT_EQ(images[0].colour, images[1].colour);
}

}  // namespace
