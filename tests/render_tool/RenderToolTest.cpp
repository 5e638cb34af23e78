// vistrel-render run as a user runs it: exit status and the image it writes.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;  // top row first
  bool ok = false;
};

Image ReadPng(const std::string& path) {
  Image image;
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) return image;
  png.format = PNG_FORMAT_RGB;
  image.rgb.resize(PNG_IMAGE_SIZE(png));
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  image.ok = png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr) != 0;
  return image;
}

size_t CountPixels(const Image& image, int r, int g, int b, int tolerance) {
  size_t count = 0;
  for (size_t i = 0; i + 2 < image.rgb.size(); i += 3) {
    if (std::abs(image.rgb[i] - r) <= tolerance && std::abs(image.rgb[i + 1] - g) <= tolerance &&
        std::abs(image.rgb[i + 2] - b) <= tolerance)
      ++count;
  }
  return count;
}

std::string Tool() { return std::string(VISTREL_BIN_DIR) + "/vistrel-render"; }
std::string Fixture(const char* name) { return std::string(VISTREL_TEST_DATA_DIR) + "/" + name; }
// Per process, so that builds testing side by side do not share files.
std::string Output(const char* name) {
  return testing::TempDir() + "/vistrel_render_" + std::to_string(static_cast<long>(getpid())) + "_" + name;
}

// The lit red box of red_box.htm: red pixels without green or blue.
size_t CountLitRed(const Image& image) {
  size_t reddish = 0;
  for (size_t i = 0; i + 2 < image.rgb.size(); i += 3)
    if (image.rgb[i] > 40 && image.rgb[i + 1] == 0 && image.rgb[i + 2] == 0) ++reddish;
  return reddish;
}

// Runs the tool with the arguments (already quoted as needed); answers its exit status.
int RunTool(const std::string& arguments) {
  const int status = std::system((Tool() + " " + arguments + " >/dev/null 2>&1").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(RenderTool, DrawsAReadablePageAtTheRequestedSize) {
  const std::string out = Output("red_box.png");
  std::remove(out.c_str());
  EXPECT_EQ(0, RunTool("'" + Fixture("red_box.htm") + "' '" + out + "' 320 240"));
  const Image image = ReadPng(out);
  std::remove(out.c_str());
  ASSERT_TRUE(image.ok);
  EXPECT_EQ(320, image.width);
  EXPECT_EQ(240, image.height);
  EXPECT_GT(CountLitRed(image), 500u);
}

TEST(RenderTool, DefaultsToEightHundredBySixHundred) {
  const std::string out = Output("default.png");
  EXPECT_EQ(0, RunTool("'" + Fixture("red_box.htm") + "' '" + out + "'"));
  const Image image = ReadPng(out);
  std::remove(out.c_str());
  ASSERT_TRUE(image.ok);
  EXPECT_EQ(800, image.width);
  EXPECT_EQ(600, image.height);
}

// Linux names are bytes: a page whose name, or whose folder's name, is not
// UTF-8 is read and drawn like any other.
TEST(RenderTool, DrawsAPageWhoseNameIsNotUtf8) {
  const std::string folder = Output("names\xFF");
  fs::create_directories(folder);
  std::ifstream fixture(Fixture("red_box.htm"), std::ios::binary);
  const std::string page((std::istreambuf_iterator<char>(fixture)), std::istreambuf_iterator<char>());
  const std::string out = folder + "/out.png";
  for (const std::string name : {"raw\xFF.htm", "overlong\xC0\xAF.htm", "cut\xE2\x82.htm"}) {
    std::ofstream(folder + "/" + name, std::ios::binary) << page;
    std::remove(out.c_str());
    EXPECT_EQ(0, RunTool("'" + folder + "/" + name + "' '" + out + "' 320 240")) << name;
    const Image image = ReadPng(out);
    ASSERT_TRUE(image.ok) << name;
    EXPECT_GT(CountLitRed(image), 500u) << name;
  }
  fs::remove_all(folder);
}

struct UnreadablePage {
  const char* name;
  const char* page;
};

class RenderToolUnreadable : public testing::TestWithParam<UnreadablePage> {};

TEST_P(RenderToolUnreadable, StillWritesTheEmptyWorldAndExitsWithOne) {
  const std::string out = Output((std::string(GetParam().name) + ".png").c_str());
  std::remove(out.c_str());
  EXPECT_EQ(1, RunTool("'" + Fixture(GetParam().page) + "' '" + out + "' 200 200"));
  const Image image = ReadPng(out);
  std::remove(out.c_str());
  ASSERT_TRUE(image.ok);
  EXPECT_GT(image.rgb.size(), 0u);
  // Only the axes and the lamp: mostly black, but not all.
  const size_t black = CountPixels(image, 0, 0, 0, 0);
  EXPECT_GT(black, 200u * 200u * 8 / 10);
  EXPECT_LT(black, 200u * 200u);
}

INSTANTIATE_TEST_SUITE_P(Pages, RenderToolUnreadable,
                         testing::Values(UnreadablePage{"Missing", "no_such_page.htm"},
                                         UnreadablePage{"WithoutX3d", "no_x3d.htm"}),
                         [](const testing::TestParamInfo<UnreadablePage>& info) { return info.param.name; });

TEST(RenderTool, NoImageMeansExitStatusTwo) {
  EXPECT_EQ(2, RunTool(""));
  EXPECT_EQ(2, RunTool("'" + Fixture("red_box.htm") + "'"));
  EXPECT_EQ(2, RunTool("'" + Fixture("red_box.htm") + "' '" + Output("x.png") + "' 0 10"));
  EXPECT_EQ(2, RunTool("'" + Fixture("red_box.htm") + "' /nonexistent-folder/out.png"));
}

TEST(RenderTool, HelpExplainsTheExitStatus) {
  const std::string out = Output("help.txt");
  EXPECT_EQ(0, std::system((Tool() + " --help > '" + out + "'").c_str()));
  FILE* file = std::fopen(out.c_str(), "r");
  ASSERT_NE(nullptr, file);
  char buffer[2048] = {};
  const size_t n = std::fread(buffer, 1, sizeof buffer - 1, file);
  std::fclose(file);
  std::remove(out.c_str());
  const std::string text(buffer, n);
  EXPECT_NE(std::string::npos, text.find("vistrel-render PAGE OUT.png [WIDTH HEIGHT]"));
  EXPECT_NE(std::string::npos, text.find("Exit status"));
}

}  // namespace
