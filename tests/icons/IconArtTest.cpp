// Reading the pixel-art sources: the accepted form and each refusal.
#include <gtest/gtest.h>

#include "IconArt.h"

namespace {

TEST(IconArt, ReadsHeaderPixelsAndTransparency) {
  IconArt::Image image;
  std::string error;
  // Mixes CRLF and LF endings and closes with a blank line, so both are accepted and the blank
  // line is not counted as a third row.
  ASSERT_TRUE(IconArt::Parse("ICO_T 3x2\r\n0a.\n.f9\n\n", image, error)) << error;
  EXPECT_EQ(image.name, "ICO_T");
  EXPECT_EQ(image.width, 3);
  EXPECT_EQ(image.height, 2);
  // Row by row from the top: "0a." gives 0, 10, Transparent and ".f9" gives Transparent, 15, 9.
  const std::vector<uint8_t> expected = {0, 10, IconArt::Transparent, IconArt::Transparent, 15, 9};
  EXPECT_EQ(image.pixels, expected);
}

struct BadArt {
  const char* what;
  const char* text;
  // A fragment the error must contain, not the full text.
  const char* message;
};

const BadArt kBadArt[] = {
    {"Empty", "", "line 1:"},
    {"NoSize", "ICO_T\n", "line 1: expected"},
    {"SizeNotWxH", "ICO_T 3\n...\n", "line 1: size '3' is not WIDTHxHEIGHT"},
    {"SizeTwoX", "ICO_T 3x3x3\n", "is not WIDTHxHEIGHT"},
    {"ZeroSide", "ICO_T 0x3\n", "line 1: sides must be 1 to 256 pixels"},
    {"TooLarge", "ICO_T 257x1\n", "line 1: sides must be 1 to 256 pixels"},
    {"NameNotIdentifier", "ICO-T 1x1\n.\n", "line 1: name 'ICO-T' is not a C identifier"},
    {"NameStartsWithDigit", "1CO 1x1\n.\n", "is not a C identifier"},
    {"RowTooShort", "ICO_T 2x2\n..\n.\n", "line 3: row has 1 pixels, expected 2"},
    {"RowTooLong", "ICO_T 2x2\n...\n..\n", "line 2: row has 3 pixels, expected 2"},
    {"UpperCaseHex", "ICO_T 2x1\nA.\n", "line 2: 'A' is not a pixel"},
    {"TooFewRows", "ICO_T 2x3\n..\n..\n", "2 rows, expected 3"},
    {"TooManyRows", "ICO_T 1x1\n.\n.\n", "line 3: more than 1 rows"},
};

class IconArtRefuses : public ::testing::TestWithParam<BadArt> {};

TEST_P(IconArtRefuses, WithALineNumberedMessage) {
  IconArt::Image image;
  std::string error;
  EXPECT_FALSE(IconArt::Parse(GetParam().text, image, error));
  // The whole error is printed on failure, as the fragment alone would not show what Parse said.
  EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(BadSources, IconArtRefuses, ::testing::ValuesIn(kBadArt),
                         [](const ::testing::TestParamInfo<BadArt>& info) { return std::string(info.param.what); });

TEST(IconArt, LoadNamesTheFile) {
  IconArt::Image image;
  std::string error;
  EXPECT_FALSE(IconArt::Load(VISTREL_TEST_DATA_DIR "/no_such_art.txt", image, error));
  EXPECT_NE(error.find("no_such_art.txt: cannot be read"), std::string::npos) << error;
  EXPECT_FALSE(IconArt::Load(VISTREL_TEST_DATA_DIR "/short_row_13.txt", image, error));
  EXPECT_NE(error.find("short_row_13.txt: line 5:"), std::string::npos) << error;
}

}  // namespace
