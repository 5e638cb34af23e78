// A page whose scene is one IndexedFaceSet of quads on a gently waving grid,
// as exporters write meshes: every point and index in one long attribute.
#pragma once

#include <cstddef>
#include <string>

// Writes the page with at least faces quads (the grid is about twice as wide
// as it is deep) to path; false when it cannot be written. bytes receives the
// page's size.
bool WriteMeshPage(const std::string& path, size_t faces, size_t& bytes);
