// A page with navigation settings, a viewpoint, lights and a background, as
// the viewer opens it: the tree, each node's rows with their limits, the limits
// probed through the real editors, the first view and View › Reset view, and
// edits of the viewpoint and headlight reaching the view. This executable's
// start page is data/pages/environment.htm.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "PanelTestSupport.h"
#include "X3D/EnvironmentNodes.h"
#include "render/PageView.h"

using namespace wexo::testing;

namespace {

// Child indices from the top of the tree. The World is the first top-level item and everything
// else hangs under the second; the directional light sits one level deeper, inside that item's
// third child.
const std::vector<size_t> kWorld = {0};
const std::vector<size_t> kNavigationInfo = {1, 0};
const std::vector<size_t> kViewpoint = {1, 1};
const std::vector<size_t> kDirectionalLight = {1, 2, 0};
const std::vector<size_t> kPointLight = {1, 3};
const std::vector<size_t> kSpotLight = {1, 4};
const std::vector<size_t> kBackground = {1, 5};

// Limits come as a minimum and maximum for each component, so a vector has three pairs and a float
// one. Both ends are allowed values, as the probes of Radius 0 and AmbientIntensity 1 show.
const std::vector<float> kOpen = {-FLT_MAX, FLT_MAX, -FLT_MAX, FLT_MAX, -FLT_MAX, FLT_MAX};
const std::vector<float> kOpenFloat = {-FLT_MAX, FLT_MAX};
const std::vector<float> kUnit = {0.0f, 1.0f};
const std::vector<float> kNonNegative = {0.0f, FLT_MAX};
const std::vector<float> kNonNegativeVector = {0.0f, FLT_MAX, 0.0f, FLT_MAX, 0.0f, FLT_MAX};
// Because the ends are included, an open range needs the nearest float inside it. FLT_MIN shuts
// out 0, and the upper end is the float just below the one nearest to pi, about 3.1415925.
const std::vector<float> kFieldOfView = {FLT_MIN, std::nextafter(3.14159265f, 0.0f)};
// The upper end is the float nearest to pi/2, which is itself allowed.
const std::vector<float> kSpotAngle = {FLT_MIN, 1.57079637f};

// What one grid row must show. Unlike value, limits are compared even when empty: the row must
// then have none.
struct Row {
  std::wstring name;
  int kind;
  std::wstring value;  // empty: not compared
  std::vector<float> limits;
};

struct RowsCase {
  const char* label;
  std::vector<size_t> path;
  std::vector<Row> rows;
};

// The six rows that open each light's list, in grid order. Intensity is a parameter because the
// page's spot light has 0.5 and the other two have 1.
std::vector<Row> LightRows(const wchar_t* type, const wchar_t* intensity) {
  return {{L"Name", PGIK_NAME, type, {}},
          {L"On", PGIK_BOOL, L"", {}},
          {L"Global", PGIK_BOOL, L"", {}},
          {L"Color", PGIK_COLOR, L"(255, 255, 255)", {}},
          {L"Intensity", PGIK_FLOAT, intensity, kUnit},
          {L"AmbientIntensity", PGIK_FLOAT, L"0", kUnit}};
}

// Takes the first list by value and returns the extended copy, so shared lists stay unchanged.
// Order matters, since rows are compared by index.
std::vector<Row> Join(std::vector<Row> first, const std::vector<Row>& more) {
  first.insert(first.end(), more.begin(), more.end());
  return first;
}

// This and the limit lists above must stay ahead of kRowsCases: objects in one file are
// initialised in the order of their definitions, and the table copies them.
const std::vector<Row> kPointRows = {{L"Location", PGIK_VECTOR, L"", kOpen},
                                     {L"Attenuation", PGIK_VECTOR, L"1, 0, 0", kNonNegativeVector}};

// The complete row list of each node, so a row added to a node must be added here too. The point
// light, for example, has six common rows, two from kPointRows and its Radius, nine in all.
const RowsCase kRowsCases[] = {
    {"World", kWorld, {{L"Name", PGIK_NAME, L"World", {}}, {L"AmbientModel", PGIK_COLOR, L"", {}},
                       {L"Headlight", PGIK_BOOL, L"", {}}}},
    {"NavigationInfo", kNavigationInfo, {{L"Name", PGIK_NAME, L"NavigationInfo", {}},
                                         {L"Headlight", PGIK_BOOL, L"", {}},
                                         {L"Speed", PGIK_FLOAT, L"1", kNonNegative},
                                         {L"Type", PGIK_TEXT, L"\"EXAMINE\" \"ANY\"", {}}}},
    {"Viewpoint", kViewpoint, {{L"Name", PGIK_NAME, L"Viewpoint", {}},
                               {L"Position", PGIK_VECTOR, L"10, 0, 0", kOpen},
                               {L"Orientation", PGIK_ROTATION, L"0, 1, 0, 1.5708", {}},
                               {L"FieldOfView", PGIK_FLOAT, L"", kFieldOfView},
                               {L"Description", PGIK_TEXT, L"From the side", {}}}},
    {"DirectionalLight", kDirectionalLight,
     Join(LightRows(L"DirectionalLight", L"1"), {{L"Direction", PGIK_VECTOR, L"0, 0, -1", kOpen}})},
    {"PointLight", kPointLight,
     Join(Join(LightRows(L"PointLight", L"1"), kPointRows), {{L"Radius", PGIK_FLOAT, L"20", kNonNegative}})},
    {"SpotLight", kSpotLight,
     Join(Join(LightRows(L"SpotLight", L"0.5"), kPointRows),
          {{L"Radius", PGIK_FLOAT, L"100", kNonNegative},
           {L"Direction", PGIK_VECTOR, L"0, 0, -1", kOpen},
           {L"BeamWidth", PGIK_FLOAT, L"", kSpotAngle},
           {L"CutOffAngle", PGIK_FLOAT, L"", kSpotAngle}})},
    {"Background", kBackground,
     {{L"Name", PGIK_NAME, L"Background", {}}, {L"SkyColor", PGIK_COLOR, L"(51, 102, 153)", {}}}},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as the
// type. Without it a failure would print the struct's raw bytes.
void PrintTo(const RowsCase& c, std::ostream* os) { *os << c.label; }

class EnvironmentRows : public testing::TestWithParam<RowsCase> {};

TEST_P(EnvironmentRows, NamesKindsValuesLimitsAndDescriptions) {
  const RowsCase& c = GetParam();
  RunViewer({{300, [&c](VistrelMainFrame& frame) {
                ASSERT_TRUE(SelectItemAt(frame, c.path));
                const std::vector<GridRowInfo> rows = GridRows(GridWindow(frame));
                // Must stop the step on a mismatch, because the loop indexes both lists with the
                // same i.
                ASSERT_EQ(rows.size(), c.rows.size());
                for (size_t i = 0; i < rows.size(); ++i) {
                  SCOPED_TRACE(testing::Message() << "row " << i);
                  EXPECT_EQ(rows[i].name, c.rows[i].name);
                  EXPECT_EQ(rows[i].kind, c.rows[i].kind);
                  if (!c.rows[i].value.empty()) {
                    EXPECT_EQ(rows[i].valueText, c.rows[i].value);
                  }
                  // Compared exactly, with no tolerance: a limit that is off by one float step
                  // fails.
                  EXPECT_EQ(rows[i].limits, c.rows[i].limits);
                  // The first row is Name, and no description is asked of it.
                  if (i > 0) {
                    EXPECT_FALSE(rows[i].description.empty());
                  }
                }
              }}});
}

// The label becomes part of the test's name, so labels must be unique within a table and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(EnvironmentPage, EnvironmentRows, testing::ValuesIn(kRowsCases),
                         [](const testing::TestParamInfo<RowsCase>& info) { return info.param.label; });

// A text typed into one row, and whether the editor should take it.
struct Probe {
  const char* label;
  std::vector<size_t> path;
  const wchar_t* row;
  const wchar_t* text;
  bool accepted;
};

// Texts just inside or outside a limit, judged after rounding to float. "3.1415925" rounds to the
// highest allowed field of view and passes, while "3.1415927" rounds to the next float up and
// fails. "1.5707964" is slightly above the half-pi limit as written but rounds to exactly that
// limit, so it passes.
const Probe kProbes[] = {
    {"FieldOfViewZero", kViewpoint, L"FieldOfView", L"0", false},
    {"FieldOfViewTiny", kViewpoint, L"FieldOfView", L"0.000001", true},
    {"FieldOfViewJustBelowPi", kViewpoint, L"FieldOfView", L"3.1415925", true},
    {"FieldOfViewPi", kViewpoint, L"FieldOfView", L"3.1415927", false},
    {"SpeedNegative", kNavigationInfo, L"Speed", L"-0.000001", false},
    {"IntensityAboveOne", kSpotLight, L"Intensity", L"1.000001", false},
    {"AmbientIntensityOne", kSpotLight, L"AmbientIntensity", L"1", true},
    {"RadiusZero", kPointLight, L"Radius", L"0", true},
    {"RadiusNegative", kPointLight, L"Radius", L"-0.000001", false},
    {"CutOffAngleHalfPi", kSpotLight, L"CutOffAngle", L"1.5707964", true},
    {"BeamWidthAboveHalfPi", kSpotLight, L"BeamWidth", L"1.5708", false},
    {"CutOffAngleZero", kSpotLight, L"CutOffAngle", L"0", false},
    {"AttenuationNegative", kPointLight, L"Attenuation", L"1, -1, 0", false},
    {"AttenuationZero", kPointLight, L"Attenuation", L"0, 0, 0", true},
};

void PrintTo(const Probe& p, std::ostream* os) { *os << p.label; }

class EnvironmentLimits : public testing::TestWithParam<Probe> {};

// Checks the editor's answer and the node's value together. An accepted text must differ from what
// the page already holds, or the value would not change and the last check would fail; Radius goes
// from 20 to 0, for example.
TEST_P(EnvironmentLimits, TheEditorsKeepToTheFieldsRanges) {
  const Probe& p = GetParam();
  RunViewer({{300, [&p](VistrelMainFrame& frame) {
                ASSERT_TRUE(SelectItemAt(frame, p.path));
                const int row = GridRowNamed(GridWindow(frame), p.row);
                ASSERT_GE(row, 0);
                X3DNode* node = NodeOfItem(frame, ItemAt(TreeWindow(frame), p.path));
                ASSERT_NE(node, nullptr);
                // A copy, not a reference, so that the edit can't alter it. The row must name a
                // property the node has, because the result is dereferenced at once.
                const PropertyValue before = *node->FindProperty(p.row);
                EXPECT_EQ(EditGridRow(GridWindow(frame), row, p.text), p.accepted);
                ProcessPendingEvents();
                const PropertyValue after = *node->FindProperty(p.row);
                const bool changed = after.w1.bits != before.w1.bits || after.w2.u != before.w2.u ||
                                     after.w3.u != before.w3.u;
                EXPECT_EQ(changed, p.accepted);
              }}});
}

INSTANTIATE_TEST_SUITE_P(EnvironmentPage, EnvironmentLimits, testing::ValuesIn(kProbes),
                         [](const testing::TestParamInfo<Probe>& info) { return info.param.label; });

// The camera the page's viewpoint gives, worked out by the renderer.
OpenGL::PageView ViewpointView(VistrelMainFrame& frame) { return OpenGL::FirstPageView(frame.GetScene()); }

// The expected view is computed afresh from the scene as it stands, so this also holds after the
// viewpoint has been edited. The fromViewpoint check makes sure the comparison isn't with a view
// that came from somewhere else.
void ExpectAtViewpoint(VistrelMainFrame& frame) {
  const OpenGL::PageView view = ViewpointView(frame);
  ASSERT_TRUE(view.fromViewpoint);
  EXPECT_TRUE(frame.GetCamera() == view.camera);
  EXPECT_FLOAT_EQ(frame.GetWorld().GetZoom(), view.zoom);
  EXPECT_FALSE(frame.GetWorld().IsOrthographic());
}

// The red box at (0, 2, -3) seen from (10, 0, 0) looking down -x: 3 right and 2
// up at depth 10, over tan(pi/8).
void ExpectRedBoxWhereTheViewpointSeesIt(VistrelMainFrame& frame) {
  CanvasImage image;
  ASSERT_TRUE(image.Read(frame));
  // Half the visible height at depth 10 is 10 * tan(pi/8), about 4.142. The box therefore lies
  // near x = 3 / 4.142 = 0.724 and y = 2 / 4.142 = 0.483 on a square canvas.
  const double t = std::tan(3.14159265 / 8) * 10;
  double x = 3 / t, y = 2 / t;
  image.FromSquare(x, y);
  EXPECT_GT(image.ShareNear(x, y, 0.02, IsRedDominant), 0.9);
  // The same spot with x negated must hold no red at all, which catches a view flipped left to
  // right.
  double mirroredX = -3 / t, mirroredY = 2 / t;
  image.FromSquare(mirroredX, mirroredY);
  EXPECT_EQ(image.ShareNear(mirroredX, mirroredY, 0.02, IsRedDominant), 0.0);
  // The sky's colour fills the rest.
  const unsigned char* corner = image.AtNdc(-0.95, -0.95);
  // The same 51, 102, 153 as the Background's SkyColor row, with a tolerance of 2 for each
  // channel.
  EXPECT_NEAR(corner[0], 51, 2);
  EXPECT_NEAR(corner[1], 102, 2);
  EXPECT_NEAR(corner[2], 153, 2);
}

TEST(EnvironmentView, ThePageOpensAtItsViewpointAndResetViewReturnsThere) {
  RunViewer({{300,
              [](VistrelMainFrame& frame) {
                ExpectAtViewpoint(frame);
                EXPECT_FALSE(frame.GetWorld().GetHeadlight());
                ExpectRedBoxWhereTheViewpointSeesIt(frame);
                // Move away: orbit, zoom, orthographic.
                ASSERT_TRUE(SendCanvasKey(CanvasWindow(frame), CanvasKey::Left));
                ASSERT_TRUE(SendCanvasKey(CanvasWindow(frame), CanvasKey::Plus));
                ASSERT_TRUE(ActivateMenuCommand(FrameWindow(frame), IDM_VIEW_ORTHOGRAPHIC));
                // Proves that the keys and the menu command took effect; otherwise a reset that
                // did nothing would pass as well.
                EXPECT_FALSE(frame.GetCamera() == ViewpointView(frame).camera);
                EXPECT_TRUE(frame.GetWorld().IsOrthographic());
                ASSERT_TRUE(ActivateMenuCommand(FrameWindow(frame), IDM_VIEW_RESET));
              }},
             {300, [](VistrelMainFrame& frame) {
                ExpectAtViewpoint(frame);
                // The reset must bring back perspective too, and the toolbar must show it.
                EXPECT_TRUE(GetToolButton(FrameWindow(frame), IDM_VIEW_PERSPECTIVE).checked);
                ExpectRedBoxWhereTheViewpointSeesIt(frame);
              }}});
}

TEST(EnvironmentView, EditsOfTheViewpointAndTheHeadlightShowInTheNextFrame) {
  RunViewer({{300, [](VistrelMainFrame& frame) {
                ASSERT_TRUE(SelectItemAt(frame, kViewpoint));
                const int fieldOfView = GridRowNamed(GridWindow(frame), L"FieldOfView");
                ASSERT_TRUE(EditGridRow(GridWindow(frame), fieldOfView, L"1.5"));
                ProcessPendingEvents();
                // The zoom follows from half the angle: 0.1 / tan(1.5 / 2) is about 0.1073.
                EXPECT_NEAR(frame.GetWorld().GetZoom(), 0.1 / std::tan(0.75), 1e-5);
                // Only the field of view was edited, so the camera must still match the one worked
                // out from the viewpoint.
                ExpectAtViewpoint(frame);

                ASSERT_TRUE(SelectItemAt(frame, kNavigationInfo));
                const int headlight = GridRowNamed(GridWindow(frame), L"Headlight");
                ASSERT_TRUE(EditGridRow(GridWindow(frame), headlight, L"1"));
                ProcessPendingEvents();
                // The page opens with the headlight off, as the test above checks, so a true value
                // here comes from the edit.
                EXPECT_TRUE(frame.GetWorld().GetHeadlight());
              }}});
}

}  // namespace
