// vistrel-render run as a user runs it: exit status and the image it writes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <png.h>
#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "PageFiles.h"
#include "ToolRun.h"

namespace {

namespace fs = std::filesystem;

struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;  // top row first
  bool ok = false;
};

// From a file, or from bytes in memory when inMemory.
Image ReadPng(const std::string& pathOrBytes, bool inMemory = false) {
  Image image;
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (inMemory ? !png_image_begin_read_from_memory(&png, pathOrBytes.data(), pathOrBytes.size())
               : !png_image_begin_read_from_file(&png, pathOrBytes.c_str()))
    return image;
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
  const char* fileName;
  const char* bytes;
};

std::ostream& operator<<(std::ostream& out, const UnreadablePage& p) { return out << p.name; }

class RenderToolUnreadable : public testing::TestWithParam<UnreadablePage> {};

// Read as the viewer reads it, any file that is no page (text, other XML,
// nothing at all) is a page without an x3d element: the empty world is drawn.
TEST_P(RenderToolUnreadable, StillWritesTheEmptyWorldAndExitsWithOne) {
  const TemporaryDirectory pages("vistrel-render-page");
  const std::string page = pages.Write(GetParam().fileName, GetParam().bytes);
  const std::string out = Output((std::string(GetParam().name) + ".png").c_str());
  std::remove(out.c_str());
  const ToolRun run = ::RunTool(Tool(), {page, out, "200", "200"});
  EXPECT_EQ(1, run.exitStatus);
  EXPECT_EQ("", run.out);
  const std::string line = "vistrel-render: no x3d element was found in '" + page +
                           "' (in its body, or as the root of an X3D file); '" + out + "' shows the empty world.\n";
  EXPECT_NE(std::string::npos, run.err.find(line)) << run.err;  // a sanitizer build may add its report after it
  EXPECT_NE(std::string::npos, run.err.find("X3D::Parser::ReadWorld(): No 'x3d' object found in HTML document.\n"))
      << run.err;
  const Image image = ReadPng(out);
  std::remove(out.c_str());
  ASSERT_TRUE(image.ok);
  EXPECT_GT(image.rgb.size(), 0u);
  // Only the axes and the lamp: mostly black, but not all.
  const size_t black = CountPixels(image, 0, 0, 0, 0);
  EXPECT_GT(black, 200u * 200u * 8 / 10);
  EXPECT_LT(black, 200u * 200u);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, RenderToolUnreadable,
    testing::Values(UnreadablePage{"WithoutX3d", "no_x3d.htm", "<html><body><p>No scene here.</p></body></html>"},
                    UnreadablePage{"PlainText", "notes.txt", "just some notes\n"},
                    UnreadablePage{"OtherXml", "picture.svg", "<svg><x3d></x3d></svg>"},
                    UnreadablePage{"X3dInTheHead", "head.htm",
                                   "<!DOCTYPE html><html><head><x3d><scene><shape><box></box></shape></scene></x3d>"
                                   "</head><body></body></html>"},
                    UnreadablePage{"Empty", "empty.htm", ""}),
    [](const testing::TestParamInfo<UnreadablePage>& info) { return info.param.name; });

// Pages as authors write them reach the same reader as in the viewer: HTML
// that is not XML (void elements, unquoted attributes, x3d deep in a div)
// and a plain X3D file are drawn like the XML page red_box.htm.
TEST(RenderTool, DrawsAnHtmlPageAndAPlainX3dFile) {
  const std::string scene =
      "<scene><shape><appearance><material diffuseColor='1 0 0'></material></appearance><box></box></shape>"
      "</scene>";
  const TemporaryDirectory pages("vistrel-render-html");
  const std::string html = pages.Write(
      "page.html", "<!DOCTYPE html>\n<html><head><meta charset=utf-8><link rel=stylesheet href=x.css>"
                   "<title>Box</title></head><body><p>A box<br><img src=a.png alt=box>\n<div class=scene>"
                   "<x3d width=400px height=300px>" + scene + "</x3d></div></body></html>\n");
  const std::string plain =
      pages.Write("box.x3d", "<?xml version='1.0' encoding='UTF-8'?>\n<X3D>" + scene + "</X3D>\n");
  for (const std::string& page : {html, plain}) {
    const std::string out = pages.Path() + "/out.png";
    const ToolRun run = ::RunTool(Tool(), {page, out, "320", "240"});
    EXPECT_EQ(0, run.exitStatus) << page << "\n" << run.err;
    const Image image = ReadPng(out);
    ASSERT_TRUE(image.ok) << page;
    EXPECT_GT(CountLitRed(image), 500u) << page;
    EXPECT_EQ(page == html, run.err.find("page.html is not well-formed XML; read as HTML.") != std::string::npos)
        << run.err;
  }
}

// A texture url list, resolved as in the viewer: beside the page first. The
// web address is said once and passed over, the missing file is tried (beside
// the program, as it is not beside the page), and the green PNG beside the
// page is used.
TEST(RenderTool, TexturesComeFromTheFirstUrlOfTheListThatLoadsBesideThePage) {
  const TemporaryDirectory pages("vistrel-render-texture");
  fs::create_directories(pages.Path() + "/tex");
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = 2;
  png.height = 2;
  png.format = PNG_FORMAT_RGB;
  const uint8_t green[12] = {0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0};
  ASSERT_TRUE(png_image_write_to_file(&png, (pages.Path() + "/tex/green.png").c_str(), 0, green, 0, nullptr));
  const std::string page = pages.Write(
      "page.htm", PageWithScene("<shape><appearance><material diffuseColor='1 1 1'></material>"
                                "<imageTexture url='\"https://example.org/green.png\" \"tex/missing.png\" "
                                "\"tex/green.png\"'></imageTexture></appearance><box></box></shape>"));
  const std::string out = pages.Path() + "/out.png";
  const ToolRun run = ::RunTool(Tool(), {page, out, "320", "240"});
  EXPECT_EQ(0, run.exitStatus) << run.err;
  const std::string remote = "OpenGL::AddTexture() Texture url 'https://example.org/green.png' is not a local file; "
                             "textures are read only from files.\n";
  EXPECT_EQ(run.err.find(remote), run.err.rfind(remote)) << run.err;
  EXPECT_NE(std::string::npos, run.err.find(remote)) << run.err;
  EXPECT_NE(std::string::npos, run.err.find("/tex/missing.png' cannot be opened")) << run.err;
  const Image image = ReadPng(out);
  ASSERT_TRUE(image.ok);
  size_t litGreen = 0;
  for (size_t i = 0; i + 2 < image.rgb.size(); i += 3)
    if (image.rgb[i] == 0 && image.rgb[i + 1] > 40 && image.rgb[i + 2] == 0) ++litGreen;
  EXPECT_GT(litGreen, 500u);
}

struct SpherePage {
  const char* name;
  const char* fixture;
  int diameter;  // in pixels: 20 per unit at a height of 400
};

std::ostream& operator<<(std::ostream& out, const SpherePage& p) { return out << p.name; }

class RenderToolSpheres : public testing::TestWithParam<SpherePage> {};

// The longer side widens the view: a sphere of radius 4 in 800 x 400 is a circle
// whose diameter is 8 of the height's 20 units. The page gives the radius by
// a transform's scale, or by the sphere's own radius.
TEST_P(RenderToolSpheres, ASphereOnAWideImageIsRound) {
  const SpherePage& page = GetParam();
  const std::string out = Output((std::string(page.name) + ".png").c_str());
  ASSERT_EQ(0, RunTool("'" + Fixture(page.fixture) + "' '" + out + "' 800 400"));
  const Image image = ReadPng(out);
  std::remove(out.c_str());
  ASSERT_TRUE(image.ok);
  int left = image.width, right = -1, top = image.height, bottom = -1;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const uint8_t* p = &image.rgb[(static_cast<size_t>(y) * image.width + x) * 3];
      if (p[0] > 40 && p[0] > 3 * std::max(p[1], p[2])) {  // red, unlike the pinkish x axis
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
  }
  ASSERT_GT(right, left);
  EXPECT_NEAR(right - left, bottom - top, 1);
  EXPECT_NEAR(bottom - top + 1, page.diameter, 3);
}

INSTANTIATE_TEST_SUITE_P(Pages, RenderToolSpheres,
                         testing::Values(SpherePage{"ScaledByFour", "red_sphere.htm", 160},
                                         SpherePage{"RadiusTwoAndAHalf", "red_sphere_radius.htm", 100}),
                         [](const testing::TestParamInfo<SpherePage>& info) { return info.param.name; });

// The page's viewpoint (from +x, looking down -x) puts its box 3 right and 2 up
// at depth 10; the headlight lights the face towards the eye, the sky fills the rest.
TEST(RenderTool, DrawsThePageFromItsViewpointOnItsSky) {
  const std::string out = Output("viewpoint_box.png");
  ASSERT_EQ(0, RunTool("'" + Fixture("viewpoint_box.htm") + "' '" + out + "' 400 400"));
  const Image image = ReadPng(out);
  std::remove(out.c_str());
  ASSERT_TRUE(image.ok);
  auto pixel = [&image](double ndcX, double ndcY) {
    const int x = static_cast<int>((ndcX + 1) * image.width / 2);
    const int y = static_cast<int>((1 - ndcY) * image.height / 2);  // top row first
    return &image.rgb[(static_cast<size_t>(y) * image.width + x) * 3];
  };
  const double t = std::tan(3.14159265 / 8) * 10;
  const uint8_t* box = pixel(3 / t, 2 / t);
  EXPECT_GT(box[0], 150);
  EXPECT_LT(box[1], 30);
  EXPECT_LT(box[2], 30);
  for (const uint8_t* sky : {pixel(-3 / t, 2 / t), pixel(-0.95, -0.95)}) {
    EXPECT_NEAR(sky[0], 51, 2);
    EXPECT_NEAR(sky[1], 102, 2);
    EXPECT_NEAR(sky[2], 153, 2);
  }
}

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

// The names in a folder, sorted; a temporary file left behind would show here.
std::vector<std::string> FolderNames(const std::string& folder) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// The tool's own lines come first; a sanitizer build may add its report after them.
void ExpectErrorsStartWith(const std::string& expected, const std::string& err) {
  EXPECT_EQ(0u, err.rfind(expected, 0)) << err;
}

const std::string kOldImage = "the image from before";

// A folder holding an earlier OUT.png that a failed run must leave alone.
struct OutputFolder {
  TemporaryDirectory directory{"vistrel-render-out"};
  std::string out = directory.Write("out.png", kOldImage);

  void ExpectUntouched() const {
    EXPECT_EQ(kOldImage, ReadFileBytes(out));
    EXPECT_EQ(std::vector<std::string>{"out.png"}, FolderNames(directory.Path()));
  }
};

struct RefusedPage {
  const char* name;
  const char* fileName;  // made in a folder of its own; nullptr: the folder itself
  const char* bytes;     // nullptr: no file is made
  std::string reason;
};

std::ostream& operator<<(std::ostream& out, const RefusedPage& r) { return out << r.name; }

class RenderToolRefusesPage : public testing::TestWithParam<RefusedPage> {};

// Nothing is drawn, OUT.png stays as it was: exit 2 with the reason.
TEST_P(RenderToolRefusesPage, BeforeDrawingWithItsReason) {
  const RefusedPage& c = GetParam();
  const TemporaryDirectory pages("vistrel-render-page");
  std::string page = pages.Path();
  if (c.fileName != nullptr) page += std::string("/") + c.fileName;
  if (c.bytes != nullptr) pages.Write(c.fileName, c.bytes);
  const OutputFolder output;
  const ToolRun run = ::RunTool(Tool(), {page, output.out, "64", "48"});
  EXPECT_EQ(2, run.exitStatus);
  EXPECT_EQ("", run.out);
  const std::string line = "vistrel-render: cannot read '" + page + "': " + c.reason + "\n";
  EXPECT_EQ(run.err.size() - std::min(run.err.size(), line.size()), run.err.rfind(line)) << run.err;
  output.ExpectUntouched();
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, RenderToolRefusesPage,
    testing::Values(RefusedPage{"Missing", "missing.htm", nullptr, "No such file or directory"},
                    RefusedPage{"Directory", nullptr, nullptr, "is a directory"}),
    [](const testing::TestParamInfo<RefusedPage>& info) { return info.param.name; });

TEST(RenderTool, RefusesAPageItMayNotRead) {
  const TemporaryDirectory pages("vistrel-render-page");
  fs::permissions(pages.Path(), fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
  const std::string page = pages.Write("locked.htm", ReadFileBytes(Fixture("red_box.htm")));
  fs::permissions(page, fs::perms::none);
  const OutputFolder output;
  std::string program = Tool();
  std::vector<std::string> arguments = {page, output.out};
  if (geteuid() == 0) {
    // Root reads whatever the mode says: the tool runs as nobody instead, where it can.
    program = "/usr/bin/setpriv";
    if (!fs::exists(program)) GTEST_SKIP() << "running as root without setpriv";
    arguments.insert(arguments.begin(), {"--reuid=65534", "--regid=65534", "--clear-groups", Tool()});
  }
  const ToolRun run = ::RunTool(program, arguments);
  EXPECT_EQ(2, run.exitStatus);
  EXPECT_EQ("vistrel-render: cannot read '" + page + "': Permission denied\n", run.err);
  output.ExpectUntouched();
}

// A disk that fills up while the image is written (the test build's write
// hook fails every write past N bytes): OUT.png keeps its old bytes, no
// temporary file stays behind, the reason is printed.
TEST(RenderTool, AFullDiskLeavesTheOldImageAndNoTemporaryFile) {
  // The whole image is about 1800 bytes: fail at once, early in its pixels and past half.
  for (const char* bytesBeforeFull : {"0", "100", "1000"}) {
    const OutputFolder output;
    setenv("VISTREL_TEST_FAIL_WRITE_AFTER_BYTES", bytesBeforeFull, 1);
    const ToolRun run = ::RunTool(Tool(), {Fixture("red_box.htm"), output.out, "320", "240"});
    unsetenv("VISTREL_TEST_FAIL_WRITE_AFTER_BYTES");
    EXPECT_EQ(2, run.exitStatus) << bytesBeforeFull;
    ExpectErrorsStartWith("vistrel-render: cannot write '" + output.out + "': No space left on device\n", run.err);
    output.ExpectUntouched();
  }
}

TEST(RenderTool, ReplacesAnEarlierImageWithAnOrdinaryFile) {
  const OutputFolder output;
  const ToolRun run = ::RunTool(Tool(), {Fixture("red_box.htm"), output.out, "64", "48"});
  EXPECT_EQ(0, run.exitStatus) << run.err;
  EXPECT_EQ(std::vector<std::string>{"out.png"}, FolderNames(output.directory.Path()));
  EXPECT_TRUE(ReadPng(output.out).ok);
  const mode_t mask = umask(0);
  umask(mask);
  EXPECT_EQ(static_cast<fs::perms>(0666 & ~mask), fs::status(output.out).permissions() & fs::perms::all);
}

// An OUT.png in a folder that cannot take a new file is refused the same way.
TEST(RenderTool, AnOutputFolderThatIsMissingIsNamed) {
  const ToolRun run = ::RunTool(Tool(), {Fixture("red_box.htm"), "/nonexistent-folder/out.png"});
  EXPECT_EQ(2, run.exitStatus);
  ExpectErrorsStartWith("vistrel-render: cannot create a file in '/nonexistent-folder/': No such file or directory\n",
                        run.err);
}

// A named pipe stays a pipe: the image goes into it instead of a file
// replacing it (as it would replace /dev/null).
TEST(RenderTool, WritesIntoANamedPipeAndRefusesAFolderAsOutput) {
  const TemporaryDirectory pipes("vistrel-render-fifo");
  const std::string fifo = pipes.Path() + "/out.png";
  ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
  // Opened first, so the tool's open does not wait; a small image fits in the pipe's buffer.
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  ToolRun run = ::RunTool(Tool(), {Fixture("red_box.htm"), fifo, "8", "8"});
  std::string bytes(65536, '\0');
  const ssize_t n = read(reader, &bytes[0], bytes.size());
  close(reader);
  EXPECT_EQ(0, run.exitStatus) << run.err;
  EXPECT_TRUE(fs::is_fifo(fifo));
  bytes.resize(n > 0 ? static_cast<size_t>(n) : 0);
  EXPECT_TRUE(ReadPng(bytes, true).ok);

  const OutputFolder output;
  run = ::RunTool(Tool(), {Fixture("red_box.htm"), output.directory.Path(), "8", "8"});
  EXPECT_EQ(2, run.exitStatus);
  ExpectErrorsStartWith("vistrel-render: cannot write '" + output.directory.Path() + "': is a directory\n", run.err);
  output.ExpectUntouched();
}

// Everything the tool writes to standard output, read through a pipe.
std::string RunToStandardOutput(const std::string& arguments, int& exitStatus) {
  FILE* pipe = popen((Tool() + " " + arguments + " 2>/dev/null").c_str(), "r");
  std::string bytes;
  char buffer[4096];
  for (size_t n; pipe != nullptr && (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) bytes.append(buffer, n);
  const int status = pipe != nullptr ? pclose(pipe) : -1;
  exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return bytes;
}

TEST(RenderTool, DashWritesTheImageToStandardOutput) {
  const TemporaryDirectory here("vistrel-render-here");
  int exitStatus = -1;
  const std::string bytes = RunToStandardOutput("'" + Fixture("red_box.htm") + "' - 320 240", exitStatus);
  EXPECT_EQ(0, exitStatus);
  const Image image = ReadPng(bytes, true);
  ASSERT_TRUE(image.ok);
  EXPECT_EQ(320, image.width);
  EXPECT_EQ(240, image.height);
  EXPECT_GT(CountLitRed(image), 500u);

  // No file named '-' appears where it runs.
  const ToolRun run = ::RunTool(Tool(), {Fixture("red_box.htm"), "-", "8", "8"}, here.Path());
  EXPECT_EQ(0, run.exitStatus);
  EXPECT_TRUE(FolderNames(here.Path()).empty());
}

TEST(RenderTool, DashOnAFullStandardOutputFails) {
  const TemporaryDirectory capture("vistrel-render-full");
  const std::string errPath = capture.Path() + "/err";
  const int status = std::system((Tool() + " '" + Fixture("red_box.htm") + "' - >/dev/full 2>'" + errPath + "'").c_str());
  EXPECT_EQ(2, WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  ExpectErrorsStartWith("vistrel-render: cannot write the image to standard output: No space left on device\n",
                        ReadFileBytes(errPath));
}

// A PNG is no text for a terminal: refused before drawing.
TEST(RenderTool, DashIsRefusedWhenStandardOutputIsATerminal) {
  int terminal = -1, pane = -1;
  ASSERT_EQ(0, openpty(&terminal, &pane, nullptr, nullptr, nullptr));
  const TemporaryDirectory capture("vistrel-render-tty");
  const std::string errPath = capture.Path() + "/err";
  const std::string tool = Tool(), page = Fixture("red_box.htm");
  const pid_t child = fork();
  if (child == 0) {
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(pane, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    execl(tool.c_str(), tool.c_str(), page.c_str(), "-", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pane);
  int status = 0;
  ASSERT_EQ(child, waitpid(child, &status, 0));
  close(terminal);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(2, WEXITSTATUS(status));
  EXPECT_EQ("vistrel-render: will not write a PNG image to a terminal; redirect standard output or name a file\n",
            ReadFileBytes(errPath));
}

}  // namespace
