// The nodes that set up a scene's surroundings rather than its shapes: the
// viewpoint, the navigation settings, the background and the lights. They sit
// among a grouping node's children like shapes, so the tree shows them where
// the page puts them; they have no bounding box and no "Render" row of their own.
#pragma once

#include <string>

#include "X3D/X3DNodeAbstracts.h"

// The base of the environment nodes: a bounded object without the bounding
// rows, so the grid lists only the node's own fields.
class X3DEnvironmentNode : public X3DBoundedObject {
public:
  static constexpr const char* TypeName = "X3DEnvironmentNode";
  ~X3DEnvironmentNode() override;

protected:
  X3DEnvironmentNode();
  void RegisterProperties() { X3DChildNode::RegisterProperties(); }
  const wchar_t* ReadText(const wchar_t* name) const;  // null when absent or not a text
};

// Where the scene is first seen from, in the coordinates of its parent group.
class Viewpoint : public X3DEnvironmentNode {
public:
  static constexpr const char* TypeName = "Viewpoint";
  Viewpoint();
  ~Viewpoint() override;

  SFVec3f GetPosition() const;            // (0, 0, 10) when absent
  SFRotation GetOrientation() const;     // axis (0, 0, 1), angle 0 when absent
  float GetFieldOfView() const;           // pi/4 when absent
  const wchar_t* GetDescription() const;  // null when absent

protected:
  void RegisterProperties();
};

// How the viewer is asked to move and light: the headlight, speed and type.
class NavigationInfo : public X3DEnvironmentNode {
public:
  static constexpr const char* TypeName = "NavigationInfo";
  NavigationInfo();
  ~NavigationInfo() override;

  bool GetHeadlight() const;       // true when absent
  float GetSpeed() const;          // 1 when absent
  const wchar_t* GetType() const;  // null when absent

protected:
  void RegisterProperties();
};

// What lies behind everything: the sky's first colour clears the canvas.
class Background : public X3DEnvironmentNode {
public:
  static constexpr const char* TypeName = "Background";
  Background();
  ~Background() override;

  SFColor GetSkyColor() const;  // (0, 0, 0) when absent

protected:
  void RegisterProperties();
};

// The fields every light has. A light that is not global lights its siblings
// and their descendants only.
class X3DLightNode : public X3DEnvironmentNode {
public:
  static constexpr const char* TypeName = "X3DLightNode";
  ~X3DLightNode() override;

  bool GetOn() const;                 // true when absent
  SFColor GetColor() const;           // (1, 1, 1) when absent
  float GetIntensity() const;         // 1 when absent
  float GetAmbientIntensity() const;  // 0 when absent
  bool GetGlobal() const;             // the class's default when absent
  // The name a message gives the light: 'DEF name' (type), or the type alone.
  std::wstring GetLabel() const;

protected:
  explicit X3DLightNode(bool globalByDefault);
  void RegisterProperties();

private:
  bool globalByDefault;
};

class DirectionalLight : public X3DLightNode {
public:
  static constexpr const char* TypeName = "DirectionalLight";
  DirectionalLight();  // not global
  ~DirectionalLight() override;

  SFVec3f GetDirection() const;  // (0, 0, -1) when absent

protected:
  void RegisterProperties();
};

// A light at a point whose strength falls off with distance; global unless the page says otherwise.
class X3DPointSourceLight : public X3DLightNode {
public:
  static constexpr const char* TypeName = "X3DPointSourceLight";
  ~X3DPointSourceLight() override;

  SFVec3f GetLocation() const;     // (0, 0, 0) when absent
  SFVec3f GetAttenuation() const;  // (1, 0, 0) when absent
  float GetRadius() const;         // 100 when absent

protected:
  X3DPointSourceLight();
  void RegisterProperties();
};

class PointLight : public X3DPointSourceLight {
public:
  static constexpr const char* TypeName = "PointLight";
  PointLight();
  ~PointLight() override;
};

class SpotLight : public X3DPointSourceLight {
public:
  static constexpr const char* TypeName = "SpotLight";
  SpotLight();
  ~SpotLight() override;

  SFVec3f GetDirection() const;  // (0, 0, -1) when absent
  float GetBeamWidth() const;    // pi/2 when absent
  float GetCutOffAngle() const;  // pi/4 when absent

protected:
  void RegisterProperties();
};

namespace EnvironmentDefaults {
constexpr float kPi = 3.14159265358979323846f;
constexpr SFVec3f kViewpointPosition{0.0f, 0.0f, 10.0f};
constexpr SFRotation kViewpointOrientation{0.0f, 0.0f, 1.0f, 0.0f};
constexpr float kFieldOfView = kPi / 4;
constexpr SFVec3f kLightDirection{0.0f, 0.0f, -1.0f};
constexpr SFVec3f kAttenuation{1.0f, 0.0f, 0.0f};
constexpr float kRadius = 100.0f;
constexpr float kBeamWidth = kPi / 2;
constexpr float kCutOffAngle = kPi / 4;
}  // namespace EnvironmentDefaults
