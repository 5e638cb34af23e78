// The constant catalogue of property names and their descriptions. The name
// texts are the keys under which the scene nodes store their values and the
// `name` of every PropertyDescriptor, so compare by text, not by address.
#pragma once

namespace PropertyCatalog {

struct Entry {
  const wchar_t* name;
  const wchar_t* description;
};

constexpr int Count = 38;
extern const Entry Entries[Count];

// One accessor per entry: the entry's name text.
const wchar_t* Name();  // only the grid's caption row; no node stores it
const wchar_t* AmbientModel();
const wchar_t* LightSourcePosition();
const wchar_t* AmbientLightColor();
const wchar_t* DiffuseLightColor();
const wchar_t* SpecularLightColor();
const wchar_t* BBoxCenter();
const wchar_t* BBoxSize();
const wchar_t* Render();
const wchar_t* Size();
const wchar_t* Solid();
const wchar_t* AmbientIntensity();
const wchar_t* DiffuseColor();
const wchar_t* EmissiveColor();
const wchar_t* Shininess();
const wchar_t* SpecularColor();
const wchar_t* Transparency();
const wchar_t* Scale();
const wchar_t* Translation();
const wchar_t* IsPickable();  // catalogued, registered by no node
const wchar_t* RepeatS();
const wchar_t* RepeatT();
const wchar_t* Url();
const wchar_t* HideChildren();
const wchar_t* Zoom();
const wchar_t* Radius();
const wchar_t* Height();
const wchar_t* BottomRadius();
const wchar_t* Side();
const wchar_t* Top();
const wchar_t* Bottom();
const wchar_t* Rotation();
const wchar_t* Center();
const wchar_t* ScaleOrientation();
const wchar_t* WhichChoice();
const wchar_t* AxisOfRotation();
const wchar_t* Parameter();
const wchar_t* Enabled();

// The entries of the viewpoint, navigation, background and light nodes
// (EnvironmentCatalog.cpp), after the first table and in their own order.
constexpr int EnvironmentCount = 17;
extern const Entry EnvironmentEntries[EnvironmentCount];

const wchar_t* Position();
const wchar_t* Orientation();
const wchar_t* FieldOfView();
const wchar_t* Description();
const wchar_t* Headlight();
const wchar_t* Speed();
const wchar_t* Type();
const wchar_t* SkyColor();
const wchar_t* On();
const wchar_t* Color();
const wchar_t* Intensity();
const wchar_t* Global();
const wchar_t* Direction();
const wchar_t* Location();
const wchar_t* Attenuation();
const wchar_t* BeamWidth();
const wchar_t* CutOffAngle();

}  // namespace PropertyCatalog

// The description of the entry (of either table) whose name equals name
// exactly, or null (also for a null or empty name).
const wchar_t* GetPropertyDescription(const wchar_t* name);
