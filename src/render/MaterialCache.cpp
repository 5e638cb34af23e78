#include "render/MaterialCache.h"

#include <GL/gl.h>

#include <cstring>

namespace OpenGL {

namespace {

struct Remembered {
  bool known = false;
  float value[4] = {};
};

struct FrameMaterial {
  bool active = false;
  bool lighting = false;
  bool colorMaterial = false;
  Remembered emission, specular, shininess;
};

FrameMaterial& State() {
  static FrameMaterial state;
  return state;
}

// True when GL must be called: outside a frame, or for a new value.
bool Update(Remembered& remembered, const float* value, size_t count) {
  if (!State().active) return true;
  if (remembered.known && std::memcmp(remembered.value, value, count * sizeof(float)) == 0) return false;
  std::memcpy(remembered.value, value, count * sizeof(float));
  remembered.known = true;
  return true;
}

}  // namespace

void BeginMaterialFrame(bool lighting) {
  // Whatever happened between frames is unknown: start from nothing.
  State() = FrameMaterial();
  State().active = true;
  State().lighting = lighting;
  State().colorMaterial = glIsEnabled(GL_COLOR_MATERIAL);
  // The last shape of the previous frame left its glow and highlight in GL;
  // the axis arrows and light markers are drawn as in a fresh context.
  if (lighting) SetMaterialDefaults();
}

void EndMaterialFrame() { State() = FrameMaterial(); }

bool IsLightingEnabledNow() { return State().active ? State().lighting : glIsEnabled(GL_LIGHTING); }

bool IsColorMaterialEnabledNow() {
  return State().active ? State().colorMaterial : glIsEnabled(GL_COLOR_MATERIAL);
}

void SetMaterialEmission(const float rgba[4]) {
  if (Update(State().emission, rgba, 4)) glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, rgba);
}

void SetMaterialSpecular(const float rgba[4]) {
  if (Update(State().specular, rgba, 4)) glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, rgba);
}

void SetMaterialShininess(float exponent) {
  if (Update(State().shininess, &exponent, 1)) glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, exponent);
}

void SetMaterialDefaults() {
  static const float kNone[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  SetMaterialEmission(kNone);
  SetMaterialSpecular(kNone);
  SetMaterialShininess(0.0f);
}

}  // namespace OpenGL
