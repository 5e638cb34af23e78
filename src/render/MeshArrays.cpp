/*
 * Expands a mesh node into flat vertex arrays on the CPU. BuildMeshArrays empties the caller's
 * arrays and picks a builder by the node's dynamic type: line and point sets are expanded here,
 * other meshes go to BuildSurfaceArrays. Both local builders test a colour index with
 * ColorSource::Valid before Append copies it, so positions and colors grow in step.
 */
#include "render/MeshArrays.h"

#include <cmath>
#include <cstdint>

#include "X3D/MeshNodes.h"
#include "render/MeshSurface.h"

namespace OpenGL {

namespace {

// Where the lines and points take their colours: a list and how to index it.
struct ColorSource {
  const std::vector<float>* values = nullptr;  // null: no colours
  int width = 3;
  size_t count = 0;

  explicit ColorSource(X3DColorNode* node) {
    if (node == nullptr) return;
    values = &node->GetValues();
    width = node->GetComponentCount();
    count = node->GetItemCount();
  }
  // Without a colour node every index passes, so missing colours never drop a line or point.
  bool Valid(int64_t index) const { return values == nullptr || (index >= 0 && static_cast<size_t>(index) < count); }
  // Does no range check: call Valid first. Three-component colours get alpha 1, so the stride is
  // four floats for every mesh.
  void Append(int64_t index, std::vector<float>& out) const {
    if (values == nullptr) return;
    const float* c = values->data() + static_cast<size_t>(index) * static_cast<size_t>(width);
    out.insert(out.end(), {c[0], c[1], c[2], width == 4 ? c[3] : 1.0f});
  }
};

bool FinitePoint(const float* p) { return std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]); }

void BuildLines(IndexedLineSet& lines, MeshArrays& arrays) {
  arrays.primitive = MeshPrimitive::Lines;
  Coordinate* coordinate = lines.GetCoordinate();
  if (coordinate == nullptr) return;
  const std::vector<float>& points = coordinate->GetValues();
  const size_t pointCount = coordinate->GetItemCount();
  const ColorSource colors(lines.GetColor());
  const std::vector<int32_t>& coordIndex = lines.GetIndex(MeshIndex::Coord);
  const std::vector<int32_t>& colorIndex = lines.GetIndex(MeshIndex::Color);
  const bool perVertex = lines.GetColorPerVertex();

  // The colour of the point at position of line (kept per line when not per vertex).
  auto colorOf = [&](size_t position, int64_t line) -> int64_t {
    // colorIndex runs parallel to coordIndex, -1 slots included. With coordIndex 0 1 -1 2 3 and no
    // colorIndex, position 3 takes colour 2 per vertex (its point) and colour 1 per line (the
    // second line). A list that is too short gives -1, which Valid refuses when there are colours.
    const int64_t point = coordIndex[position];
    const std::vector<int32_t>& list = colorIndex;
    if (!perVertex) return list.empty() ? line : (static_cast<size_t>(line) < list.size() ? list[line] : -1);
    return list.empty() ? point : (position < list.size() ? list[position] : -1);
  };
  auto pointIsSound = [&](size_t position, int64_t line) {
    const int32_t v = coordIndex[position];
    return v >= 0 && static_cast<size_t>(v) < pointCount && FinitePoint(points.data() + 3 * static_cast<size_t>(v)) &&
           colors.Valid(colorOf(position, line));
  };

  // Counts non-empty runs only, so a doubled -1 uses up no colour. A line left out as bad still
  // counts, which keeps later lines on their own colours.
  int64_t line = 0;
  for (size_t start = 0; start < coordIndex.size();) {
    size_t end = start;
    while (end < coordIndex.size() && coordIndex[end] != -1) ++end;
    if (end > start) {
      // A line with one bad point or colour is left out whole.
      bool sound = true;
      for (size_t k = start; k < end && sound; ++k) sound = pointIsSound(k, line);
      // GL_LINES wants both ends of each segment, so inner points are repeated: 0 1 2 becomes 0 1,
      // 1 2. A run of one point emits nothing.
      for (size_t k = start; sound && k + 1 < end; ++k) {
        for (size_t j = k; j <= k + 1; ++j) {
          const auto v = static_cast<size_t>(coordIndex[j]);
          arrays.positions.insert(arrays.positions.end(), points.begin() + 3 * v, points.begin() + 3 * v + 3);
          colors.Append(colorOf(j, line), arrays.colors);
        }
      }
      ++line;
    }
    // Steps over the -1. A last line without one ends at the list's size, and the loop stops.
    start = end + 1;
  }
}

void BuildPoints(PointSet& set, MeshArrays& arrays) {
  arrays.primitive = MeshPrimitive::Points;
  Coordinate* coordinate = set.GetCoordinate();
  if (coordinate == nullptr) return;
  const std::vector<float>& points = coordinate->GetValues();
  const ColorSource colors(set.GetColor());
  for (size_t i = 0; i < coordinate->GetItemCount(); ++i) {
    const float* p = points.data() + 3 * i;
    // The index i serves points and colours alike, so a skipped point does not shift the colours
    // of those after it.
    if (!FinitePoint(p) || !colors.Valid(static_cast<int64_t>(i))) continue;
    arrays.positions.insert(arrays.positions.end(), p, p + 3);
    colors.Append(static_cast<int64_t>(i), arrays.colors);
  }
}

}  // namespace

void BuildMeshArrays(X3DMeshGeometryNode& mesh, MeshArrays& arrays) {
  // Emptied, not freed: a rebuild after an edit reuses the memory of the last build.
  arrays.positions.clear();
  arrays.normals.clear();
  arrays.colors.clear();
  arrays.texCoords.clear();
  if (auto* lines = dynamic_cast<IndexedLineSet*>(&mesh)) {
    BuildLines(*lines, arrays);
  } else if (auto* points = dynamic_cast<PointSet*>(&mesh)) {
    BuildPoints(*points, arrays);
  } else {
    BuildSurfaceArrays(mesh, arrays);
  }
}

}  // namespace OpenGL
