// The committed window icon file: a 16x16 and a 32x32 image, and the same bytes
// its art compiles to (so a changed art file cannot leave a stale icon behind).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "IcoFile.h"
#include "IcoWriter.h"
#include "IconArt.h"

namespace {

std::vector<uint8_t> ReadAll(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(WindowIconFile, HoldsA16And32PixelImage) {
  const std::vector<uint8_t> bytes = ReadAll(VISTREL_SOURCE_DIR "/Images/Norvane_X3D_Explorer.ico");
  std::vector<IcoImage> images;
  ASSERT_EQ(ReadIco(bytes.data(), bytes.size(), images), "");
  ASSERT_EQ(images.size(), 2u);
  EXPECT_EQ(images[0].width, 16);
  EXPECT_EQ(images[0].height, 16);
  EXPECT_EQ(images[1].width, 32);
  EXPECT_EQ(images[1].height, 32);
}

TEST(WindowIconFile, MatchesItsArt) {
  std::vector<IconArt::Image> art(2);
  std::string error;
  ASSERT_TRUE(IconArt::Load(VISTREL_SOURCE_DIR "/src/app/icons/window/Norvane_X3D_Explorer_16.txt", art[0], error))
      << error;
  ASSERT_TRUE(IconArt::Load(VISTREL_SOURCE_DIR "/src/app/icons/window/Norvane_X3D_Explorer_32.txt", art[1], error))
      << error;
  EXPECT_EQ(ReadAll(VISTREL_SOURCE_DIR "/Images/Norvane_X3D_Explorer.ico"), IcoWriter::Write(art))
      << "rebuild the target vistrel_window_icon";
}

}  // namespace
