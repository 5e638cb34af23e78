// Splitting a face of a mesh into triangles. A face is its corners in order,
// in 3D; it is split in the plane it mostly lies in (the one its normal is
// closest to), by clipping ears, so a face with a notch keeps the notch
// empty. Faces said to be convex are fanned from their first corner.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace OpenGL {

// The face's normal by Newell's sum: its length is twice the face's area, its
// direction the one from which the corners run counter-clockwise. Zero for a
// face without area.
void FaceNormal(const float* corners, size_t count, float normal[3]);

// corners: x, y, z of each of count corners. Appends the triangles as corner
// numbers, three each, turning the same way as the face. Answers false and
// appends nothing for a face without area (fewer than three distinct corners,
// or all of them on one line).
bool TriangulateFace(const float* corners, size_t count, bool convex, std::vector<uint32_t>& triangles);

}  // namespace OpenGL
