// The World (view state and its light sources) and the light source node.
#include <algorithm>
#include <cwchar>
#include <stdexcept>

#include "X3D/DescriptorLists.h"
#include "X3D/PropertyCatalog.h"
#include "X3D/X3DNodeSimple.h"

// ---- LightSource ---------------------------------------------------------------

LightSource::LightSource(float x, float y, float z, float ambientR, float ambientG, float ambientB, float diffuseR,
                         float diffuseG, float diffuseB, float specularR, float specularG, float specularB) {
  typeName = TypeName;
  GetData();
  // The twelve floats are taken in threes, in the order position, ambient, diffuse, specular;
  // RegisterProperties relies on that order.
  RegisterProperties({x, y, z}, {ambientR, ambientG, ambientB}, {diffuseR, diffuseG, diffuseB},
                     {specularR, specularG, specularB});
}

LightSource::~LightSource() { DestroyData(); }

void LightSource::RegisterProperties(const SFVec3f& position, const SFColor& ambient, const SFColor& diffuse,
                                     const SFColor& specular) {
  X3DChildNode::RegisterProperties();
  SetBoolProperty(PropertyCatalog::Render(), true);
  AddDescriptor(PropertyCatalog::Render(), PropertyKind::Bool, BoundCode::None, BoundCode::None);
  SetVectorProperty(PropertyCatalog::LightSourcePosition(), position.x, position.y, position.z);
  AddDescriptor(PropertyCatalog::LightSourcePosition(), PropertyKind::Vector, BoundCode::Lowest, BoundCode::Highest);
  SetColorProperty(PropertyCatalog::AmbientLightColor(), ambient.r, ambient.g, ambient.b);
  AddDescriptor(PropertyCatalog::AmbientLightColor(), PropertyKind::Color, BoundCode::None, BoundCode::None);
  SetColorProperty(PropertyCatalog::DiffuseLightColor(), diffuse.r, diffuse.g, diffuse.b);
  AddDescriptor(PropertyCatalog::DiffuseLightColor(), PropertyKind::Color, BoundCode::None, BoundCode::None);
  SetColorProperty(PropertyCatalog::SpecularLightColor(), specular.r, specular.g, specular.b);
  AddDescriptor(PropertyCatalog::SpecularLightColor(), PropertyKind::Color, BoundCode::None, BoundCode::None);
}

// The fallbacks in these getters count only when the entry is missing from the map; the
// constructor stores all four, so normally the stored value is returned.
SFVec3f LightSource::GetLightSourcePosition() const {
  return ReadVector(PropertyCatalog::LightSourcePosition(), {-4.0f, 4.0f, -3.0f});
}
SFColor LightSource::GetAmbientLightColor() const {
  return ReadColor(PropertyCatalog::AmbientLightColor(), {0.2f, 0.2f, 0.2f});
}
SFColor LightSource::GetDiffuseLightColor() const {
  return ReadColor(PropertyCatalog::DiffuseLightColor(), {1.0f, 1.0f, 1.0f});
}
SFColor LightSource::GetSpecularLightColor() const {
  return ReadColor(PropertyCatalog::SpecularLightColor(), {1.0f, 1.0f, 1.0f});
}

// ---- World ---------------------------------------------------------------------

World::World() {
  typeName = TypeName;
  GetData();
  RegisterProperties();
  // The default light: upper left, in front of the scene, white with a dim ambient part.
  AddLightSource(VISTREL_NEW(LightSource, -4.0f, 4.0f, -4.0f, 0.15f, 0.15f, 0.15f, 0.75f, 0.75f, 0.75f, 0.75f, 0.75f,
                             0.75f));
}

World::~World() {
  if (data != nullptr) {
    // The children are deleted while the record still exists, and clearing the list leaves no
    // pointer to a deleted light when DestroyData releases the rest.
    DeleteChildren();
    static_cast<WorldData*>(data)->lightSources.clear();
  }
  DestroyData();
}

WorldData* World::GetData() { return EnsureData<WorldData>(__FILE__, __LINE__); }

void World::RegisterProperties() {
  X3DNode::RegisterProperties();
  // Zoom gets a value but no descriptor, so it can be read and set by name without appearing among
  // the rows of GetDescriptors.
  SetFloatProperty(PropertyCatalog::Zoom(), 1.0f);
  SetColorProperty(PropertyCatalog::AmbientModel(), 0.6f, 0.6f, 0.6f);
  AddDescriptor(PropertyCatalog::AmbientModel(), PropertyKind::Color, BoundCode::None, BoundCode::None);
}

void World::AddLightSource(LightSource* light) {
  // Null is dropped here, so a null light never enters the list through this method.
  if (light != nullptr) GetData()->lightSources.push_back(light);
}

// This is the live list, not a copy: adding a light while iterating over it can invalidate the
// iterators.
const std::vector<LightSource*>& World::GetLightSources() { return GetData()->lightSources; }

int World::GetLightSourceCount() { return static_cast<int>(GetData()->lightSources.size()); }

LightSource* World::GetLightSource(int nIndex) {
  const auto& lights = GetData()->lightSources;
  // An empty list has no first light to fall back to, so this is the one case that throws.
  if (lights.empty()) throw std::invalid_argument("X3DWorld::GetLightSource() Argument 'nIndex' must be in valid range!");
  // Out of range in either direction falls back to the first light.
  if (nIndex < 0 || nIndex >= static_cast<int>(lights.size())) nIndex = 0;
  return lights[static_cast<size_t>(nIndex)];
}

void World::SetOrthographic(bool value) {
  // Setting the present value again must not raise projectionChanged; the flag is only raised
  // here, not lowered.
  if (value == orthographic) return;
  orthographic = value;
  projectionChanged = true;
}

void World::SetLightingEnabled(bool value) {
  if (value == lightingEnabled) return;
  // Lighting raises the same flag as the projection, so whoever reads the flag cannot tell which
  // of the two changed.
  lightingEnabled = value;
  projectionChanged = true;
}

float World::GetZoom() const { return ReadFloat(PropertyCatalog::Zoom(), 0.0f); }

// Returns the zoom that was replaced, or 0 when there was none: on a new World SetZoom(2) returns
// 1. The old value must be read first because SetFloatProperty overwrites the same entry. The new
// value is stored without a range check.
float World::SetZoom(float z) {
  PropertyValue* zoom = FindProperty(PropertyCatalog::Zoom());
  const float previous = zoom != nullptr ? zoom->w1.f : 0.0f;
  SetFloatProperty(PropertyCatalog::Zoom(), z);
  return previous;
}

// The constructor registers no headlight, so this is false until SetHeadlight has stored a value.
bool World::GetHeadlight() const { return ReadBool(PropertyCatalog::Headlight(), false); }

namespace {

bool IsHeadlightRow(const PropertyDescriptor& descriptor) {
  // Compares the text rather than the pointers, so a row matches whichever copy of the name it
  // holds.
  return std::wcscmp(descriptor.name, PropertyCatalog::Headlight()) == 0;
}

}  // namespace

void World::SetHeadlight(bool on) {
  const std::vector<PropertyDescriptor>& rows = GetDescriptors();
  // The row is added only when absent, so switching on and off repeatedly keeps a single row.
  // Switching off stores false and leaves the row; DropHeadlight removes both.
  if (std::none_of(rows.begin(), rows.end(), IsHeadlightRow)) {
    AddDescriptor(PropertyCatalog::Headlight(), PropertyKind::Bool, BoundCode::None, BoundCode::None);
  }
  SetBoolProperty(PropertyCatalog::Headlight(), on);
}

void World::DropHeadlight() {
  // SetHeadlight stores a Bool, which holds no text block, so the entry can be erased without
  // releasing one.
  GetData()->properties.erase(PropertyCatalog::Headlight());
  // The list is rebuilt from the empty one without the headlight row: AmbientModel and Headlight
  // become AmbientModel alone.
  const DescriptorLists::List* kept = DescriptorLists::Empty();
  for (const PropertyDescriptor& descriptor : GetDescriptors()) {
    if (!IsHeadlightRow(descriptor)) kept = DescriptorLists::Extended(kept, descriptor);
  }
  // Assigned only after the loop, because the loop is still reading the current list through
  // GetDescriptors.
  descriptors = kept;
}
