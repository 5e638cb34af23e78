#include "render/LightScope.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "Wexo_Wrapper/WexoAPI.h"
#include "X3D/EnvironmentNodes.h"
#include "X3D/EnvironmentPlacement.h"
#include "X3D/TransformMatrix.h"
#include "X3D/X3DNodeSimple.h"
#include "render/ViewCamera.h"

namespace OpenGL {

namespace {

constexpr int kLightUnits = 8;
constexpr double kDegreesPerRadian = 180.0 / 3.14159265358979323846;

// Where a unit's light reaches: the light's place and its radius, both in the
// frame's model space (the view lives in the projection).
struct Reach {
  bool limited = false;  // false: reaches everything
  float at[3] = {0, 0, 0};
  float radius = 0;
};

// The frame's light units and the lights already reported for lack of one.
// A global light as the frame's first walk found it, with the matrix of its place.
struct PlacedLight {
  const X3DLightNode* light;
  Matrix4 matrix;
};

struct SceneLightState {
  bool lit = false;
  int frameFirstUnit = 0;  // the first unit after the World's lights
  int nextUnit = 0;        // the first unit not in use
  Reach reach[kLightUnits];
  const Scene* reportedScene = nullptr;
  std::set<const X3DLightNode*> reported;
  // What the frame's first walk found, for its later slices.
  std::vector<PlacedLight> globalLights;
  const Background* background = nullptr;
};

SceneLightState& State() {
  static SceneLightState state;
  return state;
}

GLenum Unit(int index) { return GL_LIGHT0 + static_cast<GLenum>(index); }

void SetColours(GLenum unit, const SFColor& colour, float intensity, float ambientIntensity) {
  const GLfloat direct[4] = {colour.r * intensity, colour.g * intensity, colour.b * intensity, 1.0f};
  const GLfloat ambient[4] = {colour.r * ambientIntensity, colour.g * ambientIntensity, colour.b * ambientIntensity,
                              1.0f};
  glLightfv(unit, GL_DIFFUSE, direct);
  glLightfv(unit, GL_SPECULAR, direct);
  glLightfv(unit, GL_AMBIENT, ambient);
}

// A light that GL treats as infinitely far, shining along direction; no
// attenuation and no spot, whatever the unit held before.
void SetDirectional(GLenum unit, const SFVec3f& direction) {
  const GLfloat towardsLight[4] = {-direction.x, -direction.y, -direction.z, 0.0f};
  glLightfv(unit, GL_POSITION, towardsLight);
  glLightf(unit, GL_SPOT_CUTOFF, 180.0f);
  glLightf(unit, GL_SPOT_EXPONENT, 0.0f);
  glLightf(unit, GL_CONSTANT_ATTENUATION, 1.0f);
  glLightf(unit, GL_LINEAR_ATTENUATION, 0.0f);
  glLightf(unit, GL_QUADRATIC_ATTENUATION, 0.0f);
}

// The model-view matrix's image of a point, and the largest factor by which it stretches a length.
void ToModelSpace(const float local[3], float placed[3], float& stretch) {
  GLfloat m[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, m);
  for (int row = 0; row < 3; ++row) {
    placed[row] = m[row] * local[0] + m[4 + row] * local[1] + m[8 + row] * local[2] + m[12 + row];
  }
  stretch = 0;
  for (int column = 0; column < 3; ++column) {
    const float* c = m + 4 * column;
    stretch = std::max(stretch, std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]));
  }
}

Reach ReachOf(const X3DPointSourceLight& light) {
  Reach reach;
  const SFVec3f at = light.GetLocation();
  const float local[3] = {at.x, at.y, at.z};
  float stretch = 1;
  ToModelSpace(local, reach.at, stretch);
  reach.limited = true;
  reach.radius = std::max(light.GetRadius(), 0.0f) * stretch;
  return reach;
}

void SetPointSource(GLenum unit, const X3DPointSourceLight& light) {
  const SFVec3f at = light.GetLocation();
  const GLfloat position[4] = {at.x, at.y, at.z, 1.0f};
  glLightfv(unit, GL_POSITION, position);
  SFVec3f a = light.GetAttenuation();
  if (!(a.x > 0.0f || a.y > 0.0f || a.z > 0.0f)) a = {1.0f, 0.0f, 0.0f};
  glLightf(unit, GL_CONSTANT_ATTENUATION, std::max(a.x, 0.0f));
  glLightf(unit, GL_LINEAR_ATTENUATION, std::max(a.y, 0.0f));
  glLightf(unit, GL_QUADRATIC_ATTENUATION, std::max(a.z, 0.0f));
  const auto* spot = dynamic_cast<const SpotLight*>(&light);
  if (spot == nullptr) {
    glLightf(unit, GL_SPOT_CUTOFF, 180.0f);
    glLightf(unit, GL_SPOT_EXPONENT, 0.0f);
    return;
  }
  const SFVec3f d = spot->GetDirection();
  const GLfloat direction[3] = {d.x, d.y, d.z};
  glLightfv(unit, GL_SPOT_DIRECTION, direction);
  const SpotShape shape = SpotShapeOf(spot->GetBeamWidth(), spot->GetCutOffAngle());
  glLightf(unit, GL_SPOT_CUTOFF, shape.cutoffDegrees);
  glLightf(unit, GL_SPOT_EXPONENT, shape.exponent);
}

// Takes the next unit for light under the current model-view matrix; false
// (after the one report) when none is left.
bool SwitchOn(const X3DLightNode& light) {
  SceneLightState& state = State();
  if (state.nextUnit >= kLightUnits) {
    if (state.reported.insert(&light).second) {
      const std::wstring line = L"OpenGL::SceneLights: More than " + std::to_wstring(kLightUnits) +
                                L" lights shine at once; the light " + light.GetLabel() + L" is left out.\n";
      Console::WriteWarning(line.c_str());
    }
    return false;
  }
  const int index = state.nextUnit++;
  const GLenum unit = Unit(index);
  SetColours(unit, light.GetColor(), light.GetIntensity(), light.GetAmbientIntensity());
  state.reach[index] = Reach();
  if (const auto* directional = dynamic_cast<const DirectionalLight*>(&light)) {
    SetDirectional(unit, directional->GetDirection());
  } else if (const auto* point = dynamic_cast<const X3DPointSourceLight*>(&light)) {
    SetPointSource(unit, *point);
    state.reach[index] = ReachOf(*point);
  }
  glEnable(unit);
  return true;
}

void SwitchOnHeadlight(const ViewCamera& camera) {
  SceneLightState& state = State();
  if (state.nextUnit >= kLightUnits) return;  // the World's lights fill every unit
  state.reach[state.nextUnit] = Reach();
  const GLenum unit = Unit(state.nextUnit++);
  const float forward[3] = {0.0f, 0.0f, -1.0f};
  float along[3];
  camera.DirectionToWorld(forward, along);
  SetColours(unit, {1.0f, 1.0f, 1.0f}, 1.0f, 0.0f);
  SetDirectional(unit, {along[0], along[1], along[2]});
  glEnable(unit);
}

void SwitchOff(int fromUnit) {
  SceneLightState& state = State();
  for (int i = fromUnit; i < state.nextUnit; ++i) glDisable(Unit(i));
  state.nextUnit = std::min(state.nextUnit, fromUnit);
}

}  // namespace

SpotShape SpotShapeOf(float beamWidth, float cutOffAngle) {
  const double cutOff = std::clamp(static_cast<double>(cutOffAngle), 0.0, 3.14159265358979323846 / 2);
  SpotShape shape{static_cast<float>(cutOff * kDegreesPerRadian), 0.0f};
  if (!(beamWidth < cutOffAngle)) return shape;
  const double halfway = (std::max(0.0, static_cast<double>(beamWidth)) + cutOff) * 0.5;
  const double exponent = std::log(0.5) / std::log(std::cos(halfway));
  shape.exponent = static_cast<float>(std::clamp(exponent, 0.0, 128.0));
  return shape;
}

const Background* BeginSceneLights(World& world, const ViewCamera& camera, Scene* scene, int firstUnit, bool lit,
                                   bool walkScene) {
  SceneLightState& state = State();
  if (state.reportedScene != scene) {
    state.reported.clear();  // another page: its lights are reported afresh
    state.reportedScene = scene;
  }
  state.lit = lit;
  state.frameFirstUnit = state.nextUnit = std::min(firstUnit, kLightUnits);
  glPushMatrix();
  glLoadIdentity();
  if (lit && world.GetHeadlight()) SwitchOnHeadlight(camera);
  if (walkScene) {
    // The walk visits every group: a frame drawn in slices takes it once.
    state.globalLights.clear();
    state.background = nullptr;
    if (scene != nullptr) {
      ForEachEnvironmentNode(*scene, [&state](X3DEnvironmentNode& node, const ShapePlacement& placed) {
        if (state.background == nullptr) state.background = dynamic_cast<const Background*>(&node);
        const auto* light = dynamic_cast<const X3DLightNode*>(&node);
        if (light != nullptr && light->GetGlobal()) state.globalLights.push_back({light, placed.matrix});
      });
    }
  }
  for (const PlacedLight& placed : state.globalLights) {
    if (!lit || !placed.light->GetOn()) continue;
    glLoadIdentity();
    glMultMatrixf(placed.matrix.m);
    SwitchOn(*placed.light);
  }
  glPopMatrix();
  return state.background;
}

void EndSceneLights() {
  SceneLightState& state = State();
  SwitchOff(state.frameFirstUnit);
  state.lit = false;
}

GroupLights::GroupLights(X3DGroupingNode& group) : firstUnit(State().nextUnit) {
  if (!State().lit) return;
  for (X3DBoundedObject* child : group.GetChildren()) {
    const auto* light = dynamic_cast<const X3DLightNode*>(child);
    if (light != nullptr && light->GetOn() && !light->GetGlobal()) SwitchOn(*light);
  }
}

GroupLights::~GroupLights() {
  if (State().lit) SwitchOff(firstUnit);
}

ShapeLights::ShapeLights(const X3DSpatialGeometryNode& geometry) {
  const SceneLightState& state = State();
  if (!state.lit) return;
  bool anyLimited = false;
  for (int i = state.frameFirstUnit; i < state.nextUnit; ++i) anyLimited = anyLimited || state.reach[i].limited;
  if (!anyLimited) return;  // the usual case: no matrix read at all
  // The geometry's bounding sphere: its centre and half the diagonal of its size.
  const SFVec3f size = geometry.GetSize();
  const float origin[3] = {0, 0, 0};
  float centre[3];
  float stretch = 1;
  ToModelSpace(origin, centre, stretch);
  const float bounding = 0.5f * std::sqrt(size.x * size.x + size.y * size.y + size.z * size.z) * stretch;
  for (int i = state.frameFirstUnit; i < state.nextUnit; ++i) {
    const Reach& reach = state.reach[i];
    if (!reach.limited) continue;
    const float dx = centre[0] - reach.at[0], dy = centre[1] - reach.at[1], dz = centre[2] - reach.at[2];
    if (std::sqrt(dx * dx + dy * dy + dz * dz) - bounding <= reach.radius) continue;
    glDisable(Unit(i));
    switchedOff |= 1u << i;
  }
}

ShapeLights::~ShapeLights() {
  for (int i = 0; i < kLightUnits; ++i) {
    if ((switchedOff & (1u << i)) != 0) glEnable(Unit(i));
  }
}

}  // namespace OpenGL
