// How a shape's surface goes to GL beyond its material: the geometry's own
// solid from its fields, which of its sides show, and the blending of shapes
// that let light through. The frame draws with these, and picking draws the
// same solids.
#pragma once

#include "render/AngleTable.h"

class Shape;
class X3DSpatialGeometryNode;

namespace OpenGL {

// The geometry's solid centred on its origin, from its own fields: the box's
// size, the radii and heights, and only the parts switched on; a face or
// triangle set's own surface. Nothing for a geometry of another class. step
// is the angle between the round solids' segments.
void DrawGeometrySolid(X3DSpatialGeometryNode& geometry, bool textured, double step = kExactSolidStep);

// While it lives, a geometry with "Solid" false shows both sides of its faces:
// culling is off and a back face is lit as seen from its side. A solid
// geometry changes nothing.
class FaceSides {
public:
  explicit FaceSides(const X3DSpatialGeometryNode& geometry);
  ~FaceSides();
  FaceSides(const FaceSides&) = delete;
  FaceSides& operator=(const FaceSides&) = delete;

private:
  bool bothSides = false;
  bool wasCulling = false;
  bool wasTwoSided = false;
};

// True when the shape's material has a "Transparency" above 0.
bool IsTransparentShape(Shape& shape);

// Around the drawing of the transparent shapes, after the opaque ones: each
// is blended over what lies behind it by its alpha, and is depth tested
// without hiding what comes after it.
void BeginBlendedShapes();
void EndBlendedShapes();

}  // namespace OpenGL
