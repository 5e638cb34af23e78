// Owned links: children of groups, a shape's appearance and geometry, an
// appearance's material and texture. Setters hand the old link back; the one
// walk over them visits them in tree order.
#include <gtest/gtest.h>

#include <vector>

#include "Wexo_Wrapper/Tracking.h"
#include "X3D/NodeChildren.h"
#include "X3D/X3DNodeSimple.h"
#include "wexo/core.h"

namespace {

// Checks who owns a node once it is linked, and in which order a walk reaches it. The link tests
// attach nodes, replace or remove links, delete the parent, and then ask the tracker which
// addresses are still live: what is linked goes with its parent, and what a setter handed back is
// the test's to delete. The walk tests collect the visited nodes through ChildrenOf or a visitor
// of their own and compare them with a written sequence. Nodes created with VISTREL_NEW are
// deleted through their parent or by hand, while parents on the stack release theirs at the end of
// the test.
TEST(GroupingLinks, ChildrenKeepTheirOrderAndNullIsIgnored) {
  auto* scene = VISTREL_NEW(Scene);
  auto* first = VISTREL_NEW(Shape);
  auto* second = VISTREL_NEW(Transform, 1.f, 1.f, 1.f, 0.f, 0.f, 0.f);
  scene->AddChild(first);
  // Placed between two real children to show that null leaves no gap: the size is 2 and the
  // transform sits at index 1.
  scene->AddChild(nullptr);
  scene->AddChild(second);
  ASSERT_EQ(scene->GetChildren().size(), 2u);
  EXPECT_EQ(scene->GetChildren()[0], first);
  EXPECT_EQ(scene->GetChildren()[1], second);
  VISTREL_DELETE(scene);
  // Only the address is looked up in the tracker; the deleted node itself is not touched.
  EXPECT_FALSE(CMemoryTracker_IsLive(first));
  EXPECT_FALSE(CMemoryTracker_IsLive(second));
}

TEST(GroupingLinks, ReleaseContentEmptiesTheGroupButKeepsIt) {
  Scene scene;
  auto* child = VISTREL_NEW(Shape);
  scene.AddChild(child);
  // Deletes the children but not the scene, which stays usable. Its destructor at the end of the
  // test then finds an empty list.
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
  // Replacing a link passes the old appearance back to the caller. The shape no longer deletes it,
  // so ignoring this result would leak it, which is why the test deletes it at the end.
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
  // Setting null is the way to take a child out without a successor. After this call the shape
  // owns neither box nor cone, so the test has to delete both.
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

  // Only the material is replaced. The texture link stays as it was, so the texture dies with the
  // appearance, as the replacement does, and the first material is left to the test.
  auto* replacement = VISTREL_NEW(Material, 0.f, 1.f, 0.f);
  EXPECT_EQ(appearance->SetMaterial(replacement), material);
  VISTREL_DELETE(appearance);
  EXPECT_FALSE(CMemoryTracker_IsLive(replacement));
  EXPECT_FALSE(CMemoryTracker_IsLive(texture));
  EXPECT_TRUE(CMemoryTracker_IsLive(material));
  VISTREL_DELETE(material);
}

// ---- the walk over a node's children -------------------------------------------

using Nodes = std::vector<X3DNode*>;

Nodes ChildrenOf(X3DNode& node) {
  Nodes children;
  // This visitor returns nothing, so it cannot end the walk and the list is complete. The pointers
  // are borrowed: the nodes still belong to their parent.
  SceneGraph::ForEachChild(node, [&children](X3DNode& child) { children.push_back(&child); });
  return children;
}

TEST(ChildWalk, VisitsEveryKindOfLinkInTreeOrder) {
  World world;
  auto* light = VISTREL_NEW(LightSource, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f);
  world.AddLightSource(light);
  // The world comes with a light of its own at index 0, so the added one is visited second.
  EXPECT_EQ((Nodes{world.GetLightSource(0), light}), ChildrenOf(world));

  Scene scene;
  auto* first = VISTREL_NEW(Shape);
  auto* second = VISTREL_NEW(Transform, 1.f, 1.f, 1.f, 0.f, 0.f, 0.f);
  auto* third = VISTREL_NEW(Shape);
  // The casts give the list one element type; Shape* and Transform* side by side would not let the
  // compiler deduce one.
  for (X3DBoundedObject* child : {static_cast<X3DBoundedObject*>(first), static_cast<X3DBoundedObject*>(second),
                                  static_cast<X3DBoundedObject*>(third)}) {
    scene.AddChild(child);
  }
  EXPECT_EQ((Nodes{first, second, third}), ChildrenOf(scene));

  // Set geometry first: the order is the tree's, not the order of linking.
  auto* geometry = VISTREL_NEW(Sphere);
  auto* appearance = VISTREL_NEW(Appearance);
  first->SetGeometry(geometry);
  first->SetAppearance(appearance);
  EXPECT_EQ((Nodes{appearance, geometry}), ChildrenOf(*first));

  auto* texture = VISTREL_NEW(ImageTexture, L"a.bmp");
  auto* material = VISTREL_NEW(Material, 1.f, 1.f, 1.f);
  // Texture before material, again the reverse of the expected order, so a walk that followed the
  // order of linking would fail here too.
  appearance->SetTexture(texture);
  appearance->SetMaterial(material);
  EXPECT_EQ((Nodes{material, texture}), ChildrenOf(*appearance));
}

TEST(ChildWalk, SkipsMissingLinksAndLeavesHaveNoChildren) {
  Shape shape;
  auto* box = VISTREL_NEW(Box);
  shape.SetGeometry(box);
  // The shape has no appearance. The result holds the box alone, so a missing link is left out and
  // not passed on as null.
  EXPECT_EQ(Nodes{box}, ChildrenOf(shape));

  Appearance appearance;
  auto* texture = VISTREL_NEW(ImageTexture, L"a.bmp");
  appearance.SetTexture(texture);
  EXPECT_EQ(Nodes{texture}, ChildrenOf(appearance));

  Scene emptyScene;
  Shape emptyShape;
  Material material(1.f, 1.f, 1.f);
  LightSource light(0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f);
  // Mixes empty parents with nodes that have no child links. The box and the texture already have
  // a parent here, which must not make them report children. HasChildren has to agree with the
  // walk for each of them.
  for (X3DNode* node : Nodes{&emptyScene, &emptyShape, box, &material, texture, &light}) {
    EXPECT_TRUE(ChildrenOf(*node).empty()) << node->GetTypeName();
    EXPECT_FALSE(SceneGraph::HasChildren(*node)) << node->GetTypeName();
  }
  EXPECT_TRUE(SceneGraph::HasChildren(shape));
}

TEST(ChildWalk, AVisitorThatAnswersTrueEndsTheWalk) {
  Shape shape;
  auto* appearance = VISTREL_NEW(Appearance);
  shape.SetAppearance(appearance);
  shape.SetGeometry(VISTREL_NEW(Cone));
  Nodes visited;
  // The visitor answers true at the first child, so the cone is not reached, and the walk passes
  // that answer on as its own result.
  EXPECT_TRUE(SceneGraph::ForEachChild(shape, [&visited](X3DNode& child) {
    visited.push_back(&child);
    return true;
  }));
  EXPECT_EQ(Nodes{appearance}, visited);

  // Without this the appearance from the first walk would stay in the list, and the count below
  // would be 3.
  visited.clear();
  // Answering false lets the walk go on through both children, and its result is then false. A
  // caller can thus use the walk as a search and tell a hit from a miss.
  EXPECT_FALSE(SceneGraph::ForEachChild(shape, [&visited](X3DNode& child) {
    visited.push_back(&child);
    return false;
  }));
  EXPECT_EQ(2u, visited.size());
}

}  // namespace
