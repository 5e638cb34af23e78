// Owned links: children of groups, a shape's appearance and geometry, an
// appearance's material and texture. Setters hand the old link back.
#include <gtest/gtest.h>

#include "Wexo_Wrapper/Tracking.h"
#include "X3D/X3DNodeSimple.h"
#include "wexo/core.h"

namespace {

TEST(GroupingLinks, ChildrenKeepTheirOrderAndNullIsIgnored) {
  auto* scene = VISTREL_NEW(Scene);
  auto* first = VISTREL_NEW(Shape);
  auto* second = VISTREL_NEW(Transform, 1.f, 1.f, 1.f, 0.f, 0.f, 0.f);
  scene->AddChild(first);
  scene->AddChild(nullptr);
  scene->AddChild(second);
  ASSERT_EQ(scene->GetChildren().size(), 2u);
  EXPECT_EQ(scene->GetChildren()[0], first);
  EXPECT_EQ(scene->GetChildren()[1], second);
  VISTREL_DELETE(scene);
  EXPECT_FALSE(CMemoryTracker_IsLive(first));
  EXPECT_FALSE(CMemoryTracker_IsLive(second));
}

TEST(GroupingLinks, ReleaseContentEmptiesTheGroupButKeepsIt) {
  Scene scene;
  auto* child = VISTREL_NEW(Shape);
  scene.AddChild(child);
  scene.ReleaseContent();
  EXPECT_TRUE(scene.GetChildren().empty());
  EXPECT_FALSE(CMemoryTracker_IsLive(child));
  EXPECT_TRUE(scene.GetRender());  // the values stay
}

TEST(ShapeLinks, StartsWithoutAppearanceOrGeometry) {
  Shape shape;
  EXPECT_EQ(shape.GetAppearance(), nullptr);
  EXPECT_EQ(shape.GetGeometry(), nullptr);
}

TEST(ShapeLinks, SetAppearanceHandsBackTheOldOneAndTheShapeDeletesOnlyTheNew) {
  auto* shape = VISTREL_NEW(Shape);
  auto* oldAppearance = VISTREL_NEW(Appearance);
  auto* newAppearance = VISTREL_NEW(Appearance);
  EXPECT_EQ(shape->SetAppearance(oldAppearance), nullptr);
  EXPECT_EQ(shape->SetAppearance(newAppearance), oldAppearance);
  EXPECT_EQ(shape->GetAppearance(), newAppearance);
  VISTREL_DELETE(shape);
  EXPECT_FALSE(CMemoryTracker_IsLive(newAppearance));
  EXPECT_TRUE(CMemoryTracker_IsLive(oldAppearance));
  VISTREL_DELETE(oldAppearance);
}

TEST(ShapeLinks, SetGeometryHandsBackTheOldOne) {
  auto* shape = VISTREL_NEW(Shape);
  auto* box = VISTREL_NEW(Box);
  auto* cone = VISTREL_NEW(Cone);
  shape->SetGeometry(box);
  EXPECT_EQ(shape->SetGeometry(cone), box);
  EXPECT_EQ(shape->GetGeometry(), cone);
  EXPECT_EQ(shape->SetGeometry(nullptr), cone);
  VISTREL_DELETE(shape);
  EXPECT_TRUE(CMemoryTracker_IsLive(box));
  VISTREL_DELETE(box);
  VISTREL_DELETE(cone);
}

TEST(AppearanceLinks, SettersHandBackTheOldMaterialAndTexture) {
  auto* appearance = VISTREL_NEW(Appearance);
  auto* material = VISTREL_NEW(Material, 1.f, 0.f, 0.f);
  auto* texture = VISTREL_NEW(ImageTexture, L"a.bmp");
  EXPECT_EQ(appearance->GetMaterial(), nullptr);
  EXPECT_EQ(appearance->GetTexture(), nullptr);
  EXPECT_EQ(appearance->SetMaterial(material), nullptr);
  EXPECT_EQ(appearance->SetTexture(texture), nullptr);
  EXPECT_EQ(appearance->GetMaterial(), material);
  EXPECT_EQ(appearance->GetTexture(), texture);

  auto* replacement = VISTREL_NEW(Material, 0.f, 1.f, 0.f);
  EXPECT_EQ(appearance->SetMaterial(replacement), material);
  VISTREL_DELETE(appearance);
  EXPECT_FALSE(CMemoryTracker_IsLive(replacement));
  EXPECT_FALSE(CMemoryTracker_IsLive(texture));
  EXPECT_TRUE(CMemoryTracker_IsLive(material));
  VISTREL_DELETE(material);
}

}  // namespace
