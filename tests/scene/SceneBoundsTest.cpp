// Where the drawn shapes are: placements through nested transforms and the
// boxes around them.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../render/SceneBuilders.h"
#include "X3D/GroupNodes.h"
#include "X3D/NodeUse.h"
#include "X3D/SceneBounds.h"

namespace {

struct SceneDeleter {
  void operator()(X3DNode* node) const { VISTREL_DELETE(node); }
};
using OwnedScene = std::unique_ptr<Scene, SceneDeleter>;

template <typename Geometry>
Geometry* Sized(float sx, float sy, float sz) {
  Geometry* geometry = VISTREL_NEW(Geometry);
  geometry->SetVectorProperty(L"Size", sx, sy, sz);
  return geometry;
}

void ExpectBox(const BoundingBox& box, std::vector<float> expectedMin, std::vector<float> expectedMax) {
  ASSERT_FALSE(box.empty);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(box.min[i], expectedMin[i]) << "min " << i;
    EXPECT_FLOAT_EQ(box.max[i], expectedMax[i]) << "max " << i;
  }
}

Sphere* SphereOfRadius(float radius) {
  Sphere* sphere = VISTREL_NEW(Sphere);
  sphere->SetFloatProperty(L"Radius", radius);
  return sphere;
}

TEST(SceneBounds, EveryPrimitiveSpansItsSizeAroundItsOrigin) {
  Box* box = Sized<Box>(2, 4, 6);
  ExpectBox(GeometryBounds(*box), {-1, -2, -3}, {1, 2, 3});
  VISTREL_DELETE(box);
  // The round solids span their radius across the axis and half their height along it.
  Cone* cone = VISTREL_NEW(Cone);
  cone->SetFloatProperty(L"BottomRadius", 1);
  cone->SetFloatProperty(L"Height", 4);
  ExpectBox(GeometryBounds(*cone), {-1, -2, -1}, {1, 2, 1});
  VISTREL_DELETE(cone);
  Cylinder* cylinder = VISTREL_NEW(Cylinder);
  cylinder->SetFloatProperty(L"Radius", 3);
  cylinder->SetFloatProperty(L"Height", 4);
  ExpectBox(GeometryBounds(*cylinder), {-3, -2, -3}, {3, 2, 3});
  VISTREL_DELETE(cylinder);
  Sphere* sphere = SphereOfRadius(2);
  ExpectBox(GeometryBounds(*sphere), {-2, -2, -2}, {2, 2, 2});
  VISTREL_DELETE(sphere);
  Sphere* unsized = VISTREL_NEW(Sphere);  // "Radius" absent: 2 x 2 x 2
  ExpectBox(GeometryBounds(*unsized), {-1, -1, -1}, {1, 1, 1});
  VISTREL_DELETE(unsized);
  Box* negative = Sized<Box>(-2, 2, 2);  // a negative extent still spans both sides
  ExpectBox(GeometryBounds(*negative), {-1, -1, -1}, {1, 1, 1});
  VISTREL_DELETE(negative);
}

// Scale first, then translation, and the outer transform applies to both of the inner one.
TEST(SceneBounds, NestedTransformsScaleThenMove) {
  Shape* inner = MakeShape(MakeBox(2, 2, 2));
  OwnedScene scene(With(VISTREL_NEW(Scene),
                        {With(MakeTransform(2, 1, 1, 10, 0, 0), {With(MakeTransform(1, 3, 1, 1, 1, 0), {inner})})}));
  std::vector<ShapePlacement> placements;
  ForEachDrawnShape(*scene, [&placements](const ShapePlacement& p) { placements.push_back(p); });
  ASSERT_EQ(placements.size(), 1u);
  EXPECT_EQ(placements[0].shape, inner);
  const float origin[3] = {0, 0, 0}, unit[3] = {1, 1, 1};
  float placedOrigin[3], placedUnit[3];
  placements[0].ToWorld(origin, placedOrigin);
  placements[0].ToWorld(unit, placedUnit);
  EXPECT_FLOAT_EQ(placedOrigin[0], 12.0f);  // 10 + 2 * 1
  EXPECT_FLOAT_EQ(placedOrigin[1], 1.0f);
  EXPECT_FLOAT_EQ(placedUnit[0] - placedOrigin[0], 2.0f);  // the scales
  EXPECT_FLOAT_EQ(placedUnit[1] - placedOrigin[1], 3.0f);
  ExpectBox(SceneBounds(*scene), {10, -2, -1}, {14, 4, 1});
}

TEST(SceneBounds, CoversEveryShapeInDrawingOrder) {
  Shape* left = MakeShape(MakeBox(2, 2, 2));
  Shape* right = MakeShape(SphereOfRadius(2));
  OwnedScene scene(With(VISTREL_NEW(Scene), {With(MakeTransform(1, 1, 1, -5, 0, 0), {left}),
                                             With(MakeTransform(1, 1, 1, 5, 0, 3), {right})}));
  std::vector<Shape*> order;
  ForEachDrawnShape(*scene, [&order](const ShapePlacement& p) { order.push_back(p.shape); });
  EXPECT_EQ(order, (std::vector<Shape*>{left, right}));
  const BoundingBox box = SceneBounds(*scene);
  ExpectBox(box, {-6, -2, -1}, {7, 2, 5});
  float center[3];
  box.Center(center);
  EXPECT_FLOAT_EQ(center[0], 0.5f);
  EXPECT_FLOAT_EQ(center[2], 2.0f);
}

// What the frame does not draw takes no room: hidden nodes and shapes without geometry.
TEST(SceneBounds, LeavesOutWhatIsNotDrawn) {
  Shape* shown = MakeShape(MakeBox(2, 2, 2));
  Transform* hiddenTransform = With(MakeTransform(1, 1, 1, 50, 0, 0), {MakeShape(MakeBox(2, 2, 2))});
  hiddenTransform->SetBoolProperty(L"Render", false);
  Shape* hiddenShape = MakeShape(MakeBox(100, 100, 100));
  hiddenShape->SetBoolProperty(L"Render", false);
  OwnedScene scene(With(VISTREL_NEW(Scene), {shown, hiddenTransform, hiddenShape, MakeShape(nullptr)}));
  ExpectBox(SceneBounds(*scene), {-1, -1, -1}, {1, 1, 1});

  scene->SetBoolProperty(L"Render", false);
  EXPECT_TRUE(SceneBounds(*scene).empty);
  OwnedScene empty(VISTREL_NEW(Scene));
  EXPECT_TRUE(SceneBounds(*empty).empty);
}

}  // namespace

namespace {

// The groups place what they draw: a Switch its choice, an LOD its first
// level, the others all children; a use stands where it is, with its node's
// geometry, and answers its node as the shape.
TEST(SceneBounds, GroupsPlaceWhatTheyDrawAndUsesStandWhereTheyAre) {
  Shape* used = MakeShape(MakeBox(2, 2, 2));
  Shape* second = MakeShape(MakeBox(2, 2, 2));
  Switch* choice = With(VISTREL_NEW(Switch), {With(MakeTransform(1, 1, 1, 100, 0, 0), {MakeShape(MakeBox(2, 2, 2))}),
                                               With(MakeTransform(1, 1, 1, 0, 10, 0), {second})});
  choice->SetWhichChoice(1);
  Shape* lodFirst = MakeShape(MakeBox(2, 2, 2));
  OwnedScene scene(With(
      VISTREL_NEW(Scene),
      {With(VISTREL_NEW(Group), {used}), choice,
       With(VISTREL_NEW(LOD), {With(MakeTransform(1, 1, 1, 0, -10, 0), {lodFirst}), MakeShape(MakeBox(90, 90, 90))}),
       With(MakeTransform(3, 3, 3, 20, 0, 0), {With(VISTREL_NEW(Anchor), {VISTREL_NEW(ChildUse, *used)})}),
       With(VISTREL_NEW(Collision), {MakeShape(VISTREL_NEW(GeometryUse, *used->GetGeometry()))})}));
  std::vector<ShapePlacement> placed;
  ForEachDrawnShape(*scene, [&placed](const ShapePlacement& p) { placed.push_back(p); });
  ASSERT_EQ(placed.size(), 5u);
  EXPECT_EQ(placed[0].shape, used);
  EXPECT_EQ(placed[1].shape, second);
  EXPECT_EQ(placed[2].shape, lodFirst);
  EXPECT_EQ(placed[3].shape, used);
  const float origin[3] = {0, 0, 0}, unitX[3] = {1, 0, 0};
  float placedOrigin[3], placedUnitX[3];
  placed[3].ToWorld(origin, placedOrigin);
  placed[3].ToWorld(unitX, placedUnitX);
  EXPECT_EQ(placedOrigin[0], 20.0f);                   // moved by the translation
  EXPECT_EQ(placedUnitX[0] - placedOrigin[0], 3.0f);  // and scaled
  EXPECT_EQ(placed[4].geometry, used->GetGeometry());
  ExpectBox(SceneBounds(*scene), {-1, -11, -3}, {23, 11, 3});

  choice->SetWhichChoice(2);  // past the last child: nothing of the Switch
  ExpectBox(SceneBounds(*scene), {-1, -11, -3}, {23, 3, 3});
}

}  // namespace
