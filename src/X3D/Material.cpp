// The Material: lighting reflectances of a shape's surface.
#include "X3D/PropertyCatalog.h"
#include "X3D/X3DNodeSimple.h"

namespace {
// What the colour accessors answer for a material that lacks the property.
constexpr SFColor kMissingColor{0.3f, 0.6f, 0.3f};
}  // namespace

// The diffuse color is the one field a caller chooses at construction; the others start from the
// fixed values in RegisterProperties.
Material::Material(float r, float g, float b) {
  typeName = TypeName;
  GetData();
  RegisterProperties({r, g, b});
}

Material::~Material() { DestroyData(); }

// The values stored here are the defaults of a new material. They are separate from the fallbacks
// in the getters, which come into play when a property is absent, so changing one does not change
// the other.
void Material::RegisterProperties(const SFColor& diffuse) {
  X3DMaterialNode::RegisterProperties();
  SetFloatProperty(PropertyCatalog::AmbientIntensity(), 0.2f);
  AddDescriptor(PropertyCatalog::AmbientIntensity(), PropertyKind::Float, BoundCode::Zero, BoundCode::One);
  SetColorProperty(PropertyCatalog::DiffuseColor(), diffuse.r, diffuse.g, diffuse.b);
  AddDescriptor(PropertyCatalog::DiffuseColor(), PropertyKind::Color, BoundCode::None, BoundCode::None);
  SetColorProperty(PropertyCatalog::EmissiveColor(), 0.0f, 0.0f, 0.0f);
  AddDescriptor(PropertyCatalog::EmissiveColor(), PropertyKind::Color, BoundCode::None, BoundCode::None);
  SetFloatProperty(PropertyCatalog::Shininess(), 0.2f);
  AddDescriptor(PropertyCatalog::Shininess(), PropertyKind::Float, BoundCode::Zero, BoundCode::One);
  SetColorProperty(PropertyCatalog::SpecularColor(), 0.0f, 0.0f, 0.0f);
  AddDescriptor(PropertyCatalog::SpecularColor(), PropertyKind::Color, BoundCode::None, BoundCode::None);
  SetFloatProperty(PropertyCatalog::Transparency(), 0.0f);
  AddDescriptor(PropertyCatalog::Transparency(), PropertyKind::Float, BoundCode::Zero, BoundCode::One);
}

// A new material answers the registered 0.2, and one that lacks the property answers 0. Shininess
// works the same way.
float Material::GetAmbientIntensity() const { return ReadFloat(PropertyCatalog::AmbientIntensity(), 0.0f); }
SFColor Material::GetDiffuseColor() const { return ReadColor(PropertyCatalog::DiffuseColor(), kMissingColor); }
// A missing emissive color reads as kMissingColor, not as the black that RegisterProperties
// stores.
SFColor Material::GetEmissiveColor() const { return ReadColor(PropertyCatalog::EmissiveColor(), kMissingColor); }
float Material::GetShininess() const { return ReadFloat(PropertyCatalog::Shininess(), 0.0f); }
SFColor Material::GetSpecularColor() const { return ReadColor(PropertyCatalog::SpecularColor(), kMissingColor); }
float Material::GetTransparency() const { return ReadFloat(PropertyCatalog::Transparency(), 0.0f); }

namespace {

// Turns the x, y, z of the overwritten triple back into r, g, b. If there was no earlier value,
// the result is the color the getter would have given for the missing property, so callers see one
// consistent answer.
SFColor ReplaceColor(bool existed, const SFVec3f& previous) {
  return existed ? SFColor{previous.x, previous.y, previous.z} : kMissingColor;
}

}  // namespace

// Returns the color that was there before the call. If the material held 0.8, 0.8, 0.8 and is set
// to 1, 0, 0, the caller gets 0.8, 0.8, 0.8 back and can restore it later.
SFColor Material::SetDiffuseColor(float r, float g, float b) {
  SFVec3f previous{};
  const bool existed = OverwriteTriple(PropertyCatalog::DiffuseColor(), PropertyKind::Color, r, g, b, previous);
  return ReplaceColor(existed, previous);
}

SFColor Material::SetSpecularColor(float r, float g, float b) {
  SFVec3f previous{};
  const bool existed = OverwriteTriple(PropertyCatalog::SpecularColor(), PropertyKind::Color, r, g, b, previous);
  return ReplaceColor(existed, previous);
}
