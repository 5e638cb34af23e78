// Material values already set in GL during the current frame. Shapes that
// share a value then skip setting it again: in immediate mode every material
// call interrupts the vertex stream. Outside a frame nothing is remembered, so
// every call reaches GL.
#pragma once

namespace OpenGL {

void BeginMaterialFrame();
void EndMaterialFrame();

// glMaterialfv / glMaterialf for GL_FRONT_AND_BACK, skipped when the frame
// already set the same value.
void SetMaterialEmission(const float rgba[4]);
void SetMaterialSpecular(const float rgba[4]);
void SetMaterialShininess(float exponent);

}  // namespace OpenGL
