// A frame drawn in slices: every shape exactly once over the slices, at any
// depth of transforms; a change of view starts the frame again.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>

#include "Feedback.h"
#include "GlTestSupport.h"
#include "SceneBuilders.h"
#include "X3D/EnvironmentNodes.h"
#include "render/FrameSlicing.h"
#include "render/RenderDriver.h"

namespace {

// Shape i is a small box in red (i + 1) / 64, green 0.25, blue 0.75: unlit, its
// feedback colour names it (the axis arrows have green 0.5 or 1).
constexpr float kGreen = 0.25f;

// Blocks of five shapes: one straight below the scene, then a transform with a
// shape, a nested transform of two and one more shape; the nesting lets a
// slice stop and pick up inside groups.
OwnedScene BlockScene(int blocks) {
  OwnedScene scene(VISTREL_NEW(Scene));
  int next = 0;
  const auto placed = [&next]() -> X3DBoundedObject* {
    const int i = next++;
    const float x = -6.0f + 2.0f * static_cast<float>(i % 7), y = -6.0f + 2.0f * static_cast<float>(i / 7);
    Shape* shape = MakeShape(MakeBox(0.5f, 0.5f, 0.5f), MakeAppearance(MakeMaterial((i + 1) / 64.0f, kGreen, 0.75f)));
    return With(MakeTransform(1, 1, 1, x, y, 0), {shape});
  };
  for (int b = 0; b < blocks; ++b) {
    scene->AddChild(placed());
    X3DBoundedObject* first = placed();
    X3DBoundedObject* nestedA = placed();
    X3DBoundedObject* nestedB = placed();
    X3DBoundedObject* last = placed();
    scene->AddChild(With(MakeTransform(1, 1, 1, 0, 0, 0),
                         {first, With(MakeTransform(1, 1, 1, 0, 0, 0), {nestedA, nestedB}), last}));
  }
  return scene;
}

class FrameSlicing : public GlTest {
protected:
  void SetUp() override {
    GlTest::SetUp();
    world.SetLightingEnabled(false);
  }
  void TearDown() override {
    OpenGL::FrameShapeGate().OpenWholeFrame();
    GlTest::TearDown();
  }

  // One slice of at most maxShapes shapes under feedback; counts each shape's triangles.
  bool FeedbackSlice(Scene* scene, size_t maxShapes, std::map<int, int>& triangles) {
    FeedbackScope feedback;
    // The frame keeps the feedback projection: same size, nothing asks for a new one.
    world.SetProjectionChanged(false);
    lastWidth = lastHeight = FeedbackScope::kSize;
    OpenGL::ShapeGate& gate = OpenGL::FrameShapeGate();
    const bool first = !progress.InProgress();
    gate.OpenSlice(progress.NextShape(), std::chrono::hours(1), 0, maxShapes);
    const bool complete = OpenGL::DrawFrameSlice(world, camera, scene, dc, FeedbackScope::kSize,
                                                 FeedbackScope::kSize, lastWidth, lastHeight, first);
    progress.SliceDrawn(complete, gate.NextFirst());
    for (const FeedbackPolygon& polygon : feedback.Finish()) {
      if (std::fabs(polygon[0].color[1] - kGreen) > 0.01f) continue;
      ++triangles[static_cast<int>(std::lround(polygon[0].color[0] * 64.0f)) - 1];
    }
    return complete;
  }

  World world;
  OpenGL::ViewCamera camera;
  OpenGL::FrameProgress progress;
  int32_t lastWidth = 0, lastHeight = 0;
};

TEST_F(FrameSlicing, EverySliceSizeDrawsEachShapeOnce) {
  struct Case {
    int blocks;
    size_t shapesPerSlice;
    int slices;
  };
  for (const Case& c : {Case{2, 10, 1}, Case{2, 100, 1}, Case{2, 3, 4}, Case{2, 1, 10}, Case{4, 4, 5},
                        Case{4, 7, 3}}) {
    SCOPED_TRACE(testing::Message() << c.blocks * 5 << " shapes, " << c.shapesPerSlice << " a slice");
    OwnedScene scene = BlockScene(c.blocks);
    progress.Restart();
    std::map<int, int> triangles;
    int slices = 0;
    bool complete = false;
    while (!complete && slices < 100) {
      complete = FeedbackSlice(scene.get(), c.shapesPerSlice, triangles);
      ++slices;
      EXPECT_EQ(complete, slices == c.slices) << "slice " << slices;
    }
    EXPECT_EQ(slices, c.slices);
    ASSERT_EQ(triangles.size(), static_cast<size_t>(c.blocks * 5));
    for (const auto& [shape, count] : triangles) EXPECT_EQ(count, 12) << "shape " << shape;
    EXPECT_FALSE(progress.InProgress());
    EXPECT_TRUE(NoGlError());
  }
}

TEST_F(FrameSlicing, AChangedViewStartsTheFrameAgain) {
  OwnedScene scene = BlockScene(2);
  std::map<int, int> earlier;
  ASSERT_FALSE(FeedbackSlice(scene.get(), 3, earlier));
  ASSERT_FALSE(FeedbackSlice(scene.get(), 3, earlier));
  ASSERT_EQ(progress.NextShape(), 6u);

  OpenGL::FrameView view = progress.View();
  EXPECT_FALSE(progress.PrepareSlice(view, false)) << "the same view goes on";
  EXPECT_TRUE(progress.PrepareSlice(view, true)) << "a new projection starts again";
  EXPECT_EQ(progress.NextShape(), 0u);
  ASSERT_FALSE(FeedbackSlice(scene.get(), 3, earlier));
  view = progress.View();
  ++view.sceneEdits;
  EXPECT_TRUE(progress.PrepareSlice(view, false)) << "an edit starts again";
  view.camera.Orbit(10, 0);
  EXPECT_TRUE(progress.PrepareSlice(view, false)) << "a moved camera starts again";
  view.width += 1;
  EXPECT_TRUE(progress.PrepareSlice(view, false)) << "a new canvas size starts again";

  // The frame drawn afresh, from its first shape, with each shape once.
  std::map<int, int> triangles;
  int slices = 0;
  while (!FeedbackSlice(scene.get(), 4, triangles) && ++slices < 10) {
  }
  ASSERT_EQ(triangles.size(), 10u);
  for (const auto& [shape, count] : triangles) EXPECT_EQ(count, 12) << "shape " << shape;
}

TEST_F(FrameSlicing, AWholeFrameIgnoresWhereASliceStopped) {
  OwnedScene scene = BlockScene(2);
  std::map<int, int> triangles;
  ASSERT_FALSE(FeedbackSlice(scene.get(), 3, triangles));
  // vistrel-render's and the tests' frames: one walk, every shape.
  OpenGL::FrameShapeGate().OpenWholeFrame();
  FeedbackScope feedback;
  world.SetProjectionChanged(false);
  OpenGL::DrawFrameSlice(world, camera, scene.get(), dc, FeedbackScope::kSize, FeedbackScope::kSize, lastWidth,
                         lastHeight, true);
  std::map<int, int> whole;
  for (const FeedbackPolygon& polygon : feedback.Finish()) {
    if (std::fabs(polygon[0].color[1] - kGreen) <= 0.01f) ++whole[static_cast<int>(std::lround(polygon[0].color[0] * 64))];
  }
  EXPECT_EQ(whole.size(), 10u);
  EXPECT_TRUE(OpenGL::FrameShapeGate().WalkComplete());
}

// The frame's global light and sky come from its first slice's walk; every
// later slice lights its shapes and keeps the sky the same way, so a frame in
// slices is the frame drawn whole.
TEST_F(FrameSlicing, LaterSlicesKeepTheGlobalLightAndTheSky) {
  OwnedScene scene = BlockScene(4);
  auto* light = VISTREL_NEW(DirectionalLight);
  light->SetVectorProperty(L"Direction", -1, -1, -1);
  light->SetColorProperty(L"Color", 1, 0.5f, 0.25f);
  light->SetBoolProperty(L"Global", true);
  auto* sky = VISTREL_NEW(Background);
  sky->SetColorProperty(L"SkyColor", 0.2f, 0.4f, 0.6f);
  Transform* holder = MakeTransform(1, 1, 1, 0, 0, 0);
  holder->AddChild(light);
  holder->AddChild(sky);
  scene->AddChild(holder);  // last: a slice that starts late never walks its group
  world.SetLightingEnabled(true);
  Offscreen::Context& context = SharedContext();
  const int32_t side = 512;
  const auto frame = [&context, side] {
    std::vector<uint32_t> pixels;
    for (int y = 0; y < side; y += 4) {
      for (int x = 0; x < side; x += 4) pixels.push_back(context.PixelAt(x, y));
    }
    return pixels;
  };
  lastWidth = lastHeight = 0;
  const float orbit = OpenGL::lightOrbitAngle;  // the World's light moves on after each frame
  OpenGL::DrawFrame(world, camera, scene.get(), dc, side, side, lastWidth, lastHeight);
  const std::vector<uint32_t> whole = frame();
  OpenGL::lightOrbitAngle = orbit;

  OpenGL::ShapeGate& gate = OpenGL::FrameShapeGate();
  progress.Restart();
  int slices = 0;
  for (bool complete = false; !complete && slices < 100; ++slices) {
    const bool first = !progress.InProgress();
    gate.OpenSlice(progress.NextShape(), std::chrono::hours(1), 0, 3);
    complete = OpenGL::DrawFrameSlice(world, camera, scene.get(), dc, side, side, lastWidth, lastHeight, first);
    progress.SliceDrawn(complete, gate.NextFirst());
  }
  EXPECT_EQ(slices, 7);  // 20 shapes, three a slice
  EXPECT_EQ(frame(), whole);
  EXPECT_TRUE(NoGlError());
}

}  // namespace
