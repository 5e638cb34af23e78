// vistrel-inspect run as a user runs it: the start page beside it, pages given
// on the command line (names that are not UTF-8 among them), its notes, its
// exit status, and a copy of it living in a directory whose name is not ASCII.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "InspectOptions.h"
#include "PageFiles.h"
#include "ToolRun.h"

namespace {

namespace fs = std::filesystem;

const std::string kBinDir = VISTREL_BIN_DIR;
// Built from kBinDir, so it must stay below it: constants in one file are initialised in the order
// of their definition.
const std::string kTool = kBinDir + "/vistrel-inspect";
const std::string kDataDir = VISTREL_TEST_DATA_DIR;

// A bitmap file of the given size and bit count (8 or 24), all pixels zero.
std::string Bitmap(int32_t width, int32_t height, uint16_t bits) {
  // Bitmap rows are padded to a multiple of four bytes. With 3 pixels of 24 bits, (72 + 31) / 32 =
  // 3 words, so a row takes 12 bytes, 9 of pixels and 3 of padding.
  const uint32_t rowBytes = ((static_cast<uint32_t>(width) * bits + 31) / 32) * 4;
  // One four-byte entry for each possible pixel value: 256 * 4 = 1024 bytes at 8 bits, none at 24.
  const uint32_t paletteBytes = bits <= 8 ? (1u << bits) * 4 : 0;
  // The file header takes 14 bytes and the info header 40, so pixels start at 54 in a 24-bit file
  // and at 1078 in an 8-bit one.
  const uint32_t pixelOffset = 14 + 40 + paletteBytes;
  // For 3 x 5 pixels at 24 bits this is 54 + 12 * 5 = 114 bytes.
  const uint32_t fileSize = pixelOffset + rowBytes * static_cast<uint32_t>(height);
  std::string bytes;
  // Appends the lowest byte first, as the format wants, whatever the byte order of the machine:
  // put(1078, 4) gives 36 04 00 00 in hexadecimal.
  auto put = [&bytes](uint32_t value, int count) {
    for (int i = 0; i < count; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  bytes += "BM";
  // With the two letters before it this makes the 14 bytes of the file header. The comma operator
  // runs the calls from left to right, so the fields land in the order written.
  put(fileSize, 4), put(0, 4), put(pixelOffset, 4);
  // The first 16 bytes of the info header: its own size, width, height, one plane and the bit
  // count.
  put(40, 4), put(static_cast<uint32_t>(width), 4), put(static_cast<uint32_t>(height), 4), put(1, 2), put(bits, 2);
  // The other 24 bytes: no compression, the size of the pixel data, the two resolutions and two
  // colour counts left at zero.
  put(0, 4), put(rowBytes * static_cast<uint32_t>(height), 4), put(2835, 4), put(2835, 4), put(0, 4), put(0, 4);
  // Palette and pixels are filled in one go, which brings the length to the fileSize written in
  // the header.
  bytes.append(paletteBytes + rowBytes * static_cast<uint32_t>(height), '\0');
  return bytes;
}

// A private copy of the tool with its library and the start page, so that
// textures can be placed beside it and its directory can be named freely.
class ToolCopy {
public:
  // Needs _directory to exist already, which holds because members are built before the
  // constructor body runs. The copy calls take no error code, so a failed copy throws and the test
  // fails here instead of later with a puzzling output.
  explicit ToolCopy(const std::string& nameStem) : _directory(nameStem) {
    fs::copy_file(kTool, Tool());
    for (const fs::directory_entry& entry : fs::directory_iterator(kBinDir)) {
      const std::string name = entry.path().filename().string();
      // Matches by prefix, so names with a version after ".so" are taken as well. Copying follows
      // symbolic links, so the copy gets the contents and not a link back into the build
      // directory.
      if (name.rfind("libwexo.so", 0) == 0) fs::copy(entry.path(), _directory.Path() + "/" + name);
    }
    // Without the recursive option, directories inside Resources would be left out.
    fs::copy(kBinDir + "/Resources", _directory.Path() + "/Resources", fs::copy_options::recursive);
  }
  std::string Tool() const { return _directory.Path() + "/vistrel-inspect"; }
  // The reference is valid only while the ToolCopy lives. Tests use it to put files beside the
  // copied tool.
  const TemporaryDirectory& Directory() const { return _directory; }

private:
  TemporaryDirectory _directory;
};

bool Contains(const std::string& text, const std::string& fragment) { return text.find(fragment) != std::string::npos; }

// The start page must be found from the tool's own location, as no path is given.
TEST(InspectTool, WithoutArgumentsInspectsTheStartPageBesideIt) {
  const ToolRun run = RunTool(kTool, {});
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.err, "");
  // Searching backwards from offset 0 can match only at the very start, so this tests a prefix;
  // the tree below it is left open.
  EXPECT_EQ(run.out.rfind("Page: " + kBinDir + "/Resources/sample_01.htm\nReadWorld: true\nScene\n", 0), 0u)
      << run.out;
  // Two image textures share this file, and they get one note with a count instead of two notes.
  EXPECT_TRUE(Contains(run.out, "note: texture 'Resources/sample_01_tiles.bmp' (2 image textures): 24-bit bitmap, 32 x 32 pixels"));
  EXPECT_FALSE(Contains(run.out, "empty-element tag"));

  // Naming the start page by option must give the same output, byte for byte, as giving no
  // argument.
  const ToolRun explicitRun = RunTool(kTool, {"--start-page"});
  EXPECT_EQ(explicitRun.exitStatus, 0);
  EXPECT_EQ(explicitRun.out, run.out);
}

// Pins the whole tree format: type names, then "Name = value" lines, grid
// properties first in the grid's order, two spaces deeper per level.
TEST(InspectTool, PrintsTheSceneGraphAsAnIndentedTree) {
  // The page lies in the test data directory, away from the tool, which matters for the texture
  // note at the end of the output.
  const std::string page = kDataDir + "/worked_example.htm";
  const ToolRun run = RunTool(kTool, {page});
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.err, "");
  // The whole output is compared, so an added property, a changed order or another number format
  // fails here. The missing wood.bmp is reported under the tool's directory, although the page
  // lies elsewhere.
  EXPECT_EQ(run.out, "Page: " + page +
                         "\n"
                         "ReadWorld: true\n"
                         "Scene\n"
                         "  Render = true\n"
                         "  BBoxCenter = (0, 0, 0)\n"
                         "  BBoxSize = (-1, -1, -1)\n"
                         "  Transform\n"
                         "    Render = true\n"
                         "    BBoxCenter = (0, 0, 0)\n"
                         "    BBoxSize = (-1, -1, -1)\n"
                         "    Scale = (0.5, 0.5, 0.5)\n"
                         "    Translation = (1, 0, 0)\n"
                         "    Rotation = (0, 0, 1, 0)\n"
                         "    Center = (0, 0, 0)\n"
                         "    ScaleOrientation = (0, 0, 1, 0)\n"
                         "    Shape\n"
                         "      Render = true\n"
                         "      BBoxCenter = (0, 0, 0)\n"
                         "      BBoxSize = (-1, -1, -1)\n"
                         "      Appearance\n"
                         "        Material\n"
                         "          AmbientIntensity = 0.2\n"
                         "          DiffuseColor = (1, 0, 0)\n"
                         "          EmissiveColor = (0, 0, 0)\n"
                         "          Shininess = 0.2\n"
                         "          SpecularColor = (0, 0, 0)\n"
                         "          Transparency = 0\n"
                         "      Sphere\n"
                         "        Radius = 1\n"
                         "        Solid = true\n"
                         "  Shape\n"
                         "    Render = true\n"
                         "    BBoxCenter = (0, 0, 0)\n"
                         "    BBoxSize = (-1, -1, -1)\n"
                         "    Appearance\n"
                         "      ImageTexture\n"
                         "        RepeatS = true\n"
                         "        RepeatT = true\n"
                         "        Url = \"images/wood.bmp\"\n"
                         "        HideChildren = false\n"
                         "    Box\n"
                         "      Size = (2, 2, 2)\n"
                         "      Solid = true\n"
                         "note: texture 'images/wood.bmp': no file at '" +
                         kBinDir + "/images/wood.bmp'.\n");
}

// The outFragments are looked up independently of each other, so their order in a row proves
// nothing; a fragment that spans several lines does pin the order of those lines.
struct PageRun {
  const char* name;
  std::string page;
  int exitStatus;
  std::vector<std::string> outFragments;
  std::string err;  // exactly, as the console writes it to a file
};

// Lets GoogleTest show a failing row by its name instead of its bytes.
std::ostream& operator<<(std::ostream& out, const PageRun& r) { return out << r.name; }

// Status 1 goes with "ReadWorld: false"; pages that were read with complaints still give 0, with
// the complaints in err. In LoaderErrorWithRowAndColumn the scene is never closed, so the end tag
// that opens row 4 is the unexpected one; the page is then read again as HTML and the box still
// appears. In GroupsAndUsesArePrinted the bytes C2 B7 are a middle dot in UTF-8, and the fragment
// running from the use of S straight into the next Shape shows that nothing is printed below a
// use.
const PageRun kPageRuns[] = {
    {"PageWithoutX3dExitsWithOne", "<html><body><p>text</p></body></html>", 1, {"ReadWorld: false\nScene\n"},
     "error: X3D::Parser::ReadWorld(): No 'x3d' object found in HTML document.\n"},
    {"ReaderLinesGoToStandardError", PageWithScene("<worldInfo></worldInfo><shape><cone></cone></shape>"), 0,
     {"ReadWorld: true\n", "  Shape\n", "    Cone\n"},
     "error: X3D::Parser::ReadSceneContent(): Unexpected node 'worldInfo' found.\n"},
    {"EnvironmentNodesAreShownWithTheirFields",
     PageWithScene("<viewpoint position='1 2 3'></viewpoint><transform><spotLight cutOffAngle='0.5'></spotLight>"
                   "</transform><navigationInfo headlight='false'></navigationInfo>"),
     0,
     {"  Viewpoint\n    Position = (1, 2, 3)\n    Orientation = (0, 0, 1, 0)\n"
      "    FieldOfView = 0.785398\n",
      "    SpotLight\n      On = true\n      Global = true\n", "      CutOffAngle = 0.5\n",
      "  NavigationInfo\n    Headlight = false\n"},
     ""},
    {"LoaderErrorWithRowAndColumn", "<html>\n<body>\n<x3d><scene><shape><box></box></shape>\n</x3d>", 0,
     {"ReadWorld: true\n", "    Box\n"},
     "error: Xml::XmlDocument::Load() Unexpected end tag. at row 4 at column 1.\n"
     "info: Xml::LoadPage() page.htm is not well-formed XML; read as HTML.\n"},
    {"HtmlPageIsReadAsHtml",
     "<!doctype html>\n<html><head><meta charset=utf-8></head>\n<body><div class=view>\n"
     "<x3d width=400px><scene><shape><cone></cone></shape><worldinfo></worldinfo></scene></x3d><br>\n"
     "</div></body></html>\n",
     0,
     {"ReadWorld: true\n", "  Shape\n", "    Cone\n"},
     "error: Xml::XmlDocument::Load() Invalid syntax. at row 1 at column 3.\n"
     "info: Xml::LoadPage() page.htm is not well-formed XML; read as HTML.\n"
     "error: X3D::Parser::ReadSceneContent(): Unexpected node 'worldinfo' found.\n"},
    {"EmptyElementTagsAreRead",
     "<html>\n<body><br/>\n<x3d><scene>\n  <shape><Box/><appearance><material diffuseColor='0 1 0'/></appearance></shape>\n"
     "</scene></x3d></body></html>",
     0,
     {"  Shape\n", "      Material\n", "        DiffuseColor = (0, 1, 0)\n", "    Box\n      Size = (2, 2, 2)\n"},
     ""},
    // A use is one line named as the tree names it, with nothing below it.
    {"GroupsAndUsesArePrinted",
     PageWithScene("<switch whichChoice='0'><shape DEF='S'><box DEF='B'></box></shape></switch>"
                   "<group><shape USE='S'></shape><shape><box USE='B'></box></shape><shape USE='nope'></shape></group>"),
     0,
     {"  Switch\n", "    WhichChoice = 0\n", "  Group\n", "    Shape \xC2\xB7 S (use)\n    Shape\n      Render",
      "      Box \xC2\xB7 B (use)\n"},
     "error: X3D::Parser::ReadUse(): No node named 'nope' for USE.\n"},
};

// Carries only the parameter type; each run makes its own directory and process, so the rows do
// not depend on each other.
class InspectToolPages : public ::testing::TestWithParam<PageRun> {};

TEST_P(InspectToolPages, ExitStatusOutputAndConsoleLines) {
  const PageRun& c = GetParam();
  TemporaryDirectory directory;
  // The name matters: the loader's info line quotes "page.htm" without its directory, so the
  // expected err can be a fixed text.
  const std::string page = directory.Write("page.htm", c.page);
  const ToolRun run = RunTool(kTool, {page});
  EXPECT_EQ(run.exitStatus, c.exitStatus);
  // The fragment and the full output are added to the message, since Contains yields only a bool
  // and a failure would otherwise show neither.
  for (const std::string& fragment : c.outFragments) EXPECT_TRUE(Contains(run.out, fragment)) << fragment << run.out;
  EXPECT_EQ(run.err, c.err);
}

// The row names become the last part of the test names, so they must be unique and free of spaces
// and punctuation.
INSTANTIATE_TEST_SUITE_P(Pages, InspectToolPages, ::testing::ValuesIn(kPageRuns),
                         [](const ::testing::TestParamInfo<PageRun>& info) { return info.param.name; });

TEST(InspectTool, PageInTheWorkingDirectoryIsFound) {
  TemporaryDirectory directory;
  directory.Write("here.htm", PageWithScene("<shape><box></box></shape>"));
  // The third argument is the directory the tool runs in. The page is given by a relative name,
  // and the output must repeat that name without expanding it.
  const ToolRun run = RunTool(kTool, {"here.htm"}, directory.Path());
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_TRUE(Contains(run.out, "Page: here.htm\nReadWorld: true\n"));
  EXPECT_TRUE(Contains(run.out, "  Shape\n"));
}

// Linux names are bytes: a folder and pages whose names are not UTF-8 are read
// all the same, and the page is shown by the name it was given.
TEST(InspectTool, ReadsPagesWhoseNamesAreNotUtf8) {
  // The byte FF never occurs in UTF-8, so even the folder part of each page path cannot be decoded
  // as it stands.
  const TemporaryDirectory directory("vistrel-\xff");
  // Each name breaks UTF-8 in its own way: a byte that is never valid, an overlong form that a lax
  // decoder would turn into '/', a three-byte character cut after two bytes, and an encoded
  // surrogate.
  for (const std::string name : {"raw\xff.htm", "overlong\xc0\xaf.htm", "cut\xe2\x82.htm", "surrogate\xed\xa0\x80.htm"}) {
    const std::string page = directory.Write(name, PageWithScene("<shape><box></box></shape>"));
    const ToolRun run = RunTool(kTool, {page});
    EXPECT_EQ(run.exitStatus, 0) << name << run.err;
    EXPECT_EQ(run.err, "") << name;
    // The given bytes must come back unchanged; a replacement character in the output would fail
    // here.
    EXPECT_TRUE(Contains(run.out, "Page: " + page + "\nReadWorld: true\n")) << name;
    EXPECT_TRUE(Contains(run.out, "    Box\n")) << name;
  }
}

// Status 2 means the page could not be opened for reading at all, as opposed to status 1 for a
// page that was read but holds no x3d element. Nothing may reach standard output, not even the
// "Page:" line.
TEST(InspectTool, MissingOrUnreadablePageGivesOneLineAndStatusTwo) {
  TemporaryDirectory directory;
  const std::string missing = directory.Path() + "/missing.htm";
  ToolRun run = RunTool(kTool, {missing});
  EXPECT_EQ(run.exitStatus, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "vistrel-inspect: cannot read '" + missing + "': No such file or directory\n");

  // A directory exists and so passes a plain test for existence; it has to be refused for not
  // being a regular file.
  run = RunTool(kTool, {directory.Path()});
  EXPECT_EQ(run.exitStatus, 2);
  EXPECT_EQ(run.err, "vistrel-inspect: cannot read '" + directory.Path() + "': not a regular file\n");

  if (geteuid() != 0) {  // root reads whatever the mode says
    const std::string locked = directory.Write("locked.htm", PageWithScene(""));
    // Takes the read permission from the owner as well, who is the user running the test.
    fs::permissions(locked, fs::perms::none);
    run = RunTool(kTool, {locked});
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_EQ(run.err, "vistrel-inspect: cannot read '" + locked + "': Permission denied\n");
  }
}

// Pins the usage line exactly and the rest only by fragments, so the wording of the help can
// change without touching this test.
TEST(InspectTool, HelpSaysWhatItIsFor) {
  const ToolRun run = RunTool(kTool, {"--help"});
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.out.rfind("Usage: vistrel-inspect [PAGE | --start-page]\n", 0), 0u);
  EXPECT_TRUE(Contains(run.out, "what the Vistrel viewer makes of an X3DOM page"));
  EXPECT_TRUE(Contains(run.out, "note:"));
}

TEST(InspectTool, WrongCommandLinesAreRefused) {
  // The three lists stand for an unknown option, two pages, and a page together with --start-page.
  // Only the first needs its type spelled out, because the loop deduces the element type from it.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--bogus"}, {"a.htm", "b.htm"}, {"a.htm", "--start-page"}}) {
    const ToolRun run = RunTool(kTool, arguments);
    EXPECT_EQ(run.exitStatus, 2) << arguments.front();
    EXPECT_EQ(run.out, "");
    // The hint at --help sets this refusal apart from the "cannot read" line, which has status 2
    // as well.
    EXPECT_TRUE(Contains(run.err, "see vistrel-inspect --help")) << run.err;
  }
}

// After "--" a name that looks like an option is a page; options may also
// follow the page.
TEST(InspectTool, ReadsPagesNamedLikeOptionsAfterDoubleDash) {
  TemporaryDirectory directory;
  // The files really exist under these names in the directory used as working directory, so a run
  // that succeeds has read the page and not obeyed an option.
  for (const std::string name : {"-page.htm", "--start-page", "--help", "-"}) {
    directory.Write(name, PageWithScene("<shape><box></box></shape>"));
  }
  // A single "-" is a page with or without "--" in front of it; the names that start with a dash
  // and go on need the "--".
  const std::vector<std::vector<std::string>> commandLines = {
      {"--", "-page.htm"}, {"--", "--start-page"}, {"--", "--help"}, {"-"}, {"--", "-"}};
  for (const std::vector<std::string>& arguments : commandLines) {
    const ToolRun run = RunTool(kTool, arguments, directory.Path());
    EXPECT_EQ(run.exitStatus, 0) << arguments.back() << run.err;
    // The page is the last argument in each list, so back() is the name that the output must begin
    // with.
    EXPECT_EQ(run.out.rfind("Page: " + arguments.back() + "\nReadWorld: true\n", 0), 0u) << run.out;
    EXPECT_TRUE(Contains(run.out, "    Box\n")) << arguments.back();
  }
  // Without "--", the option counts even though a page precedes it and a file named "--help"
  // exists. The page is not read: the output is the help text alone, taken here from the same
  // functions that describe the options.
  const ToolRun helpAfterPage = RunTool(kTool, {"-", "--help"}, directory.Path());
  EXPECT_EQ(helpAfterPage.exitStatus, 0);
  EXPECT_EQ(helpAfterPage.out, CommandLine::HelpText(Inspect::Program()));
}

// The name holds two-byte and three-byte characters in valid UTF-8. Both the start page and its
// texture are found through the tool's own path, so the name must survive each conversion on the
// way and come out with the same bytes.
TEST(InspectTool, FindsItsStartPageInADirectoryNamedBeyondAscii) {
  const ToolCopy copy("vistrel-\xc3\xbc\xc3\x9f-\xe6\x97\xa5\xe6\x9c\xac");
  const ToolRun run = RunTool(copy.Tool(), {});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out.rfind("Page: " + copy.Directory().Path() + "/Resources/sample_01.htm\nReadWorld: true\n", 0), 0u)
      << run.out;
  EXPECT_TRUE(Contains(run.out, "24-bit bitmap, 32 x 32 pixels, at '" + copy.Directory().Path() +
                                    "/Resources/sample_01_tiles.bmp'"));
}

TEST(InspectTool, NotesOnceForEachTextureFileWhetherTheViewerCanLoadIt) {
  const ToolCopy copy("vistrel-textures");
  const TemporaryDirectory& directory = copy.Directory();
  // Width and height differ, so a mix-up of the two would show in the note.
  directory.Write("tex/good.bmp", Bitmap(3, 5, 24));
  directory.Write("tex/palette.bmp", Bitmap(4, 4, 8));
  directory.Write("tex/text.bmp", "not a bitmap at all");
  std::string scene;
  // good.bmp appears three times and must yield one line with a count of 3. The notes are expected
  // in the order in which each url first occurs, which puts the remote one last.
  for (const char* url : {"tex/good.bmp", "tex/palette.bmp", "tex/text.bmp", "tex/good.bmp", "tex/missing.bmp",
                          "http://example.org/remote.bmp", "tex/good.bmp"}) {
    scene += std::string("<shape><appearance><imageTexture url=\"") + url + "\"></imageTexture></appearance></shape>";
  }
  // The page lies beside the copied tool, so a texture path means the same file whether it is
  // taken from the page or from the tool.
  const std::string page = directory.Write("page.htm", PageWithScene(scene));

  const ToolRun run = RunTool(copy.Tool(), {page});
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.err, "");
  const std::string at = directory.Path() + "/tex/";
  const std::string expectedNotes =
      "note: texture 'tex/good.bmp' (3 image textures): 24-bit bitmap, 3 x 5 pixels, at '" + at + "good.bmp'.\n" +
      "note: texture 'tex/palette.bmp': '" + at + "palette.bmp' has 8 bits per pixel (4 x 4 pixels); the viewer needs 24.\n" +
      "note: texture 'tex/text.bmp': '" + at + "text.bmp' is not a bitmap the viewer can read.\n" +
      "note: texture 'tex/missing.bmp': no file at '" + at + "missing.bmp'.\n" +
      "note: texture 'http://example.org/remote.bmp': not a local file; the viewer reads textures only from files.\n";
  // Must be an ASSERT: with a shorter output the unsigned subtraction below would wrap round and
  // substr would throw.
  ASSERT_GE(run.out.size(), expectedNotes.size());
  // Compares the tail of the output, so the notes have to be complete, in this order and the last
  // thing printed.
  EXPECT_EQ(run.out.substr(run.out.size() - expectedNotes.size()), expectedNotes) << run.out;
}

// The image files the render tests read, by name.
std::string RenderFixture(const char* name) {
  // The path climbs from this suite's data directory to that of the render tests. A missing file
  // raises no error here but gives an empty string, which shows up later as a wrong note.
  std::ifstream in(std::string(VISTREL_TEST_DATA_DIR) + "/../../render/data/" + name, std::ios::binary);
  // Stream buffer iterators take the bytes as they are; formatted input would skip those that look
  // like white space.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Two files that load are noted by format and size; the CMYK and GIF files exist but are refused,
// each with its reason.
TEST(InspectTool, NotesNameTheFormatOfPngAndJpegTexturesAndWhyOthersCannotLoad) {
  const ToolCopy copy("vistrel-inspect-images");
  const TemporaryDirectory& directory = copy.Directory();
  directory.Write("tex/a.png", RenderFixture("rgb8_3x2_interlaced.png"));
  directory.Write("tex/b.jpg", RenderFixture("progressive_16x16.jpg"));
  directory.Write("tex/c.jpg", RenderFixture("cmyk_16x16.jpg"));
  directory.Write("tex/d.gif", RenderFixture("tiny.gif"));
  ASSERT_EQ(0, mkfifo((directory.Path() + "/tex/e.png").c_str(), 0600));  // not a file: never opened, nothing blocks
  std::string scene;
  // The pipe comes last and is reported as "no file", although the name exists, because it is not
  // a regular file.
  for (const char* url : {"tex/a.png", "tex/b.jpg", "tex/c.jpg", "tex/d.gif", "tex/e.png"}) {
    scene += std::string("<shape><appearance><imageTexture url=\"") + url + "\"></imageTexture></appearance></shape>";
  }
  const std::string page = directory.Write("page.htm", PageWithScene(scene));

  const ToolRun run = RunTool(copy.Tool(), {page});
  EXPECT_EQ(run.exitStatus, 0);
  const std::string at = directory.Path() + "/tex";
  const std::string expectedNotes =
      "note: texture 'tex/a.png': PNG image, 3 x 2 pixels, at '" + at + "/a.png'.\n" +
      "note: texture 'tex/b.jpg': JPEG image, 16 x 16 pixels, at '" + at + "/b.jpg'.\n" +
      "note: texture 'tex/c.jpg': '" + at + "/c.jpg' cannot be loaded: it is a CMYK JPEG file; only grey and colour " +
      "JPEG files load.\n" +
      "note: texture 'tex/d.gif': '" + at + "/d.gif' cannot be loaded: it is a GIF image; textures load from BMP, " +
      "PNG and JPEG files.\n" +
      "note: texture 'tex/e.png': no file at '" + at + "/e.png'.\n";
  // Guards the subtraction on the next line, which would wrap round for a shorter output.
  ASSERT_GE(run.out.size(), expectedNotes.size()) << run.out;
  EXPECT_EQ(run.out.substr(run.out.size() - expectedNotes.size()), expectedNotes) << run.out;
}

}  // namespace

namespace {

// Textures beside the page come first, as in the viewer; a url list gets a
// line for each url and says which one the viewer uses.
TEST(InspectTool, NotesEachUrlOfAListAndWhichOneTheViewerUses) {
  const TemporaryDirectory directory("vistrel-inspect-lists");
  // Written beside the page only. The test runs the tool in its build directory and not a copy, so
  // finding this file proves that the page's directory is searched.
  directory.Write("tex/a.png", RenderFixture("rgb8_3x2.png"));
  std::string scene;
  // The four values are a plain url, a quoted list with both a comma and a space as separators, a
  // list quoted with &quot; because the attribute itself stands in double quotes, and a list whose
  // one entry is empty.
  for (const char* url : {"tex/a.png", "'https://example.org/a.png', 'tex/missing.png' 'tex/a.png'",
                          "'tex/none.png' &quot;file:tex/gone%20too.bmp&quot;", "''"}) {
    scene += std::string("<shape><appearance><imageTexture url=\"") + url + "\"></imageTexture></appearance></shape>";
  }
  const std::string page = directory.Write("page.htm", PageWithScene(scene));

  const ToolRun run = RunTool(kTool, {page});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  const std::string here = directory.Path() + "/tex/";
  // A file that is found is reported beside the page, but one that is found nowhere is reported
  // under the program's directory, hence two prefixes.
  const std::string program = kBinDir + "/tex/";
  // The note quotes the attribute whole, so a value with quotes of its own shows them doubled. In
  // the first list the remote url and the missing file are passed over and the third url is
  // chosen. "%20" stays in the url as written but becomes a space in the file path, and the
  // "file:" prefix is dropped there.
  const std::string expectedNotes =
      "note: texture 'tex/a.png': PNG image, 3 x 2 pixels, at '" + here + "a.png'.\n" +
      "note: texture ''https://example.org/a.png', 'tex/missing.png' 'tex/a.png'': 3 urls; the viewer uses "
      "'tex/a.png', the first that loads.\n" +
      "note:   url 'https://example.org/a.png': not a local file; the viewer reads textures only from files.\n" +
      "note:   url 'tex/missing.png': no file at '" + program + "missing.png'.\n" +
      "note:   url 'tex/a.png': PNG image, 3 x 2 pixels, at '" + here + "a.png'.\n" +
      "note: texture ''tex/none.png' \"file:tex/gone%20too.bmp\"': 2 urls; none of them loads.\n" +
      "note:   url 'tex/none.png': no file at '" + program + "none.png'.\n" +
      "note:   url 'file:tex/gone%20too.bmp': no file at '" + program + "gone too.bmp'.\n" +
      "note: texture '''': names no url.\n";
  // As the tail is cut by length, the output must be at least as long as the expected notes.
  ASSERT_GE(run.out.size(), expectedNotes.size()) << run.out;
  EXPECT_EQ(run.out.substr(run.out.size() - expectedNotes.size()), expectedNotes) << run.out;
}

}  // namespace
