// The GL drawing of the scene node classes, and the appearance's material and
// texture set-up. Each Transform's matrix is confined to its own subtree: the
// walk pushes before a Transform child and pops after it, as X3D scoping wants.
#include "render/NodeRendering.h"

#include <GL/gl.h>

#include "X3D/NamedColors.h"
#include "X3D/NodeChildren.h"
#include "X3D/NodeDrawing.h"
#include "X3D/SceneBounds.h"
#include "X3D/X3DNodeSimple.h"
#include "render/AngleTable.h"
#include "render/FrameSlicing.h"
#include "render/MaterialCache.h"
#include "render/Primitives.h"
#include "render/Textures.h"

namespace {

void RenderChildren(X3DGroupingNode& group, HDC dc) {
  OpenGL::GroupWalk slice(OpenGL::FrameShapeGate(), &group);
  SceneGraph::ForEachChild(group, [&group, dc, &slice](X3DNode& child) {
    if (slice.SkipChild()) return;  // drawn by another slice of the frame
    const bool isTransform = dynamic_cast<X3DTransformNode*>(&child) != nullptr;
    if (isTransform) glPushMatrix();
    child.Render(&group, dc);
    if (isTransform) glPopMatrix();
  });
}

const NamedColor& Gray() {
  static const NamedColor gray = [] {
    const int index = FindNamedColor(L"Gray");
    return index >= 0 ? NamedColors[index] : NamedColor{L"Gray", 128 / 255.0f, 128 / 255.0f, 128 / 255.0f};
  }();
  return gray;
}

void ApplyAppearanceMaterial(Appearance& appearance) {
  auto* material = dynamic_cast<Material*>(appearance.GetMaterial());
  if (material == nullptr) {
    if (OpenGL::IsLightingEnabledNow()) OpenGL::SetMaterialDefaults();
    const NamedColor& gray = Gray();
    glColor3f(gray.red, gray.green, gray.blue);
    return;
  }
  const SFColor diffuse = material->GetDiffuseColor();
  if (OpenGL::IsLightingEnabledNow()) {
    const bool colorMaterial = OpenGL::IsColorMaterialEnabledNow();
    // With colour material on (ambient and diffuse, as the frame sets it) GL
    // ignores material calls for those two; the colour below sets them.
    if (!colorMaterial) {
      // The ambient reflectance is the diffuse colour; the intensity rides in alpha.
      const GLfloat ambient[4] = {diffuse.r, diffuse.g, diffuse.b, material->GetAmbientIntensity()};
      const GLfloat diffuse4[4] = {diffuse.r, diffuse.g, diffuse.b, 1.0f};
      glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
      glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse4);
    }
    const SFColor emissive = material->GetEmissiveColor();
    const GLfloat emission[4] = {emissive.r, emissive.g, emissive.b, 1.0f};
    const SFColor specular = material->GetSpecularColor();
    const GLfloat specular4[4] = {specular.r, specular.g, specular.b, 1.0f};
    OpenGL::SetMaterialEmission(emission);
    OpenGL::SetMaterialShininess(material->GetShininess() * 128.0f);
    OpenGL::SetMaterialSpecular(specular4);
    if (!colorMaterial) return;
  }
  glColor3f(diffuse.r, diffuse.g, diffuse.b);
}

uint32_t AcquireAppearanceTexture(Appearance& appearance, HDC dc) {
  Texture* texture = appearance.GetTexture();
  if (texture == nullptr) return 0;
  const wchar_t* url = texture->GetUrl();
  if (url == nullptr || url[0] == L'\0') return 0;
  const uint32_t name = OpenGL::FindTexture(url);
  if (name != 0) return name;
  // A url that failed is reported once, not again every frame.
  return OpenGL::HasTextureFailed(url) ? 0 : OpenGL::AddTexture(url, dc);
}

// Material, colour and texture from the shape's appearance, then the solid.
template <typename DrawSolid>
void RenderGeometry(X3DSpatialGeometryNode& geometry, X3DNode* parent, HDC dc, DrawSolid drawSolid) {
  const SFVec3f size = geometry.GetSize();
  uint32_t texture = 0;
  if (auto* shape = dynamic_cast<X3DShapeNode*>(parent)) {
    if (Appearance* appearance = shape->GetAppearance()) {
      ApplyAppearanceMaterial(*appearance);
      texture = AcquireAppearanceTexture(*appearance, dc);
    } else if (OpenGL::IsLightingEnabledNow()) {
      // Still drawn in the colour before it, but with no glow or highlight of another shape.
      OpenGL::SetMaterialDefaults();
    }
  }
  // The state above is set either way: a shape without appearance draws in the colour before it.
  const OpenGL::ShapeDraw draw = OpenGL::FrameShapeGate().Look(GeometryBounds(geometry));
  if (!draw.issue) return;
  if (texture != 0) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glEnable(GL_TEXTURE_2D);
  }
  drawSolid(size.x * 0.5f, size.y * 0.5f, size.z * 0.5f, texture != 0, draw.step);
  if (texture != 0) {
    glDisable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
  }
}

class GlNodeDrawing final : public NodeDrawing {
public:
  void DrawScene(Scene& scene, X3DNode*, HDC dc) override {
    if (!scene.GetRender()) return;
    RenderChildren(scene, dc);
  }

  void DrawTransform(Transform& transform, X3DNode*, HDC dc) override {
    if (!transform.GetRender()) return;
    // Children are scaled first, then moved: the translation is not scaled.
    const SFVec3f translation = transform.GetTranslation();
    const SFVec3f scale = transform.GetScale();
    // An identity step changes nothing but would still interrupt the vertex stream.
    if (translation.x != 0.0f || translation.y != 0.0f || translation.z != 0.0f) {
      glTranslatef(translation.x, translation.y, translation.z);
    }
    const bool scales = scale.x != 1.0f || scale.y != 1.0f || scale.z != 1.0f;
    if (scales) glScalef(scale.x, scale.y, scale.z);
    // A scale stretches the normals too, which saturates or darkens a lit face:
    // below it GL makes them unit length again. Only there: the curved sides
    // of the sphere and the cone carry normals as long as their radius, and
    // unscaled shapes keep the shading they always had.
    const bool normalizeHere = scales && glIsEnabled(GL_NORMALIZE) == GL_FALSE;
    if (normalizeHere) glEnable(GL_NORMALIZE);
    RenderChildren(transform, dc);
    if (normalizeHere) glDisable(GL_NORMALIZE);
  }

  void DrawShape(Shape& shape, X3DNode*, HDC dc) override {
    if (!shape.GetRender()) return;
    if (!OpenGL::FrameShapeGate().Admit()) return;  // another slice of the frame draws it
    X3DSpatialGeometryNode* geometry = shape.GetGeometry();
    if (geometry == nullptr) return;
    geometry->Render(&shape, dc);
  }

  void DrawBox(Box& box, X3DNode* parent, HDC dc) override {
    RenderGeometry(box, parent, dc, [](float a, float b, float c, bool textured, double) { OpenGL::DrawBox(a, b, c, textured); });
  }

  void DrawCone(Cone& cone, X3DNode* parent, HDC dc) override {
    RenderGeometry(cone, parent, dc, [](float rx, float h, float rz, bool textured, double step) {
      OpenGL::DrawCone(rx, h, rz, step, nullptr, textured);
    });
  }

  void DrawCylinder(Cylinder& cylinder, X3DNode* parent, HDC dc) override {
    RenderGeometry(cylinder, parent, dc, [](float rx, float h, float rz, bool textured, double step) {
      OpenGL::DrawCylinder(rx, h, rz, step, nullptr, textured);
    });
  }

  void DrawSphere(Sphere& sphere, X3DNode* parent, HDC dc) override {
    RenderGeometry(sphere, parent, dc, [](float rx, float h, float rz, bool textured, double step) {
      OpenGL::DrawSphere(rx, h, rz, step, textured);
    });
  }

  void ApplyMaterial(Appearance& appearance, HDC) override { ApplyAppearanceMaterial(appearance); }
  uint32_t AcquireTexture(Appearance& appearance, HDC dc) override {
    return AcquireAppearanceTexture(appearance, dc);
  }
};

}  // namespace

namespace OpenGL {

void InstallNodeDrawing() {
  static GlNodeDrawing drawing;  // stateless, so one for the process
  SceneGraph::InstallDrawing(&drawing);
}

}  // namespace OpenGL
