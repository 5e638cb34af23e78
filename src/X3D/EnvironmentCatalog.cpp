// The catalogue entries of the viewpoint, navigation, background and light
// nodes. Each name is the page's attribute name with its first letter raised.
#include "X3D/PropertyCatalog.h"

namespace PropertyCatalog {

// The order is part of the contract: the accessors below index it.
const Entry EnvironmentEntries[EnvironmentCount] = {
    {L"Position", L"The position of the viewpoint, in the coordinates of its parent group."},
    {L"Orientation",
     L"The rotation that turns the viewpoint from looking down the -Z axis with +Y up: the axis x, y, z, then the "
     L"angle in radians. A zero-length axis means no rotation."},
    {L"FieldOfView",
     L"The viewing angle of the viewpoint across the shorter side of the canvas, in radians, greater than 0 and "
     L"less than pi."},
    {L"Description", L"A text that names the viewpoint for the reader of the page, or tells what a link leads to."},
    {L"Headlight",
     L"Whether a white light sits at the camera and shines along the direction of view, in addition to the lights "
     L"of the scene."},
    {L"Speed", L"The rate at which the viewer moves through the scene, in units per second; 0 or more."},
    {L"Type", L"The navigation styles the page asks for, most preferred first (for example \"EXAMINE\" \"ANY\")."},
    {L"SkyColor", L"The colour of the sky behind the whole scene; the canvas is cleared with it."},
    {L"On", L"Whether the light shines."},
    {L"Color", L"The colour of the light's emission."},
    {L"Intensity", L"The strength of the light's direct emission, from 0 (none) to 1 (full)."},
    {L"Global",
     L"Whether the light shines on the whole scene. Otherwise it lights only the nodes beside it in its group and "
     L"their descendants."},
    {L"Direction", L"The direction in which the light shines, in the coordinates of its parent group."},
    {L"Location", L"The position of the light, in the coordinates of its parent group."},
    {L"Attenuation",
     L"How the light weakens with distance d: it is divided by the larger of 1 and (constant + linear * d + "
     L"quadratic * d * d). Each factor is 0 or more."},
    {L"BeamWidth",
     L"The angle from the spot light's direction within which it shines at full strength, in radians, greater "
     L"than 0 and at most pi/2."},
    {L"CutOffAngle",
     L"The angle from the spot light's direction beyond which it lights nothing, in radians, greater than 0 and "
     L"at most pi/2."},
};

// Each accessor finds its name by position alone, so the table and the indices must change
// together. An entry inserted before Speed, at index 5, would make Speed() return the new entry's
// name and shift every later accessor by one, and the compiler would not notice.
const wchar_t* Position() { return EnvironmentEntries[0].name; }
const wchar_t* Orientation() { return EnvironmentEntries[1].name; }
// The limits in this entry's text are also set as AboveZero and BelowPi in
// Viewpoint::RegisterProperties; change both together.
const wchar_t* FieldOfView() { return EnvironmentEntries[2].name; }
// Viewpoint and Anchor both register their text under this name, which is why the entry describes
// two uses.
const wchar_t* Description() { return EnvironmentEntries[3].name; }
const wchar_t* Headlight() { return EnvironmentEntries[4].name; }
const wchar_t* Speed() { return EnvironmentEntries[5].name; }
const wchar_t* Type() { return EnvironmentEntries[6].name; }
const wchar_t* SkyColor() { return EnvironmentEntries[7].name; }
const wchar_t* On() { return EnvironmentEntries[8].name; }
const wchar_t* Color() { return EnvironmentEntries[9].name; }
const wchar_t* Intensity() { return EnvironmentEntries[10].name; }
// The default depends on the class of light: a DirectionalLight is not global, while point and
// spot lights are.
const wchar_t* Global() { return EnvironmentEntries[11].name; }
const wchar_t* Direction() { return EnvironmentEntries[12].name; }
const wchar_t* Location() { return EnvironmentEntries[13].name; }
// One vector holds the three factors in the order constant, linear, quadratic. With (0, 0, 1) a
// light at distance 2 is divided by 4, while at distance 0.5 the sum is 0.25 and the divisor stays
// 1. The default (1, 0, 0) gives 1 at every distance, so the light does not weaken.
const wchar_t* Attenuation() { return EnvironmentEntries[14].name; }
const wchar_t* BeamWidth() { return EnvironmentEntries[15].name; }
// This is the highest index in use, so EnvironmentCount must be at least 17.
const wchar_t* CutOffAngle() { return EnvironmentEntries[16].name; }

}  // namespace PropertyCatalog
