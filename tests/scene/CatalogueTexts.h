// The property catalogue as the user reads it: every name with its description,
// in catalogue order, written out here so that a changed word fails a test.
// Shared by the catalogue test and the property grid panel test.
#pragma once

#include <cwchar>

namespace CatalogueTexts {

// Holds a second, hand-written copy of the property names and descriptions, so tests can compare
// the program's catalogue with texts that do not come from it. The data is read in two ways: by
// position, where an entry must sit at the same index as its counterpart in
// PropertyCatalog::Entries, and by name through DescriptionOf. kCount is derived from the table,
// which lets a test compare lengths before it uses one index for both arrays. The texts are string
// literals, so their pointers stay valid for the whole run and nobody has to free them.
struct Entry {
  // The key for the lookup. It is matched exactly, including case, so L"Url" finds an entry and
  // L"url" does not. The names are unique; with a duplicate, a lookup would only reach the earlier
  // one.
  const wchar_t* name;
  // A long text is written as several adjacent literals, which the compiler joins without adding
  // anything. Each piece therefore has to end with its own space: L"Ambient background " followed
  // by L"light is" reads "Ambient background light is", while a lost space would run the two words
  // together and fail the word-for-word comparison.
  const wchar_t* description;
};

// Order is part of the data: Name is index 0, Size is 9 and Zoom is 24. Inserting an entry shifts
// the ones behind it, so the program's catalogue has to gain its entry at the same place, and the
// fixed total in the catalogue test has to follow. Being inline constexpr, the table can be
// included by several test files and still be one object.
inline constexpr Entry kEntries[] = {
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
     L"Defines the color of an individual light source whose light is reflected specularly depending on the relative "
     L"angle to the surface of objects. When the angle from the light to the surface is close to the angle from the "
     L"surface to the viewer, the specularColor is added to the diffuse and ambient color calculations."},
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

// Size of the whole table divided by the size of one entry, which gives 38 here and follows by
// itself when an entry is added. This works only on the array itself, not on a pointer to it. The
// cast to int lets loops and comparisons use a signed index.
inline constexpr int kCount = static_cast<int>(sizeof kEntries / sizeof kEntries[0]);

// The description written above for name; null when name is not catalogued.
inline const wchar_t* DescriptionOf(const wchar_t* name) {
  // Scans from the first entry and stops at the first match, so it makes at most kCount
  // comparisons. The name must be a valid, terminated string, because wcscmp reads it without a
  // null check. The result points into the table and must not be freed.
  for (const Entry& entry : kEntries) {
    // Compares characters, not addresses: the same name written in another source file, or built
    // at run time, has a different address and would be missed by comparing pointers.
    if (std::wcscmp(entry.name, name) == 0) return entry.description;
  }
  // No entry has an empty description, so null cannot be confused with a catalogued property that
  // lacks a text. Callers have to test for it before they use the result as a string.
  return nullptr;
}

}  // namespace CatalogueTexts
