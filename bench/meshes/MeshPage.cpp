/*
 * Writes a test page holding one mesh: first the corner indices of each quad, then the grid points
 * they refer to. Both loops walk the grid row by row and must agree on that order.
 */
#include "MeshPage.h"

#include <cmath>
#include <cstdio>
#include <fstream>

bool WriteMeshPage(const std::string& path, size_t faces, size_t& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return false;
  const auto rows = static_cast<size_t>(std::ceil(std::sqrt(static_cast<double>(faces) / 2.0)));
  // Rounds up so that the grid holds every face: 100 faces give 8 rows and 13 columns, 104 cells,
  // of which the last 4 stay empty. faces must be at least 1, because rows divides here.
  const size_t columns = (faces + rows - 1) / rows;
  file << "<!DOCTYPE html>\n<html>\n<body>\n<x3d width=\"800px\" height=\"600px\">\n  <scene>\n    <shape>\n"
          "      <appearance><material diffuseColor=\"0.8 0.6 0.3\"></material></appearance>\n"
          "      <indexedFaceSet solid=\"false\" creaseAngle=\"0.8\" coordIndex=\"";
  char number[64];
  size_t written = 0;
  for (size_t r = 0; r < rows && written < faces; ++r) {
    for (size_t c = 0; c < columns && written < faces; ++c, ++written) {
      // A row has one point more than it has cells. With 13 columns, r = 1 and c = 2 give "16 17
      // 31 30 -1", where -1 ends the face.
      const size_t a = r * (columns + 1) + c;
      std::snprintf(number, sizeof number, "%zu %zu %zu %zu -1 ", a, a + 1, a + columns + 2, a + columns + 1);
      file << number;
    }
  }
  file << "\">\n        <coordinate point=\"";
  for (size_t r = 0; r <= rows; ++r) {
    for (size_t c = 0; c <= columns; ++c) {
      const double x = -8.0 + 16.0 * static_cast<double>(c) / static_cast<double>(columns);
      const double y = -4.0 + 8.0 * static_cast<double>(r) / static_cast<double>(rows);
      std::snprintf(number, sizeof number, "%.4f %.4f %.4f, ", x, y, 0.5 * std::sin(x) * std::cos(y));
      file << number;
    }
  }
  file << "\"></coordinate>\n      </indexedFaceSet>\n    </shape>\n  </scene>\n</x3d>\n</body>\n</html>\n";
  // tellp gives -1 once the stream has failed, so bytes is a size only when the answer is true.
  bytes = static_cast<size_t>(file.tellp());
  return static_cast<bool>(file);
}
