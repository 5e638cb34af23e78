/*
 * Writes a synthetic X3D page shape by shape, so the page is never held in memory as a whole. Each
 * shape's text follows from its index and the size asked, so equal arguments give equal pages. The
 * byte count is added up along the way and handed back with the number of shapes.
 */
#include "LargePage.h"

#include <cstdio>
#include <fstream>

namespace {

const char* const kGeometries[] = {"box", "cone", "cylinder", "sphere"};

// The divisors 17, 13 and 11 share no factor, so a position repeats only after 2431 shapes. Index
// 20 gives a box at -5.00 0.50 4.00, coloured 0.857 0.000 0.667. Text already near or over
// bytesPerShape is left unpadded, not cut.
std::string ShapeElement(size_t index, size_t bytesPerShape) {
  char numbers[160];
  std::snprintf(numbers, sizeof numbers, "translation=\"%.2f %.2f %.2f\" scale=\"0.5,0.5,0.5\"",
                static_cast<double>(index % 17) - 8.0, static_cast<double>(index % 13) * 0.5 - 3.0,
                static_cast<double>(index % 11) - 5.0);
  char colour[96];
  std::snprintf(colour, sizeof colour, "diffuseColor=\"%.3f %.3f %.3f\" specularColor=\"1 1 1\"",
                static_cast<double>(index % 7) / 7.0, static_cast<double>(index % 5) / 5.0,
                static_cast<double>(index % 3) / 3.0);
  const char* geometry = kGeometries[index % 4];
  std::string text = std::string("    <transform ") + numbers + ">\n      <shape>\n        <appearance>\n" +
                     "          <material " + colour + "></material>\n" +
                     "          <imageTexture url=\"Resources/sample_01_tiles.bmp\" repeatS=\"true\"></imageTexture>\n" +
                     "        </appearance>\n        <" + geometry + "></" + geometry + ">\n      </shape>\n" +
                     "    </transform>\n";
  // Pages carry comments and layout too; pad with a comment up to the size asked.
  if (text.size() + 12 < bytesPerShape) text += "    <!-- " + std::string(bytesPerShape - text.size() - 12, '.') + " -->\n";
  return text;
}

}  // namespace

bool WriteLargePage(const std::string& path, size_t shapes, size_t bytesPerShape, LargePageInfo& info) {
  // Binary mode keeps each newline one byte, so info.bytes matches the text written. If the open
  // fails, info is left untouched.
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return false;
  const std::string head = "<!DOCTYPE html>\n<html>\n<head><title>Large page</title></head>\n<body>\n"
                           "<x3d width=\"800px\" height=\"600px\">\n  <scene>\n";
  const std::string tail = "  </scene>\n</x3d>\n</body>\n</html>\n";
  file << head;
  info.bytes = head.size() + tail.size();
  for (size_t i = 0; i < shapes; ++i) {
    const std::string shape = ShapeElement(i, bytesPerShape);
    file << shape;
    info.bytes += shape.size();
  }
  file << tail;
  info.shapes = shapes;
  return static_cast<bool>(file);
}
