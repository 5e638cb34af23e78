// The solids of the scene and of the frame's markers, drawn in immediate mode.
// Each is centred on the origin with its axis along y; sizes are half extents.
// They emit normals (as computed, not normalised), texture coordinates only when
// textured, and for cone and cylinder optional colour words (0x00BBGGRR, top
// byte ignored); they change no other GL state. Faces are counter-clockwise
// seen from outside.
#pragma once

#include <cstdint>

namespace OpenGL {

void DrawBox(float a, float b, float c, bool textured);

// The parts of a cone or cylinder to draw; a part left out leaves the solid open there.
enum SolidParts : unsigned {
  kSolidSide = 1u,
  kSolidTop = 2u,  // the cylinder's top cap; a cone has none
  kSolidBottom = 4u,
  kSolidAllParts = kSolidSide | kSolidTop | kSolidBottom,
};

// colorWords: null, or word 0 for the side and word 1 for the base.
void DrawCone(float rx, float h, float rz, double step, const uint32_t* colorWords, bool textured,
              unsigned parts = kSolidAllParts);

// colorWords: null, or words for the top cap, the side and the bottom cap.
void DrawCylinder(float rx, float h, float rz, double step, const uint32_t* colorWords, bool textured,
                  unsigned parts = kSolidAllParts);

// An ellipsoid with radii rx, h (along y) and rz.
void DrawSphere(float rx, float h, float rz, double step, bool textured);

}  // namespace OpenGL
