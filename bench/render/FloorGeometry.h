// The floor under the viewer's frame: the same triangles the viewer's solids,
// axis arrow and light marker send, captured once through GL feedback, in one
// array that also lives in a buffer object.
#pragma once

#include <GL/gl.h>

#include <cstdint>
#include <vector>

#include "render/AngleTable.h"

namespace FrameBench {

constexpr int32_t kWidth = 800, kHeight = 600;
constexpr double kSolidStep = OpenGL::kPi / 30;
constexpr float kShapeSize = 0.6f;

struct TriangleArray {
  std::vector<GLfloat> positions;  // x, y, z per vertex
  std::vector<GLfloat> normals;    // one face normal per triangle, per vertex
  GLsizei count() const { return static_cast<GLsizei>(positions.size() / 3); }
};

// One piece of the floor: its range of the array.
struct Piece {
  GLint first = 0;
  GLsizei count = 0;
};

struct FloorGeometry {
  TriangleArray all;
  Piece solids[4];  // box, cone, cylinder, sphere of size kShapeSize
  Piece arrow;
  Piece marker;
  GLuint buffer = 0;  // the same array as a buffer object: positions, then normals; 0 without buffer objects
};

// Buffer objects are GL 1.5: their entry points come from the context's loader.
struct BufferCalls {
  PFNGLGENBUFFERSPROC genBuffers = nullptr;
  PFNGLBINDBUFFERPROC bindBuffer = nullptr;
  PFNGLBUFFERDATAPROC bufferData = nullptr;
};
const BufferCalls& Buffers();

// Captured on first use, in the current context (kWidth x kHeight).
const FloorGeometry& Floor();

}  // namespace FrameBench
