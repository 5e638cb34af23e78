// Finds the elements of the scene structure that a page writes as empty-element
// tags (<box/>): the document model drops them, so the viewer never sees them.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace Inspect {

struct EmptyElement {
  std::string name;  // as written (UTF-8)
  uint64_t row = 0;
  uint64_t column = 0;
};

// Whether name (compared without regard to case, like the reader) is one of
// the elements the viewer reads: html, body, x3d, scene, transform, shape,
// appearance, material, imageTexture, box, cone, cylinder, sphere.
bool IsStructureElementName(const std::string& name);

// One more pass of the pull parser over the file, up to its end or its first
// error (which the viewer's own loader has already reported).
std::vector<EmptyElement> FindEmptyStructureElements(const std::string& path);

void PrintEmptyElementNotes(std::ostream& out, const std::vector<EmptyElement>& elements);

}  // namespace Inspect
