// Faces are read one by one from the index lists: each corner's point, colour,
// normal and texture coordinate are looked up first, and a face with any
// lookup out of range (or a point that is not finite) is left out before it is
// split. The kept faces' normals then give the made normals.
#include "render/MeshSurface.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "X3D/MeshNodes.h"
#include "render/Triangulation.h"

namespace OpenGL {

namespace {

constexpr int64_t kNone = -1;

// A list of items of width numbers, and whether a mesh has one.
struct ItemList {
  const float* values = nullptr;
  int width = 0;
  int64_t count = 0;

  explicit ItemList(X3DGeometricPropertyNode* node) {
    if (node == nullptr) return;
    values = node->GetValues().data();
    width = node->GetComponentCount();
    count = static_cast<int64_t>(node->GetItemCount());
  }
  bool Present() const { return values != nullptr; }
  bool Holds(int64_t index) const { return index >= 0 && index < count; }
  const float* At(int64_t index) const { return values + index * width; }
};

// One corner of a face: the items it takes from each list (kNone for a list the
// mesh lacks). Lists index with 32-bit numbers, so the items fit.
struct Corner {
  int32_t point, color, normal, texCoord;
};

// The entry at position of an index list, or the fallback when the list is
// empty; kNone past its end.
int64_t Lookup(const std::vector<int32_t>& list, size_t position, int64_t fallback) {
  if (list.empty()) return fallback;
  return position < list.size() ? list[position] : kNone;
}

class SurfaceBuilder {
public:
  explicit SurfaceBuilder(X3DMeshGeometryNode& mesh)
      : mesh(mesh),
        points(mesh.GetCoordinate()),
        colors(mesh.GetColor()),
        normals(mesh.GetNormal()),
        texCoords(mesh.GetTexCoord()),
        triangleSet(dynamic_cast<IndexedTriangleSet*>(&mesh) != nullptr),
        ccw(mesh.GetCcw()),
        convex(triangleSet || mesh.GetConvex()),
        colorPerVertex(mesh.GetColorPerVertex()),
        normalPerVertex(mesh.GetNormalPerVertex()) {}

  void Build(MeshArrays& arrays) {
    arrays.primitive = MeshPrimitive::Triangles;
    if (!points.Present()) return;
    ReadFaces();
    Emit(arrays);
  }

private:
  // Each face as written: a run between -1 entries, or each triple of a triangle set.
  void ReadFaces() {
    const std::vector<int32_t>& coordIndex = mesh.GetIndex(MeshIndex::Coord);
    int64_t face = 0;
    if (triangleSet) {
      for (size_t start = 0; start + 3 <= coordIndex.size(); start += 3) AddFace(start, start + 3, face++);
      return;
    }
    for (size_t start = 0; start < coordIndex.size();) {
      size_t end = start;
      while (end < coordIndex.size() && coordIndex[end] != -1) ++end;
      if (end > start) AddFace(start, end, face++);
      start = end + 1;
    }
  }

  // The item a corner takes from a list given per point (by the index list, else
  // by the point's own index) or per face (by the index list, else in face order).
  int64_t ItemOf(MeshIndex which, bool perVertex, size_t position, int64_t face, int64_t point) const {
    const std::vector<int32_t>& list = mesh.GetIndex(which);
    return perVertex ? Lookup(list, position, point) : Lookup(list, static_cast<size_t>(face), face);
  }

  // Keeps the list's item for a corner; false when the mesh has the list but not the item.
  static bool Take(const ItemList& list, int64_t item, int32_t& slot) {
    slot = static_cast<int32_t>(kNone);
    if (!list.Present()) return true;
    if (!list.Holds(item)) return false;
    slot = static_cast<int32_t>(item);
    return true;
  }

  bool ResolveCorner(size_t position, int64_t face, Corner& corner) const {
    const std::vector<int32_t>& coordIndex = mesh.GetIndex(MeshIndex::Coord);
    corner.point = coordIndex[position];
    if (!points.Holds(corner.point)) return false;
    const float* p = points.At(corner.point);
    if (!std::isfinite(p[0]) || !std::isfinite(p[1]) || !std::isfinite(p[2])) return false;
    return Take(colors, ItemOf(MeshIndex::Color, colorPerVertex, position, face, corner.point), corner.color) &&
           Take(normals, ItemOf(MeshIndex::Normal, normalPerVertex, position, face, corner.point), corner.normal) &&
           Take(texCoords, Lookup(mesh.GetIndex(MeshIndex::TexCoord), position, corner.point), corner.texCoord);
  }

  void AddFace(size_t start, size_t end, int64_t face) {
    faceCorners.clear();
    for (size_t k = start; k < end; ++k) {
      Corner corner{};
      if (!ResolveCorner(k, face, corner)) return;  // the whole face goes
      faceCorners.push_back(corner);
    }
    if (!ccw) std::reverse(faceCorners.begin(), faceCorners.end());
    facePositions.clear();
    for (const Corner& corner : faceCorners) {
      const float* p = points.At(corner.point);
      facePositions.insert(facePositions.end(), p, p + 3);
    }
    split.clear();
    if (!TriangulateFace(facePositions.data(), faceCorners.size(), convex, split)) return;  // no area

    float normal[3];
    FaceNormal(facePositions.data(), faceCorners.size(), normal);
    const float length = std::sqrt(normal[0] * normal[0] + normal[1] * normal[1] + normal[2] * normal[2]);
    const auto kept = static_cast<uint32_t>(faceNormals.size() / 3);
    for (float component : normal) faceNormals.push_back(component / length);
    facePointStart.push_back(static_cast<uint32_t>(facePoints.size()));
    for (const Corner& corner : faceCorners) facePoints.push_back(static_cast<uint32_t>(corner.point));
    for (uint32_t c : split) {
      corners.push_back(faceCorners[c]);
      cornerFace.push_back(kept);
    }
  }

  // The point-to-faces table of the kept faces, for smoothing.
  void LinkFacesToPoints() {
    facePointStart.push_back(static_cast<uint32_t>(facePoints.size()));
    pointFaceStart.assign(static_cast<size_t>(points.count) + 1, 0);
    for (uint32_t point : facePoints) ++pointFaceStart[point + 1];
    for (size_t i = 1; i < pointFaceStart.size(); ++i) pointFaceStart[i] += pointFaceStart[i - 1];
    pointFaces.resize(facePoints.size());
    std::vector<uint32_t> fill(pointFaceStart.begin(), pointFaceStart.end() - 1);
    for (uint32_t face = 0; face + 1 < facePointStart.size(); ++face) {
      for (uint32_t k = facePointStart[face]; k < facePointStart[face + 1]; ++k) {
        pointFaces[fill[facePoints[k]]++] = face;
      }
    }
  }

  // The mean of the kept faces around the point that lie within the crease of face.
  void SmoothNormal(uint32_t point, uint32_t face, float minimumCosine, float out[3]) const {
    const float* own = faceNormals.data() + 3 * face;
    double sum[3] = {0.0, 0.0, 0.0};
    uint32_t last = UINT32_MAX;
    for (uint32_t k = pointFaceStart[point]; k < pointFaceStart[point + 1]; ++k) {
      const uint32_t other = pointFaces[k];
      if (other == last) continue;  // a face that passes the point twice counts once
      last = other;
      const float* n = faceNormals.data() + 3 * other;
      if (own[0] * n[0] + own[1] * n[1] + own[2] * n[2] < minimumCosine) continue;
      for (int i = 0; i < 3; ++i) sum[i] += n[i];
    }
    const double length = std::sqrt(sum[0] * sum[0] + sum[1] * sum[1] + sum[2] * sum[2]);
    for (int i = 0; i < 3; ++i) out[i] = length > 0.0 ? static_cast<float>(sum[i] / length) : own[i];
  }

  void EmitNormals(MeshArrays& arrays) {
    arrays.normals.resize(corners.size() * 3);
    float* out = arrays.normals.data();
    if (normals.Present()) {
      for (const Corner& corner : corners) std::copy_n(normals.At(corner.normal), 3, out), out += 3;
      return;
    }
    const float crease = mesh.GetCreaseAngle();
    const bool smooth = normalPerVertex && (triangleSet || crease > 0.0f);
    if (!smooth) {
      for (uint32_t face : cornerFace) std::copy_n(faceNormals.data() + 3 * face, 3, out), out += 3;
      return;
    }
    LinkFacesToPoints();
    // Just under the crease's cosine, so faces exactly at the crease angle stay apart.
    const float minimumCosine = triangleSet || crease >= 3.14159265f ? -2.0f : std::cos(crease) + 1e-6f;
    for (size_t i = 0; i < corners.size(); ++i, out += 3) {
      SmoothNormal(static_cast<uint32_t>(corners[i].point), cornerFace[i], minimumCosine, out);
    }
  }

  // s along the points' longest side, t along the next, both in the longest side's units.
  void EmitBoxTexCoords(MeshArrays& arrays) const {
    float low[3] = {0, 0, 0}, high[3] = {0, 0, 0};
    bool first = true;
    for (const Corner& corner : corners) {
      const float* p = points.At(corner.point);
      for (int i = 0; i < 3; ++i) {
        low[i] = first ? p[i] : std::min(low[i], p[i]);
        high[i] = first ? p[i] : std::max(high[i], p[i]);
      }
      first = false;
    }
    int axes[3] = {0, 1, 2};
    std::stable_sort(axes, axes + 3, [&](int a, int b) { return high[a] - low[a] > high[b] - low[b]; });
    const int s = axes[0], t = axes[1];
    const float size = high[s] - low[s] > 0.0f ? high[s] - low[s] : 1.0f;
    arrays.texCoords.reserve(corners.size() * 2);
    for (const Corner& corner : corners) {
      const float* p = points.At(corner.point);
      arrays.texCoords.push_back((p[s] - low[s]) / size);
      arrays.texCoords.push_back((p[t] - low[t]) / size);
    }
  }

  void Emit(MeshArrays& arrays) {
    arrays.positions.reserve(corners.size() * 3);
    for (const Corner& corner : corners) {
      const float* p = points.At(corner.point);
      arrays.positions.insert(arrays.positions.end(), p, p + 3);
    }
    EmitNormals(arrays);
    if (colors.Present()) {
      arrays.colors.reserve(corners.size() * 4);
      for (const Corner& corner : corners) {
        const float* c = colors.At(corner.color);
        arrays.colors.insert(arrays.colors.end(), {c[0], c[1], c[2], colors.width == 4 ? c[3] : 1.0f});
      }
    }
    if (texCoords.Present()) {
      arrays.texCoords.reserve(corners.size() * 2);
      for (const Corner& corner : corners) {
        const float* st = texCoords.At(corner.texCoord);
        arrays.texCoords.insert(arrays.texCoords.end(), st, st + 2);
      }
    } else {
      EmitBoxTexCoords(arrays);
    }
  }

  X3DMeshGeometryNode& mesh;
  const ItemList points, colors, normals, texCoords;
  const bool triangleSet, ccw, convex, colorPerVertex, normalPerVertex;

  std::vector<Corner> corners;     // three per triangle
  std::vector<uint32_t> cornerFace;  // the kept face of each triangle corner
  std::vector<float> faceNormals;    // unit, three per kept face
  std::vector<uint32_t> facePointStart, facePoints;  // each kept face's points
  std::vector<uint32_t> pointFaceStart, pointFaces;  // each point's kept faces

  // Scratch for one face at a time.
  std::vector<Corner> faceCorners;
  std::vector<float> facePositions;
  std::vector<uint32_t> split;
};

}  // namespace

void BuildSurfaceArrays(X3DMeshGeometryNode& mesh, MeshArrays& arrays) {
  arrays.primitive = MeshPrimitive::Triangles;
  SurfaceBuilder(mesh).Build(arrays);
}

}  // namespace OpenGL
