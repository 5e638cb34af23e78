/*
 * Keeps a constant table that pairs property names with the texts describing them, and reads it in
 * two ways. The accessors go from a fixed row number to that row's name, which other code uses as
 * a key. GetPropertyDescription goes the other way, from a name to its text, and continues into
 * the environment table and then the mesh catalogue when this table has no match. Nothing here
 * changes at run time, so calls need no setup and no order among themselves; what must stay in
 * step is each row's position and the index in its accessor.
 */
#include "X3D/PropertyCatalog.h"

#include <cwchar>

#include "X3D/MeshCatalog.h"

namespace PropertyCatalog {

// The order is part of the contract: the accessors below index it.
const Entry Entries[Count] = {
    {L"Name", L"The X3Dom node type name."},
    {L"AmbientModel",
     L"Defines the color of the background light whose light is ambient to the entire scene. Ambient background "
     L"light is omni-directional and omni-present."},
    {L"LightSourcePosition", L"Defines the position of a light source."},
    {L"AmbientLightColor",
     L"Defines the color of an individual light source whose light is ambient to the entire scene. Ambient light "
     L"source light is omni-directional and omni-present and depends only on the number of light sources, not their "
     L"positions with respect to the surface of objects."},
    {L"DiffuseLightColor",
     L"Defines the color of an individual light source whose light is reflected diffuse depending on the relative "
     L"angle to the surface of objects. The more directly the surface of an object faces the light, the more diffuse "
     L"light reflects."},
    {L"SpecularLightColor",
     L"Defines the color of an individual light source whose light is reflected specularly depending on the "
     L"relative angle to the surface of objects. When the angle from the light to the surface is close to the angle "
     L"from the surface to the viewer, the specularColor is added to the diffuse and ambient color calculations."},
    {L"BBoxCenter", L"Center of the bounding box."},
    {L"BBoxSize", L"Size of the bounding box."},
    {L"Render", L"Flag to enable/disable rendering."},
    {L"Size",
     L"The size field specifies the extents of the box along the X-, Y-, and Z-axes respectively and each component "
     L"value shall be greater than zero."},
    {L"Solid", L"Specifies whether back-face culling is used. If solid is TRUE only front faces are drawn."},
    {L"AmbientIntensity",
     L"With lighting: Specifies how much ambient light from light sources this surface shall reflect. Ambient light "
     L"is omni-directional and depends only on the number of light sources, not their positions with respect to the "
     L"surface. Ambient color is calculated as ambient intensity * diffuse color. Without lighting: No effect."},
    {L"DiffuseColor",
     L"With lighting: Reflects the diffuse light of all light sources depending on the angle of the surface with "
     L"respect to the light source. The more directly the surface faces the light, the more diffuse light reflects. "
     L"ALSO The diffuse color, multiplied with ambient intensity, defines the ambient color. Without lighting: "
     L"Reflects the omni-directional light."},
    {L"EmissiveColor",
     L"With lighting: Specifies the 'glowing' of objects. This can be useful for displaying pre-lighted models "
     L"(where the light energy of the room is computed explicitly), or for displaying scientific data. Without "
     L"lighting: No effect."},
    {L"Shininess",
     L"With lighting: Specifies how much specular color from light sources this surface shall reflect. When the "
     L"angle from the light to the surface is close to the angle from the surface to the viewer, the specular color "
     L"is added to the diffuse and ambient color calculations. Lower shininess values produce soft, weaker "
     L"reflection, while higher values result in sharper, brighter reflection. Without lighting: No effect."},
    {L"SpecularColor",
     L"With lighting: Reflects all light sources depending on the shininess and the angle of the surface with "
     L"respect to the light source. When the angle from the light to the surface is close to the angle from the "
     L"surface to the viewer, the specular color is added to the diffuse and ambient color calculations. Lower "
     L"shininess values produce soft, weaker reflection, while higher values result in sharper, brighter "
     L"reflection. Without lighting: No effect."},
    {L"Transparency",
     L"Specifies how 'clear' an object is, with 1.0 being completely transparent, and 0.0 completely opaque."},
    {L"Scale",
     L"Specifies a non-uniform scale of the coordinate system. A value of zero indicates that any child geometry "
     L"shall not be displayed."},
    {L"Translation", L"Specifies a translation to the coordinate system."},
    {L"IsPickable", L"Defines whether the shape is selectable."},
    {L"RepeatS", L"Specifies whether the texture is repeated in s (primary texture) direction."},
    {L"RepeatT", L"Specifies whether the texture is repeated in t (secondary texture) direction."},
    {L"Url", L"Specifies the url to a resource."},
    {L"HideChildren", L"Specifies whether the children are shown or hidden outside the texture."},
    {L"Zoom", L"The zoom factor, applied to the world."},
    {L"Radius", L"The radius of the sphere, or of the cylinder around its axis, greater than zero; for a point or spot "
               L"light, the distance from its location beyond which it lights nothing, 0 or more."},
    {L"Height", L"The extent along the Y-axis, centred on the origin; greater than zero."},
    {L"BottomRadius", L"The radius of the cone's base; greater than zero."},
    {L"Side", L"Specifies whether the curved side is drawn."},
    {L"Top", L"Specifies whether the top cap is drawn."},
    {L"Bottom", L"Specifies whether the bottom cap is drawn."},
    {L"Rotation",
     L"Specifies a rotation of the coordinate system: the axis x, y, z, then the angle in radians, turning "
     L"counter-clockwise as seen looking along the axis towards the origin."},
    {L"Center",
     L"Specifies the point about which the coordinate system is rotated and scaled, relative to the origin."},
    {L"ScaleOrientation",
     L"Specifies a rotation of the coordinate system before the scale is applied, so that the scale acts along "
     L"turned axes: the axis x, y, z, then the angle in radians."},
    {L"WhichChoice",
     L"The index of the one child that is drawn, counted from 0 in the order of the children. A negative index, "
     L"or one past the last child, draws none of them."},
    {L"AxisOfRotation",
     L"The axis about which the children turn to face the viewer, in the local coordinate system; 0 0 0 faces the "
     L"viewer fully. Kept and shown only: the children are drawn without turning."},
    {L"Parameter",
     L"Further information for the target of the link, as keyword=value texts, for example target=_blank."},
    {L"Enabled", L"Specifies whether collisions of the viewer with the children are detected."},
};

// Each accessor hands out the pointer stored in its row, so repeated calls give the same address.
// PropertyStore gains from that: it keeps this table's own text as the key of an entry and
// compares addresses before it compares characters, so a lookup through an accessor normally ends
// in the quick first pass. Returning a separate copy of the text would still work there, but by
// the slower comparison.
const wchar_t* Name() { return Entries[0].name; }
const wchar_t* AmbientModel() { return Entries[1].name; }
const wchar_t* LightSourcePosition() { return Entries[2].name; }
const wchar_t* AmbientLightColor() { return Entries[3].name; }
const wchar_t* DiffuseLightColor() { return Entries[4].name; }
const wchar_t* SpecularLightColor() { return Entries[5].name; }
const wchar_t* BBoxCenter() { return Entries[6].name; }
const wchar_t* BBoxSize() { return Entries[7].name; }
const wchar_t* Render() { return Entries[8].name; }
// The numbers are plain positions that the compiler cannot check against the names. If a row were
// inserted before row 9, this function would return the new row's name, and each accessor after it
// would be off by one as well, so values would be stored and looked up under the wrong keys.
const wchar_t* Size() { return Entries[9].name; }
const wchar_t* Solid() { return Entries[10].name; }
const wchar_t* AmbientIntensity() { return Entries[11].name; }
// Row 12 is a key of its own beside DiffuseLightColor in row 4: one belongs to a surface, the
// other to a light source. Names are matched whole, so the shared beginning and ending never make
// one stand for the other.
const wchar_t* DiffuseColor() { return Entries[12].name; }
const wchar_t* EmissiveColor() { return Entries[13].name; }
const wchar_t* Shininess() { return Entries[14].name; }
const wchar_t* SpecularColor() { return Entries[15].name; }
const wchar_t* Transparency() { return Entries[16].name; }
const wchar_t* Scale() { return Entries[17].name; }
const wchar_t* Translation() { return Entries[18].name; }
const wchar_t* IsPickable() { return Entries[19].name; }
const wchar_t* RepeatS() { return Entries[20].name; }
const wchar_t* RepeatT() { return Entries[21].name; }
const wchar_t* Url() { return Entries[22].name; }
const wchar_t* HideChildren() { return Entries[23].name; }
const wchar_t* Zoom() { return Entries[24].name; }
// One row serves spheres, cylinders and lights, because a description is found by name alone,
// without the node's kind. Its text therefore has to cover each use; a second row with the same
// name would never be reached by the search below.
const wchar_t* Radius() { return Entries[25].name; }
const wchar_t* Height() { return Entries[26].name; }
const wchar_t* BottomRadius() { return Entries[27].name; }
const wchar_t* Side() { return Entries[28].name; }
const wchar_t* Top() { return Entries[29].name; }
const wchar_t* Bottom() { return Entries[30].name; }
const wchar_t* Rotation() { return Entries[31].name; }
const wchar_t* Center() { return Entries[32].name; }
const wchar_t* ScaleOrientation() { return Entries[33].name; }
const wchar_t* WhichChoice() { return Entries[34].name; }
const wchar_t* AxisOfRotation() { return Entries[35].name; }
const wchar_t* Parameter() { return Entries[36].name; }
// The last row, 37, is Count - 1. A new property goes after it as row 38, with Count raised to 39
// and an accessor declared in the header. Too many rows for Count do not compile, but too few
// leave rows with null names, which the search below would pass to wcscmp.
const wchar_t* Enabled() { return Entries[37].name; }

}  // namespace PropertyCatalog

// Searches the tables in a fixed order and returns at the first match, so a name present in more
// than one gets the description from the earliest. The comparison is exact and respects case:
// "Size" is found at row 9, while "size" matches no row of the first table and goes on to the
// next. The texts of the first table are string literals, so the caller must not free them.
const wchar_t* GetPropertyDescription(const wchar_t* name) {
  // This has to come first: wcscmp needs a valid string, and name[0] may be read only after the
  // null test has passed. An empty name is answered here without walking the tables.
  if (name == nullptr || name[0] == L'\0') return nullptr;
  // A straight scan is needed because the rows are in index order, not alphabetical order, so a
  // binary search would miss names.
  for (const PropertyCatalog::Entry& entry : PropertyCatalog::Entries) {
    // Text is compared, not addresses, so a name copied by PropertyStore or built by a caller
    // finds its row as well as an accessor's pointer does.
    if (std::wcscmp(entry.name, name) == 0) return entry.description;
  }
  // The second table has its own numbering and count, so its rows can grow without moving the
  // indexes used above.
  for (const PropertyCatalog::Entry& entry : PropertyCatalog::EnvironmentEntries) {
    if (std::wcscmp(entry.name, name) == 0) return entry.description;
  }
  // Reached only when neither table holds the name. The mesh catalogue's answer is passed on
  // unchanged.
  return PropertyCatalog::FindMeshPropertyDescription(name);
}
