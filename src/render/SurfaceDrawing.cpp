/*
 * Turns a geometry node's fields into calls of the primitive and mesh drawing, and sets the GL
 * state its surface needs. A FaceSides object has to live across the draw call, because its
 * destructor puts culling and two-sided lighting back. The blending pair saves no earlier state:
 * its end simply turns depth writes on and blending off.
 */
#include "render/SurfaceDrawing.h"

#include <GL/gl.h>

#include "X3D/MeshNodes.h"
#include "X3D/NodeUse.h"
#include "X3D/X3DNodeSimple.h"
#include "render/AngleTable.h"
#include "render/MeshRendering.h"
#include "render/Primitives.h"

namespace OpenGL {

namespace {

unsigned PartsOf(bool side, bool top, bool bottom) {
  return (side ? kSolidSide : 0u) | (top ? kSolidTop : 0u) | (bottom ? kSolidBottom : 0u);
}

}  // namespace

void DrawGeometrySolid(X3DSpatialGeometryNode& geometry, bool textured, double step) {
  if (dynamic_cast<const Box*>(&geometry) != nullptr) {
    const SFVec3f size = geometry.GetSize();
    // The primitives take half extents, so a size of 2, 4, 6 is drawn with 1, 2, 3; below, heights
    // are halved too but radii are not.
    DrawBox(size.x * 0.5f, size.y * 0.5f, size.z * 0.5f, textured);
  } else if (const auto* cone = dynamic_cast<const Cone*>(&geometry)) {
    const float r = cone->GetBottomRadius();
    DrawCone(r, cone->GetHeight() * 0.5f, r, step, nullptr, textured,
             PartsOf(cone->HasSide(), false, cone->HasBottom()));
  } else if (const auto* cylinder = dynamic_cast<const Cylinder*>(&geometry)) {
    const float r = cylinder->GetRadius();
    DrawCylinder(r, cylinder->GetHeight() * 0.5f, r, step, nullptr, textured,
                 PartsOf(cylinder->HasSide(), cylinder->HasTop(), cylinder->HasBottom()));
  } else if (const auto* sphere = dynamic_cast<const Sphere*>(&geometry)) {
    const float r = sphere->GetRadius();
    DrawSphere(r, r, r, step, textured);
  } else if (auto* mesh = dynamic_cast<X3DMeshGeometryNode*>(&geometry)) {
    DrawSurfaceMesh(*mesh, textured);
  }
}

FaceSides::FaceSides(const X3DSpatialGeometryNode& geometry) : bothSides(!geometry.IsSolid()) {
  if (!bothSides) return;
  // The state found is remembered so that the destructor undoes only what changed here; an object
  // nested in another finds culling off and leaves it off.
  wasCulling = glIsEnabled(GL_CULL_FACE) == GL_TRUE;
  GLboolean twoSided = GL_FALSE;
  glGetBooleanv(GL_LIGHT_MODEL_TWO_SIDE, &twoSided);
  wasTwoSided = twoSided == GL_TRUE;
  if (wasCulling) glDisable(GL_CULL_FACE);
  // The material is set for both sides, so the back is lit in the same colours.
  if (!wasTwoSided) glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
}

FaceSides::~FaceSides() {
  if (!bothSides) return;
  if (wasCulling) glEnable(GL_CULL_FACE);
  if (!wasTwoSided) glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
}

bool IsTransparentShape(Shape& shape) {
  Appearance* appearance = SceneGraph::Used(shape.GetAppearance());
  const auto* material =
      appearance != nullptr ? dynamic_cast<Material*>(SceneGraph::Used(appearance->GetMaterial())) : nullptr;
  // A shape without an appearance or a Material counts as opaque.
  return material != nullptr && material->GetTransparency() > 0.0f;
}

void BeginBlendedShapes() {
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
}

void EndBlendedShapes() {
  // glClear obeys the depth mask: with writes left off, the next clear would keep the old depths.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

}  // namespace OpenGL
