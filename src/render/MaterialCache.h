// Material values already set in GL during the current frame. Shapes that
// share a value then skip setting it again: in immediate mode every material
// call interrupts the vertex stream. Outside a frame nothing is remembered, so
// every call reaches GL and every switch is asked of GL.
#pragma once

namespace OpenGL {

// lighting: whether the frame enabled GL_LIGHTING. The frame's switches are
// then answered without asking GL once per shape. A lit frame starts from the
// material defaults below.
void BeginMaterialFrame(bool lighting);
void EndMaterialFrame();

// glIsEnabled of GL_LIGHTING and GL_COLOR_MATERIAL, known for the frame.
bool IsLightingEnabledNow();
bool IsColorMaterialEnabledNow();

// glMaterialfv / glMaterialf for GL_FRONT_AND_BACK, skipped when the frame
// already set the same value.
void SetMaterialEmission(const float rgba[4]);
void SetMaterialSpecular(const float rgba[4]);
void SetMaterialShininess(float exponent);

// Emission, specular and shininess back to GL's defaults (no glow, no
// highlight), for a shape without material of its own.
void SetMaterialDefaults();

}  // namespace OpenGL
