// Edits through the grid's editors: the node's stored value changes, the grid
// shows the accepted text, and the next frame on the canvas shows the change.
#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "PanelTestSupport.h"

using namespace wexo::testing;

namespace {

// One edit: the node at path, the row to change, the text typed into its editor, and what must
// hold afterwards in the grid (shown) and in the node (check).
struct EditCase {
  const char* label;
  std::vector<size_t> path;
  const wchar_t* row;
  const wchar_t* text;
  const wchar_t* shown;  // the row's text afterwards; null: not compared (truth values)
  std::function<void(X3DNode& node)> check;
};

// Compares the floats exactly, so expected values must be ones the edit reproduces bit for bit,
// such as 51.0f / 255.0f for the colour part 51. A missing property ends only this function, not
// the calling test step.
void ExpectTriple(X3DNode& node, const wchar_t* name, float a, float b, float c) {
  const PropertyValue* value = node.FindProperty(name);
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->w1.f, a);
  EXPECT_EQ(value->w2.f, b);
  EXPECT_EQ(value->w3.f, c);
}

// Returns a check to be run later. It keeps the name as a pointer, so callers must pass text that
// outlives the check, as the string literals in the table do.
std::function<void(X3DNode&)> Triple(const wchar_t* name, float a, float b, float c) {
  return [=](X3DNode& node) { ExpectTriple(node, name, a, b, c); };
}

std::function<void(X3DNode&)> Single(const wchar_t* name, float f) {
  // The kind is tested as well as the number, because w1 is read here as a float and holds other
  // types for other kinds.
  return [=](X3DNode& node) {
    const PropertyValue* value = node.FindProperty(name);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->kind, PropertyKind::Float);
    EXPECT_EQ(value->w1.f, f);
  };
}

// The first three words are the axis, checked through ExpectTriple, and the fourth is the angle.
std::function<void(X3DNode&)> Turn(const wchar_t* name, float x, float y, float z, float angle) {
  return [=](X3DNode& node) {
    const PropertyValue* value = node.FindProperty(name);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->kind, PropertyKind::Rotation);
    ExpectTriple(node, name, x, y, z);
    EXPECT_EQ(value->w4.f, angle);
    // The scale's row name begins this one's, but it is no rotation row.
    if (std::wcscmp(name, L"ScaleOrientation") == 0) {
      // An edit of ScaleOrientation also matches Scale by prefix. Scale still being a Vector shows
      // that the rotation was not written over it.
      EXPECT_EQ(node.FindProperty(L"Scale")->kind, PropertyKind::Vector);
    }
  };
}

// Compares with exactly 1 or 0, so another non-zero value would not pass as true.
std::function<void(X3DNode&)> Truth(const wchar_t* name, bool expected) {
  return [=](X3DNode& node) {
    const PropertyValue* value = node.FindProperty(name);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->w1.bits, expected ? 1 : 0);
  };
}

using namespace StartPagePath;

// The cases run in this order in one session, and each edit stays in place for those after it. No
// row of a node is edited twice, so the cases do not disturb one another; keep that when adding
// one. Several texts differ from what is shown afterwards, which tests the reading and the
// rewriting: "0 1 0 1.5" comes back as "0, 1, 0, 1.5" and "3e2" as "300".
const EditCase kEditCases[] = {
    {"ColourWhiteIsOne", MaterialAt(3), L"DiffuseColor", L"(255, 255, 255)", L"(255, 255, 255)",
     Triple(L"DiffuseColor", 1.0f, 1.0f, 1.0f)},
    {"ColourParts", MaterialAt(3), L"SpecularColor", L"(0, 51, 255)", L"(0, 51, 255)",
     Triple(L"SpecularColor", 0.0f, 51.0f / 255.0f, 1.0f)},
    {"ColourWithoutParentheses", MaterialAt(3), L"EmissiveColor", L"10,20,30", L"(10, 20, 30)",
     Triple(L"EmissiveColor", 10.0f / 255.0f, 20.0f / 255.0f, 30.0f / 255.0f)},
    {"LightColour", light, L"AmbientLightColor", L"(255, 0, 0)", L"(255, 0, 0)",
     Triple(L"AmbientLightColor", 1.0f, 0.0f, 0.0f)},
    {"WorldAmbientModel", world, L"AmbientModel", L"(0, 0, 0)", L"(0, 0, 0)", Triple(L"AmbientModel", 0, 0, 0)},
    {"FloatInside", MaterialAt(3), L"Shininess", L"0.75", L"0.75", Single(L"Shininess", 0.75f)},
    {"FloatAtUpperLimit", MaterialAt(3), L"Transparency", L"1", L"1", Single(L"Transparency", 1.0f)},
    {"FloatAtLowerLimit", MaterialAt(0), L"AmbientIntensity", L"0", L"0", Single(L"AmbientIntensity", 0.0f)},
    {"Translation", TransformAt(3), L"Translation", L"1.5, -2, 3e2", L"1.5, -2, 300",
     Triple(L"Translation", 1.5f, -2.0f, 300.0f)},
    {"Scale", TransformAt(4), L"Scale", L"2,2,2", L"2, 2, 2", Triple(L"Scale", 2.0f, 2.0f, 2.0f)},
    {"BoxSize", GeometryAt(0), L"Size", L"0.5, 1, 4", L"0.5, 1, 4", Triple(L"Size", 0.5f, 1.0f, 4.0f)},
    {"Rotation", TransformAt(3), L"Rotation", L"0 1 0 1.5", L"0, 1, 0, 1.5", Turn(L"Rotation", 0, 1, 0, 1.5f)},
    {"ScaleOrientation", TransformAt(4), L"ScaleOrientation", L"1,0,0,-0.5", L"1, 0, 0, -0.5",
     Turn(L"ScaleOrientation", 1, 0, 0, -0.5f)},
    {"Center", TransformAt(3), L"Center", L"1, 2, 3", L"1, 2, 3", Triple(L"Center", 1.0f, 2.0f, 3.0f)},
    {"SphereRadius", GeometryAt(3), L"Radius", L"0.5", L"0.5", Single(L"Radius", 0.5f)},
    {"ConeBottomRadius", GeometryAt(1), L"BottomRadius", L"2", L"2", Single(L"BottomRadius", 2.0f)},
    {"CylinderHeight", GeometryAt(2), L"Height", L"0.25", L"0.25", Single(L"Height", 0.25f)},
    {"CylinderTopOff", GeometryAt(2), L"Top", L"0", nullptr, Truth(L"Top", false)},
    {"ConeBottomOff", GeometryAt(1), L"Bottom", L"0", nullptr, Truth(L"Bottom", false)},
    {"LightPosition", light, L"LightSourcePosition", L"0, 10, 0", L"0, 10, 0",
     Triple(L"LightSourcePosition", 0.0f, 10.0f, 0.0f)},
    {"RenderOff", ShapeAt(3), L"Render", L"0", nullptr, Truth(L"Render", false)},
    {"SolidOff", GeometryAt(1), L"Solid", L"0", nullptr, Truth(L"Solid", false)},
    {"RepeatSOff", TextureAt(0), L"RepeatS", L"0", nullptr, Truth(L"RepeatS", false)},
    {"Url", TextureAt(0), L"Url", L"Resources/elsewhere.bmp", L"Resources/elsewhere.bmp",
     [](X3DNode& node) {
       const PropertyValue* value = node.FindProperty(L"Url");
       ASSERT_NE(value, nullptr);
       // The kind must be known before w1 is read as a text pointer, and the pointer must be
       // non-null before the string comparison.
       ASSERT_EQ(value->kind, PropertyKind::Text);
       ASSERT_NE(value->w1.text, nullptr);
       EXPECT_STREQ(value->w1.text, L"Resources/elsewhere.bmp");
       // The replaced text must be a block the tracker knows; the balance at the end of the
       // session then shows whether it was released.
       EXPECT_TRUE(CMemoryTracker_IsLive(value->w1.text)) << "the new text is not tracked";
     }},
};

// All edits in one session: each selects its node, edits one row through its
// editor, and reads node and row back.
TEST(PropertyEdit, EditorsWriteTheNodesValues) {
  const ViewerRun run = RunViewer({{300, [](VistrelMainFrame& frame) {
                                      const HWND grid = GridWindow(frame);
                                      for (const EditCase& c : kEditCases) {
                                        SCOPED_TRACE(c.label);
                                        // An ASSERT in this loop leaves the whole step, so a case
                                        // that cannot be selected or has no such row also keeps
                                        // the later cases from running. The EXPECTs let the loop
                                        // go on.
                                        ASSERT_TRUE(SelectItemAt(frame, c.path));
                                        const int row = GridRowNamed(grid, c.row);
                                        ASSERT_GE(row, 0);
                                        EXPECT_TRUE(EditGridRow(grid, row, c.text));
                                        ProcessPendingEvents();
                                        // The node is looked up through its tree item after the
                                        // edit, so the check reads the node the panels themselves
                                        // would find.
                                        X3DNode* node = NodeOfItem(frame, ItemAt(TreeWindow(frame), c.path));
                                        ASSERT_NE(node, nullptr);
                                        c.check(*node);
                                        if (c.shown != nullptr) {
                                          EXPECT_EQ(GetGridRow(grid, row).valueText, c.shown);
                                        }
                                      }
                                    }}});
  // Counted around the whole session, so a block leaked by a single edit in the table makes this
  // fail.
  EXPECT_EQ(run.trackedAfter, run.trackedBefore) << "tracked objects left alive";
}

// A truth value switched back on through its check box.
TEST(PropertyEdit, CheckBoxSwitchesBackOn) {
  RunViewer({{300, [](VistrelMainFrame& frame) {
                const HWND grid = GridWindow(frame);
                ASSERT_TRUE(SelectItemAt(frame, ShapeAt(0)));
                // The pointer is taken once and read after both edits, so the value has to change
                // in the same node and not in a replacement.
                X3DNode* shape = NodeOfItem(frame, ItemAt(TreeWindow(frame), ShapeAt(0)));
                const int row = GridRowNamed(grid, L"Render");
                // Switching off first makes the second edit a real change; the 0 in between proves
                // that the 1 below comes from the editor and is not the starting value.
                ASSERT_TRUE(EditGridRow(grid, row, L"0"));
                EXPECT_EQ(shape->FindProperty(L"Render")->w1.bits, 0);
                ASSERT_TRUE(EditGridRow(grid, row, L"1"));
                EXPECT_EQ(shape->FindProperty(L"Render")->w1.bits, 1);
              }}});
}

// The row's shown name is matched by prefix: every descriptor whose name begins
// it receives the value, as long as the row is of the descriptor's kind. A
// vector block goes to the first such descriptor only.
TEST(PropertyEdit, EveryDescriptorThatPrefixesTheRowNameOfItsKindReceivesTheValue) {
  const ViewerRun run =
      RunViewer({{300, [](VistrelMainFrame& frame) {
                    const HWND grid = GridWindow(frame);
                    X3DNode* box = NodeOfItem(frame, ItemAt(TreeWindow(frame), GeometryAt(0)));
                    ASSERT_NE(box, nullptr);
                    // "Si" begins "Size" and has the same kind, so only the first-descriptor rule
                    // for vectors can keep it at 7, 7, 7. It is added after the box's own Size.
                    box->AddDescriptor({L"Si", PropertyKind::Vector, BoundCode::Lowest, BoundCode::Highest, false});
                    box->SetVectorProperty(L"Si", 7.0f, 7.0f, 7.0f);
                    // "Sol" begins "Solid" but is a Float while the row is a truth value, so the
                    // kind test has to hold it back.
                    box->AddDescriptor({L"Sol", PropertyKind::Float, BoundCode::Zero, BoundCode::One, false});
                    box->SetFloatProperty(L"Sol", 0.5f);
                    // The box is selected only after both descriptors exist, so the grid is filled
                    // from the extended node.
                    ASSERT_TRUE(SelectItemAt(frame, GeometryAt(0)));

                    ASSERT_TRUE(EditGridRow(grid, GridRowNamed(grid, L"Size"), L"3, 4, 5"));
                    ExpectTriple(*box, L"Size", 3.0f, 4.0f, 5.0f);
                    ExpectTriple(*box, L"Si", 7.0f, 7.0f, 7.0f);

                    ASSERT_TRUE(EditGridRow(grid, GridRowNamed(grid, L"Solid"), L"0"));
                    EXPECT_EQ(box->FindProperty(L"Solid")->w1.bits, 0);
                    EXPECT_EQ(box->FindProperty(L"Sol")->w1.f, 0.5f) << "a truth row read as a float";

                    X3DNode* material = NodeOfItem(frame, ItemAt(TreeWindow(frame), MaterialAt(1)));
                    ASSERT_NE(material, nullptr);
                    // "Diffuse" begins "DiffuseColor" and is a colour too. Colours are not limited
                    // to the first match, so this one starts black and must end with the same
                    // value as DiffuseColor.
                    material->AddDescriptor({L"Diffuse", PropertyKind::Color, BoundCode::None, BoundCode::None, false});
                    material->SetColorProperty(L"Diffuse", 0.0f, 0.0f, 0.0f);
                    ASSERT_TRUE(SelectItemAt(frame, MaterialAt(1)));
                    ASSERT_TRUE(EditGridRow(grid, GridRowNamed(grid, L"DiffuseColor"), L"(255, 0, 255)"));
                    ExpectTriple(*material, L"DiffuseColor", 1.0f, 0.0f, 1.0f);
                    ExpectTriple(*material, L"Diffuse", 1.0f, 0.0f, 1.0f);
                  }}});
  EXPECT_EQ(run.trackedAfter, run.trackedBefore) << "tracked objects left alive";
}

// ---- what the next frame shows ----------------------------------------------------------------

bool NotBlack(const unsigned char* p) { return !IsBlack(p); }
bool NotRed(const unsigned char* p) { return !IsRedDominant(p); }

// Reads the canvas afresh and returns the share of pixels passing the test in a small area around
// a scene point. The half size is in the units of the view, where the picture spans -1 to 1, not
// in scene units.
double ShareAt(VistrelMainFrame& frame, double x, double y, double z, double half,
               const std::function<bool(const unsigned char*)>& test) {
  CanvasImage image;
  // EXPECT rather than ASSERT, because an ASSERT can only be used in a function that returns void.
  EXPECT_TRUE(image.Read(frame));
  double ndcX = 0;
  double ndcY = 0;
  SceneToNdc(x, y, z, ndcX, ndcY);
  // Adjusts both coordinates in place, so it has to come between the projection and the sampling.
  image.FromSquare(ndcX, ndcY);
  return image.ShareNear(ndcX, ndcY, half, test);
}

// Selects the node, checks the picture before, edits one row, then checks the next frame.
struct FrameEdit {
  std::vector<size_t> path;
  const wchar_t* row;
  const wchar_t* text;
  std::function<void(VistrelMainFrame&)> before;
  std::function<void(VistrelMainFrame&)> after;
};

// Editing and checking are two separate steps of the session, so that the viewer can draw between
// them. A failed ASSERT leaves only the first step; the second still runs and may report further
// failures.
void RunFrameEdit(const FrameEdit& edit) {
  // The steps hold the edit by reference. That works because the session is finished when
  // RunViewer returns its result, while the caller's temporary still exists.
  const ViewerRun run = RunViewer({{500,
                                    [&edit](VistrelMainFrame& frame) {
                                      edit.before(frame);
                                      ASSERT_TRUE(SelectItemAt(frame, edit.path));
                                      const HWND grid = GridWindow(frame);
                                      ASSERT_TRUE(EditGridRow(grid, GridRowNamed(grid, edit.row), edit.text));
                                    }},
                                   {300, [&edit](VistrelMainFrame& frame) { edit.after(frame); }}});
  EXPECT_EQ(run.trackedAfter, run.trackedBefore) << "tracked objects left alive";
}

// The front right sphere at (4, 0, 3) is red; the textured box at (-4, 0, -3).
TEST(PropertyEditFrames, DiffuseColourRecoloursTheSphere) {
  RunFrameEdit({MaterialAt(3), L"DiffuseColor", L"(0, 0, 255)",
                [](VistrelMainFrame& f) { EXPECT_GT(ShareAt(f, 4, 0, 3, 0.03, IsRedDominant), 0.6); },
                [](VistrelMainFrame& f) {
                  // Both bounds are needed: blue must have arrived and red must be nearly gone, so
                  // a half recoloured sphere fails.
                  EXPECT_GT(ShareAt(f, 4, 0, 3, 0.03, IsBlueDominant), 0.6);
                  EXPECT_LT(ShareAt(f, 4, 0, 3, 0.03, IsRedDominant), 0.05);
                }});
}

// The picture before must show red at the same spot, otherwise a sphere that was never drawn would
// pass as hidden.
TEST(PropertyEditFrames, RenderFalseHidesTheShape) {
  RunFrameEdit({ShapeAt(3), L"Render", L"0",
                [](VistrelMainFrame& f) { EXPECT_GT(ShareAt(f, 4, 0, 3, 0.03, IsRedDominant), 0.6); },
                [](VistrelMainFrame& f) { EXPECT_GT(ShareAt(f, 4, 0, 3, 0.03, IsBlack), 0.95); }});
}

// One solid made smaller, with the pixel tests for its own look and for what replaces it. The
// offset of 0.7 lies inside the solid before the edit (half size or radius 1) and outside it
// afterwards (0.1 or 0.3).
struct ShrinkCase {
  const char* name;
  std::vector<size_t> path;
  const wchar_t* row;
  const wchar_t* text;
  double x, y, z;  // the solid's centre; the ring lies 0.7 above it
  bool (*shown)(const unsigned char*);  // a pixel of the solid
  bool (*gone)(const unsigned char*);   // a pixel where it no longer is (what lies behind)
};

// Lets the test framework print a case by its name in failure messages.
std::ostream& operator<<(std::ostream& out, const ShrinkCase& c) { return out << c.name; }

class PropertyEditShrinks : public testing::TestWithParam<ShrinkCase> {};

// Shrunk to a tenth (the box) or to 0.3 (the sphere), the solid leaves the ring
// around its centre to what lies behind: the background, or for the red sphere
// the blue cone further back.
TEST_P(PropertyEditShrinks, LeaveTheRingAroundTheCentreToWhatLiesBehind) {
  // A copy, which both checks capture by value and so carry with them into the session.
  const ShrinkCase c = GetParam();
  RunFrameEdit({c.path, c.row, c.text,
                [c](VistrelMainFrame& f) { EXPECT_GT(ShareAt(f, c.x, c.y + 0.7, c.z, 0.01, c.shown), 0.95); },
                [c](VistrelMainFrame& f) {
                  EXPECT_GT(ShareAt(f, c.x, c.y + 0.7, c.z, 0.01, c.gone), 0.95);
                  // The centre must still show the solid, which tells shrinking from vanishing.
                  // The area of 0.004 fits inside the small box, whose half size of 0.1 is 0.01 in
                  // the view.
                  EXPECT_GT(ShareAt(f, c.x, c.y, c.z, 0.004, c.shown), 0.9);
                }});
}

INSTANTIATE_TEST_SUITE_P(Solids, PropertyEditShrinks,
                         testing::Values(ShrinkCase{"BoxSize", GeometryAt(0), L"Size", L"0.2, 0.2, 0.2", -4, 0, -3,
                                                    NotBlack, IsBlack},
                                         ShrinkCase{"SphereRadius", GeometryAt(3), L"Radius", L"0.3", 4, 0, 3,
                                                    IsRedDominant, NotRed}),
                         [](const testing::TestParamInfo<ShrinkCase>& info) { return info.param.name; });

// The same area must go from below 0.3 to above 0.6 blue, two bounds that an unchanged picture
// cannot both meet.
TEST(PropertyEditFrames, UrlSwitchesTheBoxToAnotherBitmap) {
  RunFrameEdit({TextureAt(0), L"Url", L"gui_panels/solid_blue_8.bmp",
                [](VistrelMainFrame& f) { EXPECT_LT(ShareAt(f, -4, 0, -3, 0.03, IsBlueDominant), 0.3); },
                [](VistrelMainFrame& f) { EXPECT_GT(ShareAt(f, -4, 0, -3, 0.03, IsBlueDominant), 0.6); }});
}

// The grid hands the new vector over in a tracked block; the panel takes it
// over and frees it, once, and the sphere is drawn at its new place.
TEST(PropertyEditFrames, TranslationMovesTheSphereAndFreesTheBlockOnce) {
  // One call of the tracker's observer. The address is only compared, never followed, since the
  // block may already be freed; the file name is copied so that it does not depend on the caller's
  // pointer.
  struct Event {
    const void* p;
    bool registered;
    std::string file;
  };
  auto events = std::make_shared<std::vector<Event>>();
  // The observer is a plain function pointer, so the lambda captures nothing and reaches the list
  // through the context argument. The list must therefore live until the observer is removed.
  CMemoryTracker_SetObserver(
      [](const void* p, BOOL registered, const char* file, int, void* context) {
        static_cast<std::vector<Event>*>(context)->push_back({p, registered != FALSE, file != nullptr ? file : ""});
      },
      events.get());
  RunFrameEdit({TransformAt(3), L"Translation", L"4, 6, 3",
                [events](VistrelMainFrame& f) {
                  EXPECT_GT(ShareAt(f, 4, 0, 3, 0.03, IsRedDominant), 0.6);
                  // Drops everything recorded during start-up. This check runs just before the
                  // edit, so the list then holds the edit and what follows it.
                  events->clear();
                },
                [](VistrelMainFrame& f) {
                  EXPECT_GT(ShareAt(f, 4, 0, 3, 0.03, NotRed), 0.95);
                  EXPECT_GT(ShareAt(f, 4, 6, 3, 0.03, IsRedDominant), 0.6);
                  X3DNode* transform = NodeOfItem(f, ItemAt(TreeWindow(f), TransformAt(3)));
                  ExpectTriple(*transform, L"Translation", 4.0f, 6.0f, 3.0f);
                }});
  // Removed before the list is examined, so that no later call can change it during the loops or
  // reach it after the test.
  CMemoryTracker_SetObserver(nullptr, nullptr);

  auto endsWith = [](const std::string& s, const char* tail) {
    // The length is tested first, because the subtraction would wrap around for a string shorter
    // than the tail.
    return s.size() >= std::strlen(tail) && s.compare(s.size() - std::strlen(tail), std::string::npos, tail) == 0;
  };
  // The block's own life: from its registration until its address is registered again.
  size_t registration = events->size();
  for (size_t i = 0; i < events->size(); ++i) {
    const Event& e = (*events)[i];
    if (!e.registered || !endsWith(e.file, "Grid.cpp")) continue;
    // The list's size stands for "none found yet", so a second registration from Grid.cpp fails
    // here.
    ASSERT_EQ(registration, events->size()) << "one block per accepted vector edit";
    registration = i;
  }
  ASSERT_LT(registration, events->size()) << "no vector block was handed over";
  const void* block = (*events)[registration].p;
  int freed = 0;
  for (size_t i = registration + 1; i < events->size(); ++i) {
    const Event& e = (*events)[i];
    if (e.p != block) continue;
    // The allocator may hand out the same address again. What happens to it from then on belongs
    // to another block and must not be counted.
    if (e.registered) break;
    ++freed;
    EXPECT_TRUE(endsWith(e.file, "PropertyGridPanel.cpp")) << "freed by " << e.file;
  }
  // Zero would mean a leaked block and two a double free.
  EXPECT_EQ(freed, 1);
}

}  // namespace
