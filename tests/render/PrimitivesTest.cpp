// The solids as GL receives them, read back through feedback mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include "Feedback.h"
#include "GlTestSupport.h"
#include "render/AngleTable.h"
#include "render/Primitives.h"

namespace {

using OpenGL::kPi;

// Draws the solids by calling the OpenGL functions directly, without scene nodes, and checks the
// triangles GL hands back: their number, winding, texture coordinates and colours. Record brackets
// a draw call with a feedback scope and known current values, so what a solid leaves unset can be
// told from what it emits. Sides and caps are told apart by the height of their vertices.
// Parameterised suites repeat the checks over several angle steps and over a table of solids.
// Feedback carries no normals, so those are recovered from the colours of a lit draw.
constexpr float kSentinel = 7.0f;  // a texture coordinate / colour no solid emits

std::vector<FeedbackPolygon> Record(const std::function<void()>& draw) {
  FeedbackScope scope;
  // Set before the draw call, these are the values GL reports for a vertex whose solid passes no
  // coordinate or colour.
  glTexCoord4f(kSentinel, kSentinel, kSentinel, kSentinel);
  glColor4f(0.25f, 0.25f, 0.25f, 1.0f);
  draw();
  std::vector<FeedbackPolygon> polygons = scope.Finish();
  EXPECT_TRUE(NoGlError());
  return polygons;
}

bool HasVertexAtY(const FeedbackPolygon& p, float y) {
  return std::any_of(p.begin(), p.end(), [&](const FeedbackVertex& v) { return std::fabs(v.position[1] - y) < 1e-3f; });
}

// Also true for a polygon without vertices, where HasVertexAtY is false.
bool AllAtY(const FeedbackPolygon& p, float y) {
  return std::all_of(p.begin(), p.end(), [&](const FeedbackVertex& v) { return std::fabs(v.position[1] - y) < 1e-3f; });
}

size_t CountIf(const std::vector<FeedbackPolygon>& polygons, const std::function<bool(const FeedbackPolygon&)>& f) {
  return static_cast<size_t>(std::count_if(polygons.begin(), polygons.end(), f));
}

class Primitives : public GlTest {};

// GL hands a polygon of n vertices on as n - 2 triangles.
struct SegmentCase {
  const char* name;
  double step;
  // Segments in one full turn at that step, counting an overlapping last one where there is one:
  // 2π / (π / 30) is 60 but 61 are drawn, while π / 10 gives exactly 20.
  size_t segments;
};

class PrimitiveSegments : public GlTest, public testing::WithParamInterface<SegmentCase> {};

TEST_P(PrimitiveSegments, ConeHasOneSideTriangleAndOneBaseVertexPerSegment) {
  const size_t n = GetParam().segments;
  const auto polygons = Record([&] { OpenGL::DrawCone(2.0f, 1.0f, 2.0f, GetParam().step, nullptr, false); });
  // The half height is 1, so the apex lies at y = 1 and the base at y = -1. A base triangle never
  // touches the apex, which keeps the two predicates apart.
  const auto isSide = [](const FeedbackPolygon& p) { return HasVertexAtY(p, 1.0f); };
  const auto isBase = [](const FeedbackPolygon& p) { return AllAtY(p, -1.0f); };
  EXPECT_EQ(n, CountIf(polygons, isSide));
  // The base is a single polygon with one vertex per segment, so 61 segments give 59 triangles.
  EXPECT_EQ(n - 2, CountIf(polygons, isBase));
  // The sum must account for the whole list; a stray triangle that is neither side nor base fails
  // here.
  EXPECT_EQ(polygons.size(), CountIf(polygons, isSide) + CountIf(polygons, isBase));
}

TEST_P(PrimitiveSegments, CylinderHasTwoSideTrianglesAndOneVertexPerCapSegment) {
  const size_t n = GetParam().segments;
  const auto polygons = Record([&] { OpenGL::DrawCylinder(2.0f, 1.0f, 2.0f, GetParam().step, nullptr, false); });
  const auto isTop = [](const FeedbackPolygon& p) { return AllAtY(p, 1.0f); };
  const auto isBottom = [](const FeedbackPolygon& p) { return AllAtY(p, -1.0f); };
  const auto isSide = [](const FeedbackPolygon& p) { return HasVertexAtY(p, 1.0f) && HasVertexAtY(p, -1.0f); };
  // Each segment is a quad from top to bottom, and GL splits it in two: 20 segments give 40
  // triangles.
  EXPECT_EQ(2 * n, CountIf(polygons, isSide));
  EXPECT_EQ(n - 2, CountIf(polygons, isBottom));
  // The top cap takes its vertex count from the angle table's fallCos, which need not be as long
  // as the number of segments, so the expected number is read from the same table.
  EXPECT_EQ(OpenGL::GetAngleTable(GetParam().step).fallCos.size() - 2, CountIf(polygons, isTop));
  EXPECT_EQ(polygons.size(), CountIf(polygons, isSide) + CountIf(polygons, isTop) + CountIf(polygons, isBottom));
}

INSTANTIATE_TEST_SUITE_P(Steps, PrimitiveSegments,
                         testing::Values(SegmentCase{"SceneSolids", kPi / 30, 61}, SegmentCase{"MarkerBody", kPi / 10, 20},
                                         SegmentCase{"MarkerShade", kPi / 20, 40},
                                         SegmentCase{"AxisArrows", 2 * kPi / 180, 181}),
                         [](const testing::TestParamInfo<SegmentCase>& info) { return info.param.name; });

TEST_F(Primitives, SphereHasThirtyBandsAndDropsOnlyTheBottomPoleTriangles) {
  const auto polygons = Record([] { OpenGL::DrawSphere(2.0f, 3.0f, 1.0f, kPi / 30, false); });
  // 30 bands of 61 quads; at the bottom pole the lower ring is a point, so the
  // triangle along it is dropped; the top ring keeps a tiny radius.
  EXPECT_EQ(30u * 61u * 2u - 61u, polygons.size());
  // Heights are rounded to a thousandth so that rounding noise does not split one ring into
  // several.
  std::set<float> rings;
  for (const auto& p : polygons)
    for (const auto& v : p) rings.insert(std::round(v.position[1] * 1000.0f) / 1000.0f);
  // Thirty bands have 31 edges, counting the one at each pole.
  EXPECT_EQ(31u, rings.size());
  EXPECT_FLOAT_EQ(-3.0f, *rings.begin());
  EXPECT_FLOAT_EQ(3.0f, *rings.rbegin());
}

TEST_F(Primitives, BoxHasTwelveTrianglesWithTheFaceTextureAxes) {
  // Three different half extents, so a swapped axis changes a position or a coordinate and cannot
  // go unnoticed.
  const float a = 1.0f, b = 2.0f, c = 3.0f;
  const auto polygons = Record([&] { OpenGL::DrawBox(a, b, c, true); });
  ASSERT_EQ(12u, polygons.size());
  for (const auto& p : polygons) {
    ASSERT_EQ(3u, p.size());
    for (const auto& v : p) {
      const float x = v.position[0], y = v.position[1], z = v.position[2];
      const float s = v.texture[0], t = v.texture[1];
      // Which face: the coordinate that sits on its extent for the whole triangle.
      const bool zFace = AllAtY(p, y) ? false : std::all_of(p.begin(), p.end(), [&](const FeedbackVertex& w) {
        return std::fabs(std::fabs(w.position[2]) - c) < 1e-3f && std::fabs(w.position[2] - p[0].position[2]) < 1e-3f;
      });
      const bool yFace = AllAtY(p, p[0].position[1]) && std::fabs(std::fabs(p[0].position[1]) - b) < 1e-3f;
      if (zFace) {
        // Maps a position from -a..a to 0..1: x = -1 gives 0 and x = 1 gives 1.
        EXPECT_NEAR((x / a + 1) / 2, s, 1e-3);
        EXPECT_NEAR((y / b + 1) / 2, t, 1e-3);
      } else if (yFace) {
        EXPECT_NEAR((x / a + 1) / 2, s, 1e-3);
        EXPECT_NEAR((z / c + 1) / 2, t, 1e-3);
      } else {
        // What is neither a z nor a y face must lie at x = ±a, which is checked here. On these
        // faces s follows y and t follows z: y = 2, z = -3 gives s = 1, t = 0.
        EXPECT_NEAR(a, std::fabs(x), 1e-3);
        EXPECT_NEAR((y / b + 1) / 2, s, 1e-3);
        EXPECT_NEAR((z / c + 1) / 2, t, 1e-3);
      }
    }
  }
}

// Every solid in one table, drawn textured or not.
struct SolidCase {
  // Becomes part of the test's name, so it has to be unique and made of letters and digits.
  const char* name;
  std::function<void(bool textured)> draw;
};

const SolidCase kSolids[] = {
    {"Box", [](bool t) { OpenGL::DrawBox(1.0f, 2.0f, 3.0f, t); }},
    {"Cone", [](bool t) { OpenGL::DrawCone(1.5f, 2.0f, 2.5f, kPi / 30, nullptr, t); }},
    {"Cylinder", [](bool t) { OpenGL::DrawCylinder(1.5f, 2.0f, 2.5f, kPi / 30, nullptr, t); }},
    {"Sphere", [](bool t) { OpenGL::DrawSphere(1.5f, 2.0f, 2.5f, kPi / 30, t); }},
    {"ArrowShaft", [](bool t) { OpenGL::DrawCylinder(0.1f, 6.0f, 0.1f, 2 * kPi / 180, nullptr, t); }},
};

class EverySolid : public GlTest, public testing::WithParamInterface<SolidCase> {};

TEST_P(EverySolid, FacesTurnCounterClockwiseSeenFromOutside) {
  const auto polygons = Record([] { GetParam().draw(false); });
  ASSERT_FALSE(polygons.empty());
  size_t checked = 0;
  for (const auto& p : polygons) {
    const double winding = OutwardWinding(p);
    // The sign of such a small value is rounding noise and says nothing about the direction.
    if (std::fabs(winding) < 1e-4) continue;  // a sliver (the overlapping last segment)
    EXPECT_GT(winding, 0.0);
    ++checked;
  }
  // Keeps the skipping above honest: more than nine tenths of the triangles must really have been
  // judged.
  EXPECT_GT(checked, polygons.size() * 9 / 10);
}

TEST_P(EverySolid, CullingBackFacesKeepsEveryFaceThatLooksAtTheViewer) {
  // Seen along -z: culling must keep exactly the faces whose outward side faces +z.
  const auto all = Record([] { GetParam().draw(false); });
  size_t facing = 0;
  for (const auto& p : all) {
    const auto& a = p[0].position;
    const auto& b = p[1].position;
    const auto& c = p[2].position;
    // The z component of (b - a) × (c - a), positive when the corners run counter-clockwise seen
    // from +z. For a = (0, 0), b = (1, 0), c = (0, 1) it is 1.
    const double nz = (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]);
    if (nz > 1e-6) ++facing;
  }
  const auto culled = Record([] {
    glEnable(GL_CULL_FACE);
    GetParam().draw(false);
    glDisable(GL_CULL_FACE);
  });
  // A lower bound, because triangles seen almost edge-on fall under the 1e-6 limit and are not
  // counted, yet may survive culling. The second check shows that culling removed something at
  // all.
  EXPECT_GE(culled.size(), facing);
  EXPECT_LT(culled.size(), all.size());
}

TEST_P(EverySolid, EmitsTextureCoordinatesOnlyWhenTextured) {
  for (const auto& p : Record([] { GetParam().draw(false); }))
    for (const auto& v : p) {
      ASSERT_EQ(kSentinel, v.texture[0]);
      ASSERT_EQ(kSentinel, v.texture[1]);
    }
  for (const auto& p : Record([] { GetParam().draw(true); }))
    for (const auto& v : p) {
      // The bounds also prove that the solid passed a coordinate for each vertex, as the value of
      // 7 set by Record would break the upper one.
      ASSERT_GE(v.texture[0], 0.0f);
      ASSERT_LE(v.texture[0], 61.0f / 60.0f + 1e-5f);  // the overlapping last segment ends at 61 · ts
      ASSERT_GE(v.texture[1], 0.0f);
      ASSERT_LE(v.texture[1], 1.0f + 1e-5f);
    }
}

TEST_P(EverySolid, SetsNoColourOfItsOwnWithoutColourWords) {
  for (const auto& p : Record([] { GetParam().draw(false); }))
    for (const auto& v : p) ASSERT_FLOAT_EQ(0.25f, v.color[0]);
}

INSTANTIATE_TEST_SUITE_P(Solids, EverySolid, testing::ValuesIn(kSolids),
                         [](const testing::TestParamInfo<SolidCase>& info) { return info.param.name; });

TEST_F(Primitives, ColourWordsColourTheirParts) {
  // The low byte is red, then green, then blue: 0xFF668888 gives red 0x88, green 0x88, blue 0x66.
  // A cone takes the side's word first and the base's second.
  const uint32_t shade[2] = {0xFF668888u, 0xFFEEFFFFu};
  for (const auto& p : Record([&] { OpenGL::DrawCone(0.4f, 0.4f, 0.4f, kPi / 20, shade, false); })) {
    const bool base = AllAtY(p, -0.4f);
    EXPECT_NEAR(base ? 1.0f : 0x88 / 255.0f, p[0].color[0], 1e-3);
    EXPECT_NEAR(base ? 1.0f : 0x88 / 255.0f, p[0].color[1], 1e-3);
    EXPECT_NEAR(base ? 0xEE / 255.0f : 0x66 / 255.0f, p[0].color[2], 1e-3);
  }
  // The order for a cylinder is top, side, bottom. Each word fills a different channel, so two
  // swapped parts would show at once.
  const uint32_t body[3] = {0x00000011u, 0x00002200u, 0xFF330000u};  // top byte ignored
  for (const auto& p : Record([&] { OpenGL::DrawCylinder(0.2f, 0.3f, 0.2f, kPi / 10, body, false); })) {
    const bool top = AllAtY(p, 0.3f), bottom = AllAtY(p, -0.3f);
    const float expected[3] = {top ? 0x11 / 255.0f : 0.0f, (!top && !bottom) ? 0x22 / 255.0f : 0.0f,
                               bottom ? 0x33 / 255.0f : 0.0f};
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(expected[i], p[0].color[i], 1e-3);
  }
}

// The largest x component of the normals GL received, read through lighting:
// one directional light along +x with diffuse 0.1 and nothing else lit, so
// each vertex's red is 0.1 · (N · x) with N exactly as passed (GL_NORMALIZE off).
double LargestNormalX(const std::function<void()>& draw) {
  // The light, the material and the lighting switch are set inside the recorded call, so they are
  // in force when the solid's vertices arrive.
  const auto polygons = Record([&] {
    // The light is dim because GL clamps colours to 1: a normal of length 2 gives 0.2, whereas a
    // full white light would turn every length from 1 up into the same red.
    const GLfloat none[4] = {0, 0, 0, 1}, dim[4] = {0.1f, 0.1f, 0.1f, 1}, white[4] = {1, 1, 1, 1};
    // The fourth component 0 makes this a direction and not a point, so the result does not depend
    // on where a vertex lies.
    const GLfloat alongX[4] = {1, 0, 0, 0};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, none);
    glLightfv(GL_LIGHT0, GL_POSITION, alongX);
    glLightfv(GL_LIGHT0, GL_AMBIENT, none);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, dim);
    glLightfv(GL_LIGHT0, GL_SPECULAR, none);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, none);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, white);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, none);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, none);
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHTING);
    draw();
    glDisable(GL_LIGHTING);
    glDisable(GL_LIGHT0);
  });
  double largest = 0;
  // Dividing by the light's 0.1 gives the normal's x back, 0.2 / 0.1 = 2. Normals that point away
  // from the light give 0 and cannot become the largest.
  for (const auto& p : polygons)
    for (const auto& v : p) largest = std::max(largest, v.color[0] / 0.1);
  return largest;
}

TEST_F(Primitives, NormalsArePassedAsComputedNotNormalised) {
  // A cone's side normal is the mean of two rim points: about the radius long,
  // so a wider cone is lit more strongly.
  EXPECT_NEAR(2.0, LargestNormalX([] { OpenGL::DrawCone(2.0f, 1.0f, 2.0f, kPi / 30, nullptr, false); }), 0.02);
  // The step is 6 degrees, so the mean of two neighbouring rim points has length r · cos 3°, about
  // 0.9986 r, well within the tolerance.
  EXPECT_NEAR(1.0, LargestNormalX([] { OpenGL::DrawCone(1.0f, 1.0f, 1.0f, kPi / 30, nullptr, false); }), 0.01);
  // A cylinder's side normal is a unit vector whatever the radius.
  EXPECT_NEAR(1.0, LargestNormalX([] { OpenGL::DrawCylinder(3.0f, 1.0f, 3.0f, kPi / 30, nullptr, false); }), 0.01);
  // A sphere's normal is the middle of its quad's diagonal: just inside the radius.
  const double sphere = LargestNormalX([] { OpenGL::DrawSphere(2.0f, 2.0f, 2.0f, kPi / 30, false); });
  // Strictly less than 2 rules out a normal taken from a point on the surface; the lower limit
  // rules out one scaled to unit length.
  EXPECT_LT(sphere, 2.0);
  EXPECT_GT(sphere, 1.95);
}

}  // namespace
