// The scene's own lights in the frame's eight fixed-function light units. The
// World's light sources take the first units, then the headlight, then every
// global light of the scene (placed by its groups), then the lights of the
// groups being drawn: a light that is not global shines on its siblings and
// their descendants only, so a group's lights are switched on as the walk
// enters the group, under the group's matrix, and off as it leaves. A light
// for which no unit is left is reported once on the console, naming it.
//
// How the fields become GL light parameters:
//   diffuse and specular = color * intensity, ambient = color * ambientIntensity;
//   a directional light is a light at infinity opposite its direction;
//   attenuation (constant, linear, quadratic) are GL's three factors (all
//   three 0 counts as 1 0 0); GL divides by them even where their sum is below 1;
//   the radius is applied per shape: a point or spot light stays off for a
//   shape whose bounding sphere lies wholly beyond it, and lights all of a
//   shape that it reaches in part;
//   a spot's cut-off is cutOffAngle in degrees (at most 90); its exponent is 0
//   when beamWidth reaches cutOffAngle, otherwise the one that halves the light
//   midway between the two angles, as a linear fall-off from beamWidth to
//   cutOffAngle does (at most 128).
#pragma once

#include <cstdint>

class Background;
class Scene;
class World;
class X3DGroupingNode;
class X3DLightNode;
class X3DSpatialGeometryNode;

namespace OpenGL {

struct ViewCamera;

// GL's spot parameters for a spot light's beam width and cut-off angle (radians).
struct SpotShape {
  float cutoffDegrees;
  float exponent;
};
SpotShape SpotShapeOf(float beamWidth, float cutOffAngle);

// Starts a frame's lights: firstUnit is the first light unit the World's own
// lights left free. With lighting off (lit false) nothing below switches a light on.
// The same walk over the scene finds its first Background, which it answers (null for none).
// Without walkScene (a later slice of a frame, render/FrameSlicing.h) the global
// lights and the Background that the frame's first slice found are taken again.
const Background* BeginSceneLights(World& world, const ViewCamera& camera, Scene* scene, int firstUnit, bool lit,
                                   bool walkScene = true);
// Switches every scene light off again.
void EndSceneLights();

// The lights among a group's children that are not global, on while the
// object lives; made where the walk is about to draw the group's children.
class GroupLights {
public:
  explicit GroupLights(X3DGroupingNode& group);
  ~GroupLights();
  GroupLights(const GroupLights&) = delete;
  GroupLights& operator=(const GroupLights&) = delete;

private:
  int firstUnit;  // the units from here to the frame's next free one are this group's
};

// The lights whose radius does not reach the geometry, under the current
// matrix, switched off while the object lives; made where a shape draws it.
class ShapeLights {
public:
  explicit ShapeLights(const X3DSpatialGeometryNode& geometry);
  ~ShapeLights();
  ShapeLights(const ShapeLights&) = delete;
  ShapeLights& operator=(const ShapeLights&) = delete;

private:
  unsigned switchedOff = 0;  // one bit per light unit
};

}  // namespace OpenGL
