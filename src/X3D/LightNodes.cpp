// The light nodes: the fields all lights share, the directional light, and the
// point and spot lights with their location and fall-off.
#include "X3D/EnvironmentNodes.h"
#include "X3D/PropertyCatalog.h"

namespace D = EnvironmentDefaults;

// ---- X3DLightNode --------------------------------------------------------------

X3DLightNode::X3DLightNode(bool globalByDefault) : globalByDefault(globalByDefault) { typeName = TypeName; }
// Each destructor in the chain calls DestroyData, so deleting a DirectionalLight runs it there and
// again here. It therefore has to cope with a record that is already gone.
X3DLightNode::~X3DLightNode() { DestroyData(); }

// This is left to the constructors of the concrete lights; the constructor of this class does not
// call it. Derived versions call their base version first, so the fields build up from the general
// to the particular.
void X3DLightNode::RegisterProperties() {
  X3DEnvironmentNode::RegisterProperties();
  SetBoolProperty(PropertyCatalog::On(), true);
  AddDescriptor(PropertyCatalog::On(), PropertyKind::Bool, BoundCode::None, BoundCode::None);
  // The starting value depends on the kind of light: DirectionalLight passes false to the base
  // constructor, X3DPointSourceLight passes true. The member is set in the initializer list, so it
  // is ready before a derived constructor registers anything.
  SetBoolProperty(PropertyCatalog::Global(), globalByDefault);
  AddDescriptor(PropertyCatalog::Global(), PropertyKind::Bool, BoundCode::None, BoundCode::None);
  SetColorProperty(PropertyCatalog::Color(), 1.0f, 1.0f, 1.0f);
  AddDescriptor(PropertyCatalog::Color(), PropertyKind::Color, BoundCode::None, BoundCode::None);
  SetFloatProperty(PropertyCatalog::Intensity(), 1.0f);
  // Intensity and ambient intensity are both bounded by Zero and One, and start at opposite ends
  // of that range: 1 here, 0 for the ambient part.
  AddDescriptor(PropertyCatalog::Intensity(), PropertyKind::Float, BoundCode::Zero, BoundCode::One);
  SetFloatProperty(PropertyCatalog::AmbientIntensity(), 0.0f);
  AddDescriptor(PropertyCatalog::AmbientIntensity(), PropertyKind::Float, BoundCode::Zero, BoundCode::One);
}

bool X3DLightNode::GetOn() const { return ReadBool(PropertyCatalog::On(), true); }
SFColor X3DLightNode::GetColor() const { return ReadColor(PropertyCatalog::Color(), {1.0f, 1.0f, 1.0f}); }
float X3DLightNode::GetIntensity() const { return ReadFloat(PropertyCatalog::Intensity(), 1.0f); }
float X3DLightNode::GetAmbientIntensity() const { return ReadFloat(PropertyCatalog::AmbientIntensity(), 0.0f); }
// The fallback is the same member that supplied the registered value, so a light without the
// property still answers as its kind does: false for a directional light, true for a point or spot
// light.
bool X3DLightNode::GetGlobal() const { return ReadBool(PropertyCatalog::Global(), globalByDefault); }

// A light with the DEF name Lamp and the type name PointLight is labelled 'Lamp' (PointLight).
// Without a DEF name the label is the bare type name, with no quotes or brackets.
std::wstring X3DLightNode::GetLabel() const {
  std::wstring type;
  // Widening one char at a time is enough because the type names are plain ASCII; a multi-byte
  // name would come out garbled.
  for (const char* c = GetTypeName(); *c != '\0'; ++c) type += static_cast<wchar_t>(*c);
  return GetDefName().empty() ? type : L"'" + GetDefName() + L"' (" + type + L")";
}

// ---- DirectionalLight ----------------------------------------------------------

DirectionalLight::DirectionalLight() : X3DLightNode(false) {
  typeName = TypeName;
  GetData();
  RegisterProperties();
}

DirectionalLight::~DirectionalLight() { DestroyData(); }

// The direction starts at the shared default that SpotLight also uses. GetDirection falls back to
// the same constant, so a change to it reaches both the registered value and the answer for a
// missing property.
void DirectionalLight::RegisterProperties() {
  X3DLightNode::RegisterProperties();
  const SFVec3f d = D::kLightDirection;
  SetVectorProperty(PropertyCatalog::Direction(), d.x, d.y, d.z);
  AddDescriptor(PropertyCatalog::Direction(), PropertyKind::Vector, BoundCode::Lowest, BoundCode::Highest);
}

SFVec3f DirectionalLight::GetDirection() const { return ReadVector(PropertyCatalog::Direction(), D::kLightDirection); }

// ---- X3DPointSourceLight -------------------------------------------------------

X3DPointSourceLight::X3DPointSourceLight() : X3DLightNode(true) { typeName = TypeName; }
X3DPointSourceLight::~X3DPointSourceLight() { DestroyData(); }

// Adds what the point and spot lights have in common. Location may take any sign, but attenuation
// and radius have Zero as their lower bound.
void X3DPointSourceLight::RegisterProperties() {
  X3DLightNode::RegisterProperties();
  SetVectorProperty(PropertyCatalog::Location(), 0.0f, 0.0f, 0.0f);
  AddDescriptor(PropertyCatalog::Location(), PropertyKind::Vector, BoundCode::Lowest, BoundCode::Highest);
  const SFVec3f a = D::kAttenuation;
  // The three attenuation coefficients travel as the x, y and z of one vector, so GetAttenuation
  // returns them in that order.
  SetVectorProperty(PropertyCatalog::Attenuation(), a.x, a.y, a.z);
  AddDescriptor(PropertyCatalog::Attenuation(), PropertyKind::Vector, BoundCode::Zero, BoundCode::Highest);
  SetFloatProperty(PropertyCatalog::Radius(), D::kRadius);
  AddDescriptor(PropertyCatalog::Radius(), PropertyKind::Float, BoundCode::Zero, BoundCode::Highest);
}

SFVec3f X3DPointSourceLight::GetLocation() const {
  return ReadVector(PropertyCatalog::Location(), {0.0f, 0.0f, 0.0f});
}
SFVec3f X3DPointSourceLight::GetAttenuation() const {
  return ReadVector(PropertyCatalog::Attenuation(), D::kAttenuation);
}
float X3DPointSourceLight::GetRadius() const { return ReadFloat(PropertyCatalog::Radius(), D::kRadius); }

PointLight::PointLight() {
  typeName = TypeName;
  GetData();
  // By now the base constructors have set the global default to true, which the registration
  // stores as the starting value.
  RegisterProperties();
}

PointLight::~PointLight() { DestroyData(); }

// ---- SpotLight -----------------------------------------------------------------

SpotLight::SpotLight() {
  typeName = TypeName;
  GetData();
  RegisterProperties();
}

SpotLight::~SpotLight() { DestroyData(); }

// Runs the whole chain first, so the common light fields and the location, attenuation and radius
// are in place before the cone is added.
void SpotLight::RegisterProperties() {
  X3DPointSourceLight::RegisterProperties();
  const SFVec3f d = D::kLightDirection;
  SetVectorProperty(PropertyCatalog::Direction(), d.x, d.y, d.z);
  AddDescriptor(PropertyCatalog::Direction(), PropertyKind::Vector, BoundCode::Lowest, BoundCode::Highest);
  SetFloatProperty(PropertyCatalog::BeamWidth(), D::kBeamWidth);
  // Both cone angles are in radians. Their lower bound is AboveZero, not the Zero used for the
  // radius, and the upper bound is HalfPi.
  AddDescriptor(PropertyCatalog::BeamWidth(), PropertyKind::Float, BoundCode::AboveZero, BoundCode::HalfPi);
  SetFloatProperty(PropertyCatalog::CutOffAngle(), D::kCutOffAngle);
  AddDescriptor(PropertyCatalog::CutOffAngle(), PropertyKind::Float, BoundCode::AboveZero, BoundCode::HalfPi);
}

SFVec3f SpotLight::GetDirection() const { return ReadVector(PropertyCatalog::Direction(), D::kLightDirection); }
float SpotLight::GetBeamWidth() const { return ReadFloat(PropertyCatalog::BeamWidth(), D::kBeamWidth); }
float SpotLight::GetCutOffAngle() const { return ReadFloat(PropertyCatalog::CutOffAngle(), D::kCutOffAngle); }
