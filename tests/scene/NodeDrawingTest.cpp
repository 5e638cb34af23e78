// The nodes draw only through the installed NodeDrawing: each drawable class
// reaches its own entry with its parent and dc, the model walks nothing
// itself, and without a drawing nothing is drawn.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Wexo_Wrapper/Tracking.h"
#include "X3D/GroupNodes.h"
#include "X3D/NodeDrawing.h"
#include "X3D/NodeUse.h"
#include "X3D/X3DNodeSimple.h"

namespace {

// One recorded call. The pointers are kept for comparing identity only and own nothing, so a
// record may outlive its node as long as nobody follows them.
struct DrawCall {
  std::string entry;
  X3DNode* node;
  X3DNode* parent;
  HDC dc;
};

// Records every call; answers kTextureName for a texture.
class RecordingDrawing final : public NodeDrawing {
public:
  // Differs from 0, which is what an appearance answers when no drawing is installed, so the two
  // outcomes cannot be confused.
  static constexpr uint32_t kTextureName = 42;

  void DrawScene(Scene& node, X3DNode* parent, HDC dc) override { Record("Scene", node, parent, dc); }
  void DrawTransform(Transform& node, X3DNode* parent, HDC dc) override { Record("Transform", node, parent, dc); }
  void DrawShape(Shape& node, X3DNode* parent, HDC dc) override { Record("Shape", node, parent, dc); }
  void DrawBox(Box& node, X3DNode* parent, HDC dc) override { Record("Box", node, parent, dc); }
  void DrawCone(Cone& node, X3DNode* parent, HDC dc) override { Record("Cone", node, parent, dc); }
  void DrawCylinder(Cylinder& node, X3DNode* parent, HDC dc) override { Record("Cylinder", node, parent, dc); }
  void DrawSphere(Sphere& node, X3DNode* parent, HDC dc) override { Record("Sphere", node, parent, dc); }
  void DrawGroup(Group& node, X3DNode* parent, HDC dc) override { Record("Group", node, parent, dc); }
  void DrawSwitch(Switch& node, X3DNode* parent, HDC dc) override { Record("Switch", node, parent, dc); }
  void DrawLOD(LOD& node, X3DNode* parent, HDC dc) override { Record("LOD", node, parent, dc); }
  void DrawBillboard(Billboard& node, X3DNode* parent, HDC dc) override { Record("Billboard", node, parent, dc); }
  void DrawAnchor(Anchor& node, X3DNode* parent, HDC dc) override { Record("Anchor", node, parent, dc); }
  void DrawCollision(Collision& node, X3DNode* parent, HDC dc) override { Record("Collision", node, parent, dc); }
  void DrawUse(X3DNode& node, X3DNode* parent, HDC dc) override { Record("Use", node, parent, dc); }
  // The two appearance steps receive no parent, so null is recorded in its place.
  void ApplyMaterial(Appearance& node, HDC dc) override { Record("ApplyMaterial", node, nullptr, dc); }
  uint32_t AcquireTexture(Appearance& node, HDC dc) override {
    Record("AcquireTexture", node, nullptr, dc);
    return kTextureName;
  }

  std::vector<DrawCall> calls;

private:
  // Taking the node by its base class turns each concrete reference into an X3DNode address, which
  // the tests can compare directly with the pointer held by an OwnedNode.
  void Record(const char* entry, X3DNode& node, X3DNode* parent, HDC dc) { calls.push_back({entry, &node, parent, dc}); }
};

// Nodes here are made with VISTREL_NEW, so the smart pointer must release them through
// VISTREL_DELETE rather than a plain delete.
struct NodeDeleter {
  void operator()(X3DNode* node) const { VISTREL_DELETE(node); }
};
using OwnedNode = std::unique_ptr<X3DNode, NodeDeleter>;

// Installs a recording drawing for the test and puts back what was there.
class NodeDrawingTest : public testing::Test {
protected:
  // InstallDrawing hands back the drawing it replaces. TearDown must put that one back before the
  // fixture dies, or the scene graph would keep pointing at the destroyed recorder.
  void SetUp() override { previous = SceneGraph::InstallDrawing(&drawing); }
  void TearDown() override { SceneGraph::InstallDrawing(previous); }

  RecordingDrawing drawing;
  NodeDrawing* previous = nullptr;
  // A made-up handle that is only passed along and compared. The recorder never draws with it, so
  // no real device context is needed.
  HDC dc = reinterpret_cast<HDC>(static_cast<intptr_t>(0x5DC));
  // Stands in as the parent argument; the tests look only at its address.
  Shape parent;
};

// Groups and shapes come with content, so a walk by the model would show.
Shape* FullShape() {
  // Builds a shape with geometry and an appearance that has both a material and a texture, so the
  // use tests can take each part from it. The caller gets a new shape on each call and has to
  // release it.
  auto* appearance = VISTREL_NEW(Appearance);
  appearance->SetMaterial(VISTREL_NEW(Material, 1.f, 0.f, 0.f));
  appearance->SetTexture(VISTREL_NEW(ImageTexture, L"a.bmp"));
  auto* shape = VISTREL_NEW(Shape);
  shape->SetAppearance(appearance);
  shape->SetGeometry(VISTREL_NEW(Box));
  return shape;
}

// The template parameter hides the Group class inside this function, so it accepts other node
// types with AddChild as well. Returning the concrete pointer type lets the caller go on with
// calls such as SetWhichChoice.
template <typename Group>
Group* WithShape(Group* group) {
  group->AddChild(FullShape());
  return group;
}

// Pairs the name the recorder should note with a factory. A factory rather than a node lets each
// test build and release its own instance.
struct DrawableCase {
  const char* entry;
  std::function<X3DNode*()> make;
};

// The table is built on the first call and then shared. Its lambdas return different pointer
// types, which std::function converts to X3DNode*.
const std::vector<DrawableCase>& Drawables() {
  static const std::vector<DrawableCase> cases = {
      {"Scene",
       [] {
         auto* scene = VISTREL_NEW(Scene);
         scene->AddChild(FullShape());
         return scene;
       }},
      {"Transform",
       [] {
         auto* transform = VISTREL_NEW(Transform, 1.f, 1.f, 1.f, 2.f, 0.f, 0.f);
         transform->AddChild(FullShape());
         return transform;
       }},
      {"Shape", [] { return FullShape(); }},
      {"Box", [] { return VISTREL_NEW(Box); }},
      {"Cone", [] { return VISTREL_NEW(Cone); }},
      {"Cylinder", [] { return VISTREL_NEW(Cylinder); }},
      {"Sphere", [] { return VISTREL_NEW(Sphere); }},
      {"Group", [] { return WithShape(VISTREL_NEW(Group)); }},
      {"Switch",
       [] {
         // A new Switch stores -1 and chooses no child. Choosing child 0 gives it a shape to draw,
         // so a node that walked its children would be noticed.
         auto* choice = WithShape(VISTREL_NEW(Switch));
         choice->SetWhichChoice(0);
         return choice;
       }},
      {"LOD", [] { return WithShape(VISTREL_NEW(LOD)); }},
      {"Billboard", [] { return WithShape(VISTREL_NEW(Billboard)); }},
      {"Anchor", [] { return WithShape(VISTREL_NEW(Anchor)); }},
      {"Collision", [] { return WithShape(VISTREL_NEW(Collision)); }},
  };
  return cases;
}

TEST_F(NodeDrawingTest, EachDrawableClassReachesOnlyItsOwnEntry) {
  for (const DrawableCase& c : Drawables()) {
    SCOPED_TRACE(c.entry);
    // One recorder serves all cases of the loop, so calls of the previous node must go before the
    // next is rendered.
    drawing.calls.clear();
    OwnedNode node(c.make());
    // Rendering goes through the base pointer, so the virtual call has to pick the right entry
    // from the concrete class alone.
    node->Render(&parent, dc);
    ASSERT_EQ(1u, drawing.calls.size());  // the drawing walks the children, not the node
    EXPECT_EQ(c.entry, drawing.calls[0].entry);
    EXPECT_EQ(node.get(), drawing.calls[0].node);
    EXPECT_EQ(&parent, drawing.calls[0].parent);
    EXPECT_EQ(dc, drawing.calls[0].dc);
  }
}

// A use of a child or a geometry reaches its own entry with its parent; the
// other uses draw nothing themselves, like the nodes they stand for.
TEST_F(NodeDrawingTest, UsesReachTheUseEntryOnly) {
  // The shape is declared before the uses made from its parts. Locals are destroyed in reverse
  // order, so the uses are gone before the nodes they refer to.
  OwnedNode shape(FullShape());
  auto& used = static_cast<Shape&>(*shape);
  OwnedNode childUse(VISTREL_NEW(ChildUse, used));
  OwnedNode geometryUse(VISTREL_NEW(GeometryUse, *used.GetGeometry()));
  OwnedNode appearanceUse(VISTREL_NEW(AppearanceUse, *used.GetAppearance()));
  OwnedNode materialUse(VISTREL_NEW(MaterialUse, *used.GetAppearance()->GetMaterial()));
  OwnedNode textureUse(VISTREL_NEW(TextureUse, *used.GetAppearance()->GetTexture()));
  // Five uses are rendered in this order, but two calls are expected: the child use first and the
  // geometry use second. The appearance, material and texture uses must leave no record.
  for (X3DNode* node : {childUse.get(), geometryUse.get(), appearanceUse.get(), materialUse.get(), textureUse.get()}) {
    node->Render(&parent, dc);
  }
  ASSERT_EQ(2u, drawing.calls.size());
  EXPECT_EQ("Use", drawing.calls[0].entry);
  EXPECT_EQ(childUse.get(), drawing.calls[0].node);
  EXPECT_EQ(geometryUse.get(), drawing.calls[1].node);
  for (const DrawCall& call : drawing.calls) {
    EXPECT_EQ(&parent, call.parent);
    EXPECT_EQ(dc, call.dc);
  }
}

// Calls the appearance directly instead of rendering it. Both steps must pass on the appearance
// itself and the same dc, and the texture name must come back unchanged, here 42.
TEST_F(NodeDrawingTest, TheAppearanceStepsReachTheDrawing) {
  OwnedNode shape(FullShape());
  Appearance* appearance = static_cast<Shape*>(shape.get())->GetAppearance();
  appearance->ApplyMaterial(dc);
  EXPECT_EQ(RecordingDrawing::kTextureName, appearance->AcquireTexture(dc));
  ASSERT_EQ(2u, drawing.calls.size());
  EXPECT_EQ("ApplyMaterial", drawing.calls[0].entry);
  EXPECT_EQ("AcquireTexture", drawing.calls[1].entry);
  for (const DrawCall& call : drawing.calls) {
    EXPECT_EQ(appearance, call.node);
    EXPECT_EQ(dc, call.dc);
  }
}

// The record is not cleared between nodes, so one stray call would also fail the nodes after it;
// the first type name reported is the one to look at. Appearance belongs here because Render does
// nothing for it, while its two steps do reach the drawing.
TEST_F(NodeDrawingTest, NodesWithoutADrawingOfTheirOwnDrawNothing) {
  const std::vector<std::function<X3DNode*()>> makers = {
      [] { return VISTREL_NEW(World); },
      [] { return VISTREL_NEW(LightSource, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f); },
      [] { return VISTREL_NEW(Appearance); },
      [] { return VISTREL_NEW(Material, 1.f, 1.f, 1.f); },
      [] { return VISTREL_NEW(ImageTexture, L"a.bmp"); },
  };
  for (const auto& make : makers) {
    OwnedNode node(make());
    node->Render(&parent, dc);
    EXPECT_TRUE(drawing.calls.empty()) << node->GetTypeName();
  }
}

TEST_F(NodeDrawingTest, WithoutADrawingNothingIsCalledAndNoTextureIsNamed) {
  // The returned pointer proves that the recorder was the installed drawing until now. TearDown
  // still restores the drawing from before SetUp, so removing it here does not upset other tests.
  EXPECT_EQ(&drawing, SceneGraph::InstallDrawing(nullptr));
  EXPECT_EQ(nullptr, SceneGraph::InstalledDrawing());
  for (const DrawableCase& c : Drawables()) {
    OwnedNode node(c.make());
    node->Render(&parent, dc);
  }
  OwnedNode shape(FullShape());
  Appearance* appearance = static_cast<Shape*>(shape.get())->GetAppearance();
  appearance->ApplyMaterial(dc);
  // With no drawing to ask, the answer must be 0 and not the recorder's 42.
  EXPECT_EQ(0u, appearance->AcquireTexture(dc));
  // The recorder still exists although it is no longer installed, so a node that had kept hold of
  // it would show up here.
  EXPECT_TRUE(drawing.calls.empty());
}

}  // namespace
