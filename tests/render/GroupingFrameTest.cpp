// Pages with grouping nodes and uses, read and drawn offscreen, checked by the
// pixels at the places their transforms compute: nested transforms each in
// their own matrix scope (deeper than GL's own matrix stack too), the Switch's
// choice, the LOD's first level, the plain groups, and a node drawn at every
// use with an edit of it showing at all of them; picking a use finds its node.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "ConsoleCapture.h"
#include "GlTestSupport.h"
#include "X3D/GroupNodes.h"
#include "X3D/NodeChildren.h"
#include "X3D/X3DNodeSimple.h"
#include "X3D/X3DParser.h"
#include "XML/XmlDocument.h"
#include "render/RenderDriver.h"
#include "render/ScenePicking.h"

namespace {

std::string Page(const std::string& sceneContent) {
  return "<html><body><x3d><scene>" + sceneContent + "</scene></x3d></body></html>";
}

// A box of the colour (the default size, 2 units) centred on x y 0.
std::string BoxAt(float x, float y, const char* colour) {
  return "<transform translation='" + std::to_string(x) + " " + std::to_string(y) + " 0'><shape><appearance>" +
         "<material diffuseColor='" + colour + "'></material></appearance><box></box></shape></transform>";
}

class GroupingFrame : public GlTest {
protected:
  void SetUp() override {
    GlTest::SetUp();
    world.SetLightingEnabled(false);  // flat colours
    // Straight at the x-y plane, so that every box is the square of its front face.
    camera.turn = 0.0f;
    camera.tilt = 0.0f;
  }

  OwnedScene Read(const std::string& page) {
    Xml::XmlDocument document;
    std::istringstream input(page);
    EXPECT_EQ(document.Load(input), Xml::XmlError::None);
    OwnedScene scene(VISTREL_NEW(Scene));
    ConsoleCapture console;
    EXPECT_TRUE(X3D::Parser::ReadDocument(document, *scene));
    EXPECT_TRUE(console.Texts().empty());
    return scene;
  }

  void Draw(Scene* scene) {
    world.SetProjectionChanged(true);
    OpenGL::DrawFrame(world, camera, scene, dc, 512, 512, lastWidth, lastHeight);
    EXPECT_TRUE(NoGlError());
  }

  Rgb At(double x, double y, double z) { return PixelColor(SharedContext(), ProjectToWindow(x, y, z)); }

  World world;
  OpenGL::ViewCamera camera;
  int32_t lastWidth = 0, lastHeight = 0;
};

TEST_F(GroupingFrame, FiveNestedTransformsPlaceEachLevelAndScopeTheirMatrices) {
  // Each level moves by (2, 1, 0) and scales by 0.8 in its parent's frame and
  // holds a box; after the nest, a box back in the scene's own frame.
  const char* colours[] = {"1 0 0", "0 1 0", "0 0 1", "1 1 0", "0 1 1"};
  std::string open, close;
  for (const char* colour : colours) {
    open += "<transform translation='2 1 0' scale='0.8 0.8 0.8'><shape><appearance><material diffuseColor='" +
            std::string(colour) + "'></material></appearance><box></box></shape>";
    close += "</transform>";
  }
  OwnedScene scene = Read(Page(open + close + BoxAt(-4, -4, "1 1 1")));
  Draw(scene.get());

  const Rgb expected[] = {kRed, kGreen, kBlue, {255, 255, 0}, {0, 255, 255}};
  double x = 0, y = 0, scale = 1;
  for (int level = 0; level < 5; ++level) {
    x += 2 * scale;
    y += 1 * scale;
    scale *= 0.8;  // the box of this level reaches scale units from (x, y) each way
    SCOPED_TRACE(level + 1);
    EXPECT_TRUE(Near(At(x + 0.8 * scale, y - 0.8 * scale, scale), expected[level]))
        << At(x + 0.8 * scale, y - 0.8 * scale, scale);
    // Just past its right side, below the next level's box: nothing.
    EXPECT_TRUE(Near(At(x + 1.1 * scale, y - 0.5 * scale, 0), kBlack)) << At(x + 1.1 * scale, y - 0.5 * scale, 0);
  }
  EXPECT_TRUE(Near(At(-4, -4, 1), {255, 255, 255})) << At(-4, -4, 1);
}

TEST_F(GroupingFrame, NestingDeeperThanGlsMatrixStackStillDraws) {
  std::string open, close;
  for (int level = 0; level < 60; ++level) {
    open += level % 2 == 0 ? "<transform translation='0.1 0.1 0'>" : "<group><transform translation='0 0 0'>";
    close = (level % 2 == 0 ? "</transform>" : "</transform></group>") + close;
  }
  OwnedScene scene = Read(Page(open + BoxAt(0, 0, "1 0 0") + close + BoxAt(-4, -4, "0 1 0")));
  Draw(scene.get());
  EXPECT_TRUE(Near(At(3, 3, 0.5), kRed)) << At(3, 3, 0.5);
  EXPECT_TRUE(Near(At(-4, -4, 0.5), kGreen)) << At(-4, -4, 0.5);
}

struct SwitchCase {
  const char* name;
  const char* whichChoice;  // null: the attribute is left out
  bool left, right;
};

void PrintTo(const SwitchCase& c, std::ostream* out) { *out << c.name; }

class SwitchFrame : public GroupingFrame, public testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchFrame, OnlyTheChosenChildIsDrawn) {
  const SwitchCase& c = GetParam();
  const std::string attribute = c.whichChoice != nullptr ? std::string(" whichChoice='") + c.whichChoice + "'" : "";
  OwnedScene scene = Read(Page("<switch" + attribute + ">" + BoxAt(-3, 3, "1 0 0") + BoxAt(3, 3, "0 1 0") +
                               "</switch>"));
  Draw(scene.get());
  EXPECT_TRUE(Near(At(-3, 3, 0.5), c.left ? kRed : kBlack)) << At(-3, 3, 0.5);
  EXPECT_TRUE(Near(At(3, 3, 0.5), c.right ? kGreen : kBlack)) << At(3, 3, 0.5);
}

const SwitchCase kSwitchCases[] = {
    {"NoneByDefault", nullptr, false, false},
    {"MinusOneDrawsNone", "-1", false, false},
    {"ZeroDrawsTheFirst", "0", true, false},
    {"OneDrawsTheSecond", "1", false, true},
    {"PastTheLastDrawsNone", "2", false, false},
    {"FarOutOfRangeDrawsNone", "-7", false, false},
};

INSTANTIATE_TEST_SUITE_P(Choices, SwitchFrame, testing::ValuesIn(kSwitchCases),
                         [](const testing::TestParamInfo<SwitchCase>& info) { return info.param.name; });

TEST_F(GroupingFrame, TheSwitchsChoiceCanChangeBetweenFrames) {
  OwnedScene scene = Read(Page("<switch whichChoice='0'>" + BoxAt(-3, 3, "1 0 0") + BoxAt(3, 3, "0 1 0") +
                               "</switch>"));
  auto* choice = dynamic_cast<Switch*>(scene->GetChildren().at(0));
  ASSERT_NE(choice, nullptr);
  choice->FindProperty(L"WhichChoice")->w1.f = 1.0f;  // as the grid writes it
  Draw(scene.get());
  EXPECT_TRUE(Near(At(-3, 3, 0.5), kBlack)) << At(-3, 3, 0.5);
  EXPECT_TRUE(Near(At(3, 3, 0.5), kGreen)) << At(3, 3, 0.5);
}

TEST_F(GroupingFrame, AnLodDrawsItsFirstLevelAndTheOtherGroupsAllTheirChildren) {
  OwnedScene scene = Read(Page("<lod>" + BoxAt(-6, 6, "1 0 0") + BoxAt(-6, 3, "0 1 0") + "</lod>" +
                               "<group>" + BoxAt(-2, 6, "1 0 0") + BoxAt(-2, 3, "0 1 0") + "</group>" +
                               "<billboard>" + BoxAt(2, 6, "1 0 0") + BoxAt(2, 3, "0 1 0") + "</billboard>" +
                               "<anchor url='x.htm'>" + BoxAt(6, 6, "1 0 0") + BoxAt(6, 3, "0 1 0") + "</anchor>" +
                               "<collision>" + BoxAt(0, -4, "0 0 1") + "</collision>"));
  Draw(scene.get());
  EXPECT_TRUE(Near(At(-6, 6, 0.5), kRed)) << At(-6, 6, 0.5);
  EXPECT_TRUE(Near(At(-6, 3, 0.5), kBlack)) << At(-6, 3, 0.5);
  for (double x : {-2.0, 2.0, 6.0}) {
    EXPECT_TRUE(Near(At(x, 6, 0.5), kRed)) << x << ": " << At(x, 6, 0.5);
    EXPECT_TRUE(Near(At(x, 3, 0.5), kGreen)) << x << ": " << At(x, 3, 0.5);
  }
  EXPECT_TRUE(Near(At(0, -4, 0.5), kBlue)) << At(0, -4, 0.5);
}

// The first node of the graph (parents first) of type T.
template <typename T>
T* FirstOf(X3DNode& node) {
  T* found = nullptr;
  SceneGraph::ForEachChild(node, [&found](X3DNode& child) {
    found = dynamic_cast<T*>(&child);
    if (found == nullptr) found = FirstOf<T>(child);
    return found != nullptr;
  });
  return found;
}

TEST_F(GroupingFrame, AnEditOfAUsedNodeShowsAtEveryUse) {
  OwnedScene scene = Read(Page(
      "<transform translation='-4 0 0'><shape DEF='S'><appearance><material DEF='M' diffuseColor='1 0 0'>"
      "</material></appearance><box></box></shape></transform>"
      "<transform translation='4 0 0' scale='2 2 2'><shape USE='S'></shape></transform>"
      "<transform translation='0 5 0'><shape><appearance><material USE='M'></material></appearance>"
      "<sphere></sphere></shape></transform>"));
  Draw(scene.get());
  EXPECT_TRUE(Near(At(-4, 0.3, 0.5), kRed)) << At(-4, 0.3, 0.5);
  EXPECT_TRUE(Near(At(4.8, 0.8, 1), kRed)) << At(4.8, 0.8, 1);  // drawn twice as large where it is used
  EXPECT_TRUE(Near(At(0, 5, 1), kRed)) << At(0, 5, 1);

  // The grid sets the colour on the node; the uses show it with the node.
  auto* material = FirstOf<Material>(*scene);
  ASSERT_NE(material, nullptr);
  material->SetDiffuseColor(0, 0, 1);
  Draw(scene.get());
  EXPECT_TRUE(Near(At(-4, 0.3, 0.5), kBlue)) << At(-4, 0.3, 0.5);
  EXPECT_TRUE(Near(At(4.8, 0.8, 1), kBlue)) << At(4.8, 0.8, 1);
  EXPECT_TRUE(Near(At(0, 5, 1), kBlue)) << At(0, 5, 1);

  // Picking the shape where it is used finds the node itself.
  const WindowPoint used = ProjectToWindow(4.8, 0.8, 1);
  EXPECT_EQ(FirstOf<Shape>(*scene), OpenGL::PickShape(*scene, world, camera, 512, 512, used.x, 511 - used.y));
}

}  // namespace
