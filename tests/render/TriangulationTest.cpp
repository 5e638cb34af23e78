// Splitting faces: the triangles cover the face exactly (their area is the
// face's), turn the face's way, and leave notches empty.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "render/Triangulation.h"

namespace {

using Point = std::array<float, 3>;

// One face and what splitting it must give. A face of n distinct corners gives n - 2 triangles, so
// the L of 6 corners gives 4; repeats don't count, so RepeatedCorner lists 6 corners, has 4
// distinct ones and gives 2.
struct FaceCase {
  const char* name;
  std::vector<Point> corners;
  bool convex;
  size_t triangles;            // 0: no area, nothing made
  float area;
  std::vector<Point> outside;  // points no triangle may cover
};

// gtest prints a parameter through this operator; without it a failing case would be shown as raw
// bytes.
std::ostream& operator<<(std::ostream& out, const FaceCase& c) { return out << c.name; }

// The areas can be worked out by hand: the L is a 2 x 2 square less a 1 x 1 notch, so 3, and the U
// is 3 x 2 less 1, so 5. CollinearCornerOnAnEdge expects 3 triangles, not 2: a corner in the
// middle of an edge is still used. Only ConvexFan passes the convex flag as true.
const FaceCase kFaceCases[] = {
    {"Triangle", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, false, 1, 0.5f, {}},
    {"Square", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, false, 2, 1.0f, {}},
    {"ClockwiseSquare", {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}, false, 2, 1.0f, {}},
    {"SquareStandingInXZ", {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}}, false, 2, 1.0f, {}},
    {"TiltedSquare", {{0, 0, 0}, {1, 0, 1}, {1, 1, 1}, {0, 1, 0}}, false, 2, std::sqrt(2.0f), {}},
    {"LShape",
     {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}},
     false, 4, 3.0f, {{1.5f, 1.5f, 0}, {1.9f, 1.1f, 0}, {1.1f, 1.9f, 0}}},
    {"UShape",
     {{0, 0, 0}, {3, 0, 0}, {3, 2, 0}, {2, 2, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}},
     false, 6, 5.0f, {{1.5f, 1.5f, 0}, {1.1f, 1.9f, 0}, {1.9f, 1.1f, 0}}},
    {"UShapeClockwiseInYZ",
     {{0, 0, 0}, {0, 2, 0}, {0, 2, 1}, {0, 1, 1}, {0, 1, 2}, {0, 2, 2}, {0, 2, 3}, {0, 0, 3}},
     false, 6, 5.0f, {{0, 1.5f, 1.5f}}},
    {"Arrow", {{0, 0, 0}, {2, 1, 0}, {0, 2, 0}, {1, 1, 0}}, false, 2, 1.0f, {{0.5f, 1.0f, 0}}},
    {"CollinearCornerOnAnEdge", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}}, false, 3, 2.0f, {}},
    {"RepeatedCorner", {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}}, false, 2, 1.0f, {}},
    {"ConvexFan", {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {1, 2, 0}, {0, 1, 0}}, true, 3, 2.5f, {}},
    {"TwoCorners", {{0, 0, 0}, {1, 0, 0}}, false, 0, 0.0f, {}},
    {"AllOnOneLine", {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}}, false, 0, 0.0f, {}},
    {"AllTheSamePoint", {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}}, false, 0, 0.0f, {}},
};

Point Sub(const Point& a, const Point& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
// The result is at right angles to both vectors, and its length is twice the area of the triangle
// they span; the area sums below rest on that.
Point Cross(const Point& a, const Point& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
float Dot(const Point& a, const Point& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
float Length(const Point& a) { return std::sqrt(Dot(a, a)); }

// Inside the triangle or on its edge, for a point in its plane.
bool Covers(const Point& a, const Point& b, const Point& c, const Point& p) {
  // The triangle's own normal is the reference for all three edge tests, so they work whichever
  // way the corners turn. The small negative limit lets points on an edge count as covered despite
  // rounding.
  const Point n = Cross(Sub(b, a), Sub(c, a));
  return Dot(Cross(Sub(b, a), Sub(p, a)), n) > -1e-6f && Dot(Cross(Sub(c, b), Sub(p, b)), n) > -1e-6f &&
         Dot(Cross(Sub(a, c), Sub(p, c)), n) > -1e-6f;
}

class Faces : public testing::TestWithParam<FaceCase> {};

TEST_P(Faces, TrianglesCoverTheFaceTheFacesWay) {
  const FaceCase& c = GetParam();
  std::vector<float> flat;
  for (const Point& p : c.corners) flat.insert(flat.end(), p.begin(), p.end());
  // 77 is no valid corner in any case, the largest face having 8, so it can't be mistaken for
  // output.
  std::vector<uint32_t> triangles{77};  // appended to, never cleared
  const bool made = OpenGL::TriangulateFace(flat.data(), c.corners.size(), c.convex, triangles);
  EXPECT_EQ(made, c.triangles != 0);
  // Has to stop the test when it fails, because the loop below reads the indices three at a time.
  ASSERT_EQ(triangles.size(), 1 + 3 * c.triangles);
  EXPECT_EQ(triangles[0], 77u);

  float normal3[3];
  OpenGL::FaceNormal(flat.data(), c.corners.size(), normal3);
  const Point faceNormal{normal3[0], normal3[1], normal3[2]};
  float area = 0.0f;
  // Starts at 1 to step over the 77; t / 3 then numbers the triangles from 0, as t runs 1, 4, 7.
  for (size_t t = 1; t < triangles.size(); t += 3) {
    // These three checks must also stop the test: the indices are used on the corner list right
    // after.
    ASSERT_LT(triangles[t], c.corners.size());
    ASSERT_LT(triangles[t + 1], c.corners.size());
    ASSERT_LT(triangles[t + 2], c.corners.size());
    const Point& a = c.corners[triangles[t]];
    const Point& b = c.corners[triangles[t + 1]];
    const Point& d = c.corners[triangles[t + 2]];
    const Point n = Cross(Sub(b, a), Sub(d, a));
    // Strictly greater than zero, so a flat triangle without area fails here too, not only one
    // that is turned over.
    EXPECT_GT(Dot(n, faceNormal), 0.0f) << "triangle " << t / 3 << " turns the other way";
    area += Length(n) / 2;
    for (const Point& p : c.outside) EXPECT_FALSE(Covers(a, b, d, p)) << "triangle " << t / 3 << " fills the notch";
  }
  // As all triangles turn the same way, their areas add up without cancelling: an overlap makes
  // the sum too large and a gap makes it too small. For faces that give no triangles the loop
  // never runs and the sum stays 0.
  EXPECT_NEAR(area, c.area, 1e-4f);
  // FaceNormal does not return a unit vector: its length is twice the face's area, and zero for a
  // face without any.
  EXPECT_NEAR(Length(faceNormal) / 2, c.area, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Triangulation, Faces, testing::ValuesIn(kFaceCases),
                         [](const testing::TestParamInfo<FaceCase>& info) { return std::string(info.param.name); });

TEST(Triangulation, AFaceThatCrossesItselfStillEndsWithAtMostCountLessTwoTriangles) {
  // A bow tie: its halves cancel in the face's normal; the star crosses itself five times.
  const std::vector<std::vector<Point>> faces = {
      {{0, 0, 0}, {2, 2, 0}, {2, 0, 0}, {0, 2, 0}, {-1, 1, 0}},
      {{0, 3, 0}, {1.8f, -2.4f, 0}, {-2.9f, 1, 0}, {2.9f, 1, 0}, {-1.8f, -2.4f, 0}},
  };
  for (const auto& face : faces) {
    std::vector<float> flat;
    for (const Point& p : face) flat.insert(flat.end(), p.begin(), p.end());
    std::vector<uint32_t> triangles;
    // The result is left unchecked on purpose of the case: a face that crosses itself has no one
    // right split, so only the bounds are tested. Five corners allow at most 3 triangles, or 9
    // indices.
    OpenGL::TriangulateFace(flat.data(), face.size(), false, triangles);
    EXPECT_LE(triangles.size(), 3 * (face.size() - 2));
    for (uint32_t corner : triangles) EXPECT_LT(corner, face.size());
  }
}

TEST(Triangulation, ABigRoundFaceIsSplitFully) {
  constexpr size_t kCorners = 2000;
  std::vector<float> flat;
  for (size_t i = 0; i < kCorners; ++i) {
    // The angle grows with i, so the corners run counterclockwise seen from +z. It is worked out
    // in double and narrowed to float only when stored.
    const double angle = 2 * 3.14159265358979 * static_cast<double>(i) / kCorners;
    // Every other corner pulled in: a star-shaped face with as many notches as points.
    const double radius = i % 2 == 0 ? 1.0 : 0.9;
    flat.insert(flat.end(),
                {static_cast<float>(radius * std::cos(angle)), static_cast<float>(radius * std::sin(angle)), 0.0f});
  }
  std::vector<uint32_t> triangles;
  EXPECT_TRUE(OpenGL::TriangulateFace(flat.data(), kCorners, false, triangles));
  // No corner may be dropped, even with 1000 notches: 2000 corners give 1998 triangles, or 5994
  // indices.
  EXPECT_EQ(triangles.size(), 3 * (kCorners - 2));
}

}  // namespace
