// The search from a tree item back to its node, over a small graph of its own:
// the comparison each kind chooses and the order in which nodes are visited.
#include <gtest/gtest.h>

#include "PanelTestSupport.h"
#include "wexo/grid_value.h"

namespace {

// Searches compare raw 32-bit words, so expected floats are given as their bit patterns.
uint32_t Bits(float f) { return wexo::grid_value::BitsOfFloat(f); }

// Scene { Transform t0 { Shape { Appearance { Material m0, ImageTexture tex0 }, Box b0 } },
//         Transform t1 { Shape s1 { Appearance { Material m1 }, Sphere } } }, and a World of its own.
struct Graph {
  Scene* scene = nullptr;
  World* world = nullptr;
  X3DNode* root = nullptr;  // the Scene
  X3DNode* t0 = nullptr;
  X3DNode* m0 = nullptr;
  X3DNode* tex0 = nullptr;
  X3DNode* b0 = nullptr;
  X3DNode* t1 = nullptr;
  X3DNode* s1 = nullptr;
  X3DNode* light = nullptr;
  // Stays null, so that a case expecting no match can name a member like the others.
  X3DNode* none = nullptr;

  Graph() {
    scene = VISTREL_NEW(Scene);
    world = VISTREL_NEW(World);
    root = scene;
    light = world->GetLightSource(0);

    // The last three arguments are the Translation the cases search for: 1, 2, 3 here and -1, 0, 0
    // for the second transform.
    auto* transform0 = VISTREL_NEW(Transform, 1.0f, 1.0f, 1.0f, 1.0f, 2.0f, 3.0f);
    auto* shape0 = VISTREL_NEW(Shape);
    auto* appearance0 = VISTREL_NEW(Appearance);
    auto* material0 = VISTREL_NEW(Material, 0.5f, 0.25f, 1.0f);
    auto* texture0 = VISTREL_NEW(ImageTexture, L"a.bmp");
    auto* box0 = VISTREL_NEW(Box);
    appearance0->SetMaterial(material0);
    appearance0->SetTexture(texture0);
    shape0->SetAppearance(appearance0);
    shape0->SetGeometry(box0);
    transform0->AddChild(shape0);
    scene->AddChild(transform0);

    auto* transform1 = VISTREL_NEW(Transform, 2.0f, 2.0f, 2.0f, -1.0f, 0.0f, 0.0f);
    auto* shape1 = VISTREL_NEW(Shape);
    auto* appearance1 = VISTREL_NEW(Appearance);
    // The same colour as material0, so a colour search can tell which of two equal nodes is
    // visited first.
    appearance1->SetMaterial(VISTREL_NEW(Material, 0.5f, 0.25f, 1.0f));
    shape1->SetAppearance(appearance1);
    shape1->SetGeometry(VISTREL_NEW(Sphere));
    transform1->AddChild(shape1);
    scene->AddChild(transform1);

    t0 = transform0;
    m0 = material0;
    tex0 = texture0;
    b0 = box0;
    t1 = transform1;
    s1 = shape1;

    // Marks that only the visiting order tells apart.
    shape1->SetBoolProperty(L"Render", false);
    // Mark is equal on the texture and the box, and Order on the material and the texture. The
    // node returned therefore shows which of the two was reached first.
    texture0->SetIntProperty(L"Mark", 7);
    box0->SetIntProperty(L"Mark", 7);
    material0->SetIntProperty(L"Order", 5);
    texture0->SetIntProperty(L"Order", 5);
  }

  // Deletes the two roots and nothing else by name. The other members point into these graphs and
  // must not be used afterwards.
  ~Graph() {
    VISTREL_DELETE(scene);
    VISTREL_DELETE(world);
  }
};

// expected is a pointer to member because the table is built before any Graph exists; the test
// applies it to its own graph.
struct SearchCase {
  const char* label;
  bool fromWorld;
  const wchar_t* name;
  PropertyKind kind;
  uint32_t w1, w2, w3;
  X3DNode* Graph::*expected;
};

// The kind asked for decides how many words count, not what kind is stored. An Int search for 0
// finds the Bool false on s1, and a Float search for -1 finds t1 by the first word of its
// Translation. A Vector needs all three words, so adding 1 to the bits of 3 gives no match. Text
// matches nothing.
const SearchCase kSearchCases[] = {
    {"VectorExact", false, L"Translation", PropertyKind::Vector, Bits(1), Bits(2), Bits(3), &Graph::t0},
    {"VectorSecondTransform", false, L"Translation", PropertyKind::Vector, Bits(-1), Bits(0), Bits(0), &Graph::t1},
    {"VectorOneUlpOff", false, L"Translation", PropertyKind::Vector, Bits(1), Bits(2), Bits(3) + 1, &Graph::none},
    {"ColorFirstOfTwoEqual", false, L"DiffuseColor", PropertyKind::Color, Bits(0.5f), Bits(0.25f), Bits(1), &Graph::m0},
    {"BoolParentsFirst", false, L"Render", PropertyKind::Bool, 1, 0, 0, &Graph::root},
    {"BoolFalse", false, L"Render", PropertyKind::Bool, 0, 0, 0, &Graph::s1},
    {"IntAgainstABoolValue", false, L"Render", PropertyKind::Int, 0, 0, 0, &Graph::s1},
    {"FloatFirstMaterial", false, L"AmbientIntensity", PropertyKind::Float, Bits(0.2f), 0, 0, &Graph::m0},
    {"FloatComparesTheFirstWordOfAVector", false, L"Translation", PropertyKind::Float, Bits(-1), 0, 0, &Graph::t1},
    {"IntNoMatch", false, L"Mark", PropertyKind::Int, 8, 0, 0, &Graph::none},
    {"AppearanceBeforeGeometry", false, L"Mark", PropertyKind::Int, 7, 0, 0, &Graph::tex0},
    {"MaterialBeforeTexture", false, L"Order", PropertyKind::Int, 5, 0, 0, &Graph::m0},
    {"TextNeverMatches", false, L"Url", PropertyKind::Text, 0, 0, 0, &Graph::none},
    {"AbsentName", false, L"Nothing", PropertyKind::Int, 0, 0, 0, &Graph::none},
    {"SceneSearchStaysInTheScene", false, L"LightSourcePosition", PropertyKind::Vector, Bits(-4), Bits(4), Bits(-4),
     &Graph::none},
    {"WorldSearchFindsItsLight", true, L"LightSourcePosition", PropertyKind::Vector, Bits(-4), Bits(4), Bits(-4),
     &Graph::light},
    {"WorldSearchStaysInTheWorld", true, L"Mark", PropertyKind::Int, 7, 0, 0, &Graph::none},
};

TEST(FindNodeByProperty, ComparesByKindAndVisitsParentsFirstInTreeOrder) {
  RunViewer({{100, [](VistrelMainFrame& frame) {
                // Built inside the step and apart from the page's scene, so the search sees just
                // these nodes, and gone again when the step ends.
                Graph graph;
                for (const SearchCase& c : kSearchCases) {
                  // Scene and World are different types, so one branch is cast to give the
                  // conditional a common type.
                  X3DNode* start = c.fromWorld ? static_cast<X3DNode*>(graph.world) : graph.scene;
                  EXPECT_EQ(frame.FindNodeByProperty(start, c.name, c.kind, c.w1, c.w2, c.w3), graph.*c.expected)
                      << c.label;
                }
                // A null start is allowed and finds nothing.
                EXPECT_EQ(frame.FindNodeByProperty(nullptr, L"Render", PropertyKind::Bool, 1, 0, 0), nullptr);
                // The World's zoom is stored without a descriptor but is still a property.
                EXPECT_EQ(frame.FindNodeByProperty(graph.world, L"Zoom", PropertyKind::Float, Bits(1), 0, 0),
                          static_cast<X3DNode*>(graph.world));
              }}});
}

}  // namespace
