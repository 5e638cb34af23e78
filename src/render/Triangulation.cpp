// Ear clipping in the face's dominant plane: a corner whose two neighbours
// make a triangle that turns the face's way, with no other corner inside, is
// cut off, until three remain. A face that loops over itself may leave no such
// ear; then the sharpest remaining corner is cut, so every face ends in
// count - 2 triangles or fewer and the loop always ends.
#include "render/Triangulation.h"

#include <cmath>

namespace OpenGL {

namespace {

struct Point2 {
  double u, v;
};

double Cross(const Point2& a, const Point2& b, const Point2& c) {
  return (b.u - a.u) * (c.v - a.v) - (b.v - a.v) * (c.u - a.u);
}

// Inside or on the edge of triangle abc (which turns counter-clockwise).
bool InTriangle(const Point2& p, const Point2& a, const Point2& b, const Point2& c) {
  return Cross(a, b, p) >= 0.0 && Cross(b, c, p) >= 0.0 && Cross(c, a, p) >= 0.0;
}

bool SamePoint(const Point2& a, const Point2& b) { return a.u == b.u && a.v == b.v; }

// The face's corners seen along its normal's largest axis, turned so that the
// face runs counter-clockwise in (u, v).
std::vector<Point2> Project(const float* corners, size_t count, const float normal[3]) {
  int axis = 0;
  if (std::fabs(normal[1]) > std::fabs(normal[axis])) axis = 1;
  if (std::fabs(normal[2]) > std::fabs(normal[axis])) axis = 2;
  int u = (axis + 1) % 3, v = (axis + 2) % 3;
  if (normal[axis] < 0.0f) {
    const int swap = u;
    u = v;
    v = swap;
  }
  std::vector<Point2> points(count);
  for (size_t i = 0; i < count; ++i) points[i] = {corners[3 * i + u], corners[3 * i + v]};
  return points;
}

// Ear clipping over the corner numbers in ring (distinct neighbours, no
// repeated corner next to itself).
void ClipEars(const std::vector<Point2>& points, std::vector<uint32_t> ring, double tolerance,
              std::vector<uint32_t>& triangles) {
  size_t at = 0;
  while (ring.size() > 3) {
    const size_t n = ring.size();
    size_t chosen = n;
    double sharpest = -1.0;
    size_t sharpestAt = 0;
    for (size_t step = 0; step < n && chosen == n; ++step) {
      const size_t i = (at + step) % n;
      const Point2& a = points[ring[(i + n - 1) % n]];
      const Point2& b = points[ring[i]];
      const Point2& c = points[ring[(i + 1) % n]];
      const double turn = Cross(a, b, c);
      if (turn > sharpest) {
        sharpest = turn;
        sharpestAt = i;
      }
      if (turn <= tolerance) continue;  // reflex, or on a line with its neighbours
      bool empty = true;
      for (size_t k = 0; k < n && empty; ++k) {
        if (k == i || k == (i + n - 1) % n || k == (i + 1) % n) continue;
        const Point2& p = points[ring[k]];
        if (SamePoint(p, a) || SamePoint(p, b) || SamePoint(p, c)) continue;
        empty = !InTriangle(p, a, b, c);
      }
      if (empty) chosen = i;
    }
    if (chosen == n) chosen = sharpestAt;  // no clean ear: the face crosses itself
    const uint32_t a = ring[(chosen + n - 1) % n], b = ring[chosen], c = ring[(chosen + 1) % n];
    if (Cross(points[a], points[b], points[c]) > tolerance) triangles.insert(triangles.end(), {a, b, c});
    ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(chosen));
    at = chosen % ring.size();
  }
  if (Cross(points[ring[0]], points[ring[1]], points[ring[2]]) > tolerance) {
    triangles.insert(triangles.end(), {ring[0], ring[1], ring[2]});
  }
}

}  // namespace

void FaceNormal(const float* corners, size_t count, float normal[3]) {
  double sum[3] = {0.0, 0.0, 0.0};
  for (size_t i = 0; i < count; ++i) {
    const float* p = corners + 3 * i;
    const float* q = corners + 3 * ((i + 1) % count);
    sum[0] += (static_cast<double>(p[1]) - q[1]) * (static_cast<double>(p[2]) + q[2]);
    sum[1] += (static_cast<double>(p[2]) - q[2]) * (static_cast<double>(p[0]) + q[0]);
    sum[2] += (static_cast<double>(p[0]) - q[0]) * (static_cast<double>(p[1]) + q[1]);
  }
  for (int k = 0; k < 3; ++k) normal[k] = static_cast<float>(sum[k]);
}

bool TriangulateFace(const float* corners, size_t count, bool convex, std::vector<uint32_t>& triangles) {
  if (count < 3) return false;
  float normal[3];
  FaceNormal(corners, count, normal);
  const std::vector<Point2> points = Project(corners, count, normal);

  // The area's scale decides what counts as no area at all.
  double extent = 0.0;
  for (const Point2& p : points) extent = std::fmax(extent, std::fmax(std::fabs(p.u), std::fabs(p.v)));
  const double tolerance = extent * extent * 1e-12;
  double twiceArea = 0.0;
  for (size_t i = 0; i < count; ++i) {
    const Point2& p = points[i];
    const Point2& q = points[(i + 1) % count];
    twiceArea += p.u * q.v - q.u * p.v;
  }
  if (!(twiceArea > tolerance)) return false;

  std::vector<uint32_t> ring;
  ring.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    const auto corner = static_cast<uint32_t>(i);
    if (!ring.empty() && SamePoint(points[ring.back()], points[corner])) continue;
    ring.push_back(corner);
  }
  while (ring.size() > 1 && SamePoint(points[ring.front()], points[ring.back()])) ring.pop_back();
  if (ring.size() < 3) return false;

  const size_t before = triangles.size();
  if (convex) {
    for (size_t i = 1; i + 1 < ring.size(); ++i) {
      if (Cross(points[ring[0]], points[ring[i]], points[ring[i + 1]]) > tolerance) {
        triangles.insert(triangles.end(), {ring[0], ring[i], ring[i + 1]});
      }
    }
  } else {
    ClipEars(points, ring, tolerance, triangles);
  }
  return triangles.size() > before;
}

}  // namespace OpenGL
