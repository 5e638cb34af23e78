// The limits the panel hands the grid, probed through the real editors at both
// bounds: for every float row, and for each of the three components of every
// vector row, a value at and just inside a bound is accepted, one just outside
// is refused.
#include <gtest/gtest.h>

#include <cfloat>
#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "PanelTestSupport.h"

using namespace wexo::testing;

namespace {

using namespace StartPagePath;

struct LimitedRow {
  const char* label;
  std::vector<size_t> path;
  const wchar_t* row;
};

// One node of each class that lists the row.
const LimitedRow kFloatRows[] = {
    {"MaterialAmbientIntensity", MaterialAt(0), L"AmbientIntensity"},
    {"MaterialShininess", MaterialAt(0), L"Shininess"},
    {"MaterialTransparency", MaterialAt(0), L"Transparency"},
};

const LimitedRow kVectorRows[] = {
    {"LightSourcePosition", light, L"LightSourcePosition"},
    {"SceneBBoxCenter", scene, L"BBoxCenter"},
    {"SceneBBoxSize", scene, L"BBoxSize"},
    {"TransformBBoxCenter", TransformAt(0), L"BBoxCenter"},
    {"TransformBBoxSize", TransformAt(0), L"BBoxSize"},
    {"TransformScale", TransformAt(0), L"Scale"},
    {"TransformTranslation", TransformAt(0), L"Translation"},
    {"ShapeBBoxCenter", ShapeAt(0), L"BBoxCenter"},
    {"ShapeBBoxSize", ShapeAt(0), L"BBoxSize"},
    {"TransformCenter", TransformAt(0), L"Center"},
};

// Rows of a size, a radius or a height: greater than 0.
const LimitedRow kPositiveFloatRows[] = {
    {"ConeBottomRadius", GeometryAt(1), L"BottomRadius"}, {"ConeHeight", GeometryAt(1), L"Height"},
    {"CylinderRadius", GeometryAt(2), L"Radius"},         {"CylinderHeight", GeometryAt(2), L"Height"},
    {"SphereRadius", GeometryAt(3), L"Radius"},
};

struct Probe {
  const wchar_t* text;
  bool accepted;
  float stored;  // the value the node holds afterwards, when accepted
};

// Float rows: 0 … 1.
const Probe kFloatProbes[] = {
    {L"0", true, 0.0f},           {L"0.000001", true, 0.000001f}, {L"-0.000001", false, 0},
    {L"1", true, 1.0f},           {L"0.999999", true, 0.999999f}, {L"1.000001", false, 0},
    {L"1.0000001", false, 0},  // the float just above 1
};

// Vector components: every finite float, -3.4028235e38 … +3.4028235e38. Just
// beyond lies no float: the text is refused as out of range.
const Probe kComponentProbes[] = {
    {L"-3.4028235e38", true, -3.4028235e38f}, {L"-3.4e38", true, -3.4e38f}, {L"-3.4028236e38", false, 0},
    {L"3.4028235e38", true, 3.4028235e38f},   {L"3.4e38", true, 3.4e38f},   {L"3.4028236e38", false, 0},
};

// Sizes, radii and heights: every float above 0, the smallest normal one first.
const Probe kPositiveProbes[] = {
    {L"1.17549435e-38", true, FLT_MIN}, {L"0.000001", true, 0.000001f}, {L"0", false, 0},
    {L"-0.5", false, 0},                {L"3.4028235e38", true, 3.4028235e38f}, {L"3.4028236e38", false, 0},
};

const PropertyValue& StoredValue(VistrelMainFrame& frame, const LimitedRow& r) {
  X3DNode* node = NodeOfItem(frame, ItemAt(TreeWindow(frame), r.path));
  EXPECT_NE(node, nullptr);
  const PropertyValue* value = node != nullptr ? node->FindProperty(r.row) : nullptr;
  EXPECT_NE(value, nullptr);
  static const PropertyValue none{};
  return value != nullptr ? *value : none;
}

// The vector text with the probe in one component and filler in the others.
std::wstring VectorText(int component, const wchar_t* probe, const wchar_t* filler) {
  std::wstring text;
  for (int k = 0; k < 3; ++k) {
    if (k > 0) text += L", ";
    text += k == component ? probe : filler;
  }
  return text;
}

// Edits the row with text, starting from a value that no probe has (the grid
// reports no edit for a text equal to the row's value), so that every probe
// starts alike and no extreme value stays in the scene for the next. start is
// written as the row shows it.
template <typename Check>
void ProbeRow(VistrelMainFrame& frame, const LimitedRow& r, const wchar_t* start, const std::wstring& text,
              bool accepted, Check check) {
  SCOPED_TRACE(testing::PrintToString(text));
  const HWND grid = GridWindow(frame);
  const int row = GridRowNamed(grid, r.row);
  ASSERT_GE(row, 0);
  if (GetGridRow(grid, row).valueText != start) {
    ASSERT_TRUE(EditGridRow(grid, row, start));
    ProcessPendingEvents();
  }
  const std::wstring shown = GetGridRow(grid, row).valueText;
  const PropertyValue before = StoredValue(frame, r);
  EXPECT_EQ(EditGridRow(grid, row, text.c_str()), accepted);
  ProcessPendingEvents();
  const PropertyValue& after = StoredValue(frame, r);
  if (accepted) {
    check(after);
    return;
  }
  EXPECT_EQ(GetGridRow(grid, row).valueText, shown);
  EXPECT_EQ(after.w1.bits, before.w1.bits);
  EXPECT_EQ(after.w2.u, before.w2.u);
  EXPECT_EQ(after.w3.u, before.w3.u);
}

template <size_t N>
void ProbeFloatRow(VistrelMainFrame& frame, const LimitedRow& r, const Probe (&probes)[N]) {
  SCOPED_TRACE(r.label);
  for (const Probe& p : probes) {
    ProbeRow(frame, r, L"0.5", p.text, p.accepted, [&p](const PropertyValue& v) { EXPECT_EQ(v.w1.f, p.stored); });
  }
}

// Each probe in each component in turn, with 0 (or 1, for a row above 0) in the other two.
template <size_t N>
void ProbeVectorRow(VistrelMainFrame& frame, const LimitedRow& r, const wchar_t* start, const Probe (&probes)[N],
                    bool fillWithOne = false) {
  SCOPED_TRACE(r.label);
  const float filler = fillWithOne ? 1.0f : 0.0f;
  for (int component = 0; component < 3; ++component) {
    SCOPED_TRACE(testing::Message() << "component " << component);
    for (const Probe& p : probes) {
      ProbeRow(frame, r, start, VectorText(component, p.text, fillWithOne ? L"1" : L"0"), p.accepted,
               [&p, component, filler](const PropertyValue& v) {
                 const float xyz[3] = {v.w1.f, v.w2.f, v.w3.f};
                 for (int k = 0; k < 3; ++k) EXPECT_EQ(xyz[k], k == component ? p.stored : filler) << k;
               });
    }
  }
}

void PrintTo(const LimitedRow& r, std::ostream* os) { *os << r.label; }

std::string LabelOf(const testing::TestParamInfo<LimitedRow>& info) { return info.param.label; }

class FloatRowLimits : public testing::TestWithParam<LimitedRow> {};

TEST_P(FloatRowLimits, AcceptZeroToOneAndRefuseWhatLiesBeyond) {
  const LimitedRow& r = GetParam();
  RunViewer({{300, [&r](VistrelMainFrame& frame) {
                ASSERT_TRUE(SelectItemAt(frame, r.path));
                ProbeFloatRow(frame, r, kFloatProbes);
              }}});
}

INSTANTIATE_TEST_SUITE_P(StartPage, FloatRowLimits, testing::ValuesIn(kFloatRows), LabelOf);

class VectorRowLimits : public testing::TestWithParam<LimitedRow> {};

TEST_P(VectorRowLimits, EachComponentAcceptsEveryFiniteFloatAndRefusesBeyond) {
  const LimitedRow& r = GetParam();
  RunViewer({{300, [&r](VistrelMainFrame& frame) {
                ASSERT_TRUE(SelectItemAt(frame, r.path));
                ProbeVectorRow(frame, r, L"1, 2, 3", kComponentProbes);
              }}});
}

INSTANTIATE_TEST_SUITE_P(StartPage, VectorRowLimits, testing::ValuesIn(kVectorRows), LabelOf);

// Radii and heights, and each component of the box's size: every float above 0.
TEST(GridLimits, SizesRadiiAndHeightsAcceptEveryFloatAboveZeroAndRefuseZeroAndBelow) {
  RunViewer({{300, [](VistrelMainFrame& frame) {
                for (const LimitedRow& r : kPositiveFloatRows) {
                  ASSERT_TRUE(SelectItemAt(frame, r.path));
                  ProbeFloatRow(frame, r, kPositiveProbes);
                }
                ASSERT_TRUE(SelectItemAt(frame, GeometryAt(0)));
                ProbeVectorRow(frame, {"BoxSize", GeometryAt(0), L"Size"}, L"1, 2, 3", kPositiveProbes, true);
              }}});
}

// The start page's vector rows are open and its float rows all 0 … 1, so rows
// of the other bounds are added: a vector row limited to 0 … 1 in each
// component, and an open float row. Each is added after rows of the other
// bounds, which must keep their own limits: the panel hands every row of a
// kind the same limit block.
TEST(GridLimits, AddedRowsOfOtherBoundsAreLimitedPerComponentAndLeaveEarlierRowsTheirs) {
  const Probe openFloatProbes[] = {
      {L"-3.4028235e38", true, -3.4028235e38f}, {L"-1.5", true, -1.5f}, {L"1.5", true, 1.5f},
      {L"3.4028235e38", true, 3.4028235e38f},
  };
  RunViewer({{300, [&openFloatProbes](VistrelMainFrame& frame) {
                X3DNode* box = NodeOfItem(frame, ItemAt(TreeWindow(frame), GeometryAt(0)));
                ASSERT_NE(box, nullptr);
                box->AddDescriptor({L"Bounded", PropertyKind::Vector, BoundCode::Zero, BoundCode::One, false});
                box->SetVectorProperty(L"Bounded", 0.5f, 0.5f, 0.5f);
                ASSERT_TRUE(SelectItemAt(frame, GeometryAt(0)));
                ProbeVectorRow(frame, {"BoxBounded", GeometryAt(0), L"Bounded"}, L"0.5, 0.5, 0.5", kFloatProbes);
                ProbeVectorRow(frame, {"BoxSize", GeometryAt(0), L"Size"}, L"1, 2, 3", kPositiveProbes, true);

                X3DNode* material = NodeOfItem(frame, ItemAt(TreeWindow(frame), MaterialAt(0)));
                ASSERT_NE(material, nullptr);
                material->AddDescriptor({L"Open", PropertyKind::Float, BoundCode::Lowest, BoundCode::Highest, false});
                material->SetFloatProperty(L"Open", 0.5f);
                ASSERT_TRUE(SelectItemAt(frame, MaterialAt(0)));
                ProbeFloatRow(frame, {"MaterialOpen", MaterialAt(0), L"Open"}, openFloatProbes);
                for (const LimitedRow& r : kFloatRows) ProbeFloatRow(frame, r, kFloatProbes);
              }}});
}

}  // namespace
