// The GL drawing of the scene node classes, and the appearance's material and
// texture set-up. Each Transform's matrix is confined to its own subtree, as
// X3D scoping wants: the Transform keeps the matrix it found and puts it back.
// The scene is walked twice: the opaque shapes first, then the transparent
// ones blended over them (render/SurfaceDrawing.h).
#include "render/NodeRendering.h"

#include <GL/gl.h>

#include "X3D/GroupNodes.h"
#include "X3D/MeshNodes.h"
#include "X3D/NamedColors.h"
#include "X3D/NodeDrawing.h"
#include "X3D/NodeUse.h"
#include "X3D/SceneBounds.h"
#include "X3D/TransformMatrix.h"
#include "X3D/X3DNodeSimple.h"
#include "render/FrameSlicing.h"
#include "render/LightScope.h"
#include "render/MaterialCache.h"
#include "render/MeshRendering.h"
#include "render/SurfaceDrawing.h"
#include "render/Textures.h"

namespace {

// The modelview matrix of a Transform's surroundings, kept while its subtree
// draws and put back after. Kept here rather than on GL's matrix stack, which
// may hold no more than 32, so any depth of nesting draws right.
class MatrixScope {
public:
  MatrixScope() { glGetFloatv(GL_MODELVIEW_MATRIX, saved); }
  ~MatrixScope() { glLoadMatrixf(saved); }
  MatrixScope(const MatrixScope&) = delete;
  MatrixScope& operator=(const MatrixScope&) = delete;

private:
  GLfloat saved[16];
};

// The children the frame draws (a Switch's choice, an LOD's first level).
void RenderChildren(X3DGroupingNode& group, HDC dc) {
  if (!group.GetRender()) return;
  const OpenGL::GroupLights groupLights(group);  // the group's own lights shine on its children only
  OpenGL::GroupWalk slice(OpenGL::FrameShapeGate(), &group);
  SceneGraph::ForEachDrawnChild(group, [&group, dc, &slice](X3DNode& child) {
    if (slice.SkipChild()) return;  // drawn by another slice of the frame
    child.Render(&group, dc);
  });
}

const NamedColor& Gray() {
  static const NamedColor gray = [] {
    const int index = FindNamedColor(L"Gray");
    return index >= 0 ? NamedColors[index] : NamedColor{L"Gray", 128 / 255.0f, 128 / 255.0f, 128 / 255.0f};
  }();
  return gray;
}

void ApplyAppearanceMaterial(Appearance& shown) {
  Appearance& appearance = *SceneGraph::Used(&shown);
  auto* material = dynamic_cast<Material*>(SceneGraph::Used(appearance.GetMaterial()));
  if (material == nullptr) {
    if (OpenGL::IsLightingEnabledNow()) OpenGL::SetMaterialDefaults();
    const NamedColor& gray = Gray();
    glColor3f(gray.red, gray.green, gray.blue);
    return;
  }
  const SFColor diffuse = material->GetDiffuseColor();
  const float transparency = material->GetTransparency();
  const float alpha = transparency > 0.0f ? (transparency < 1.0f ? 1.0f - transparency : 0.0f) : 1.0f;
  if (OpenGL::IsLightingEnabledNow()) {
    const bool colorMaterial = OpenGL::IsColorMaterialEnabledNow();
    // With colour material on (ambient and diffuse, as the frame sets it) GL
    // ignores material calls for those two; the colour below sets them.
    if (!colorMaterial) {
      // The ambient reflectance is the diffuse colour; the intensity rides in alpha.
      const GLfloat ambient[4] = {diffuse.r, diffuse.g, diffuse.b, material->GetAmbientIntensity()};
      const GLfloat diffuse4[4] = {diffuse.r, diffuse.g, diffuse.b, alpha};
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
  glColor4f(diffuse.r, diffuse.g, diffuse.b, alpha);
}

uint32_t AcquireAppearanceTexture(Appearance& shown, HDC dc) {
  Texture* texture = SceneGraph::Used(SceneGraph::Used(&shown)->GetTexture());
  if (texture == nullptr) return 0;
  const wchar_t* url = texture->GetUrl();
  if (url == nullptr || url[0] == L'\0') return 0;
  const uint32_t name = OpenGL::FindTexture(url);
  if (name != 0) return name;
  // A url that failed is reported once, not again every frame.
  return OpenGL::HasTextureFailed(url) ? 0 : OpenGL::AddTexture(url, dc);
}

// Material, colour and texture from the shape's appearance, then the solid.
void RenderGeometry(X3DSpatialGeometryNode& geometry, X3DNode* parent, HDC dc) {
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
  {
    const OpenGL::FaceSides sides(geometry);
    OpenGL::DrawGeometrySolid(geometry, texture != 0, draw.step);
  }
  if (texture != 0) {
    glDisable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
  }
}

// True when the transform is a translation and a scale alone.
bool MovesAndScalesOnly(const Transform& transform) {
  const SFVec3f center = transform.GetCenter();
  return RotationMatrix(transform.GetRotation()).IsIdentity() &&
         RotationMatrix(transform.GetScaleOrientation()).IsIdentity() && center.x == 0.0f && center.y == 0.0f &&
         center.z == 0.0f;
}

class GlNodeDrawing final : public NodeDrawing {
public:
  void DrawScene(Scene& scene, X3DNode*, HDC dc) override {
    if (!scene.GetRender()) return;
    RenderChildren(scene, dc);
    // The transparent shapes go over the finished opaque picture: all of them
    // in the slice that ends the opaque walk.
    OpenGL::ShapeGate& gate = OpenGL::FrameShapeGate();
    if (!gate.WalkComplete()) return;
    gate.OpenRestOfWalk();
    DrawBlendedPass(scene, dc);
  }

  void DrawTransform(Transform& transform, X3DNode*, HDC dc) override {
    if (!transform.GetRender()) return;
    const MatrixScope scope;
    // The whole matrix when the transform turns or has a centre; otherwise the
    // two steps it has always taken: children scaled first, then moved.
    const SFVec3f translation = transform.GetTranslation();
    const SFVec3f scale = transform.GetScale();
    const bool scales = scale.x != 1.0f || scale.y != 1.0f || scale.z != 1.0f;
    if (!MovesAndScalesOnly(transform)) {
      glMultMatrixf(LocalMatrix(transform).m);
    } else {
      // An identity step changes nothing but would still interrupt the vertex stream.
      if (translation.x != 0.0f || translation.y != 0.0f || translation.z != 0.0f) {
        glTranslatef(translation.x, translation.y, translation.z);
      }
      if (scales) glScalef(scale.x, scale.y, scale.z);
    }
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
    if (!shape.GetRender() || !InThisPass(shape)) return;
    if (!OpenGL::FrameShapeGate().Admit()) return;  // another slice of the frame draws it
    X3DSpatialGeometryNode* geometry = shape.GetGeometry();
    if (geometry == nullptr) return;
    const OpenGL::ShapeLights shapeLights(*SceneGraph::Used(geometry));  // lights that fall short stay off for it
    geometry->Render(&shape, dc);
  }

  void DrawBox(Box& box, X3DNode* parent, HDC dc) override { RenderGeometry(box, parent, dc); }
  void DrawCone(Cone& cone, X3DNode* parent, HDC dc) override { RenderGeometry(cone, parent, dc); }
  void DrawCylinder(Cylinder& cylinder, X3DNode* parent, HDC dc) override { RenderGeometry(cylinder, parent, dc); }
  void DrawSphere(Sphere& sphere, X3DNode* parent, HDC dc) override { RenderGeometry(sphere, parent, dc); }

  // Billboard is drawn without turning to the camera; the others are plain groups here.
  void DrawGroup(Group& group, X3DNode*, HDC dc) override { RenderChildren(group, dc); }
  void DrawSwitch(Switch& choice, X3DNode*, HDC dc) override { RenderChildren(choice, dc); }
  void DrawLOD(LOD& lod, X3DNode*, HDC dc) override { RenderChildren(lod, dc); }
  void DrawBillboard(Billboard& billboard, X3DNode*, HDC dc) override { RenderChildren(billboard, dc); }
  void DrawAnchor(Anchor& anchor, X3DNode*, HDC dc) override { RenderChildren(anchor, dc); }
  void DrawCollision(Collision& collision, X3DNode*, HDC dc) override { RenderChildren(collision, dc); }

  // The used node, in the use's place: under the current matrix, with the use's parent.
  void DrawUse(X3DNode& use, X3DNode* parent, HDC dc) override { SceneGraph::Used(use).Render(parent, dc); }

  void DrawIndexedFaceSet(IndexedFaceSet& mesh, X3DNode* parent, HDC dc) override { RenderGeometry(mesh, parent, dc); }
  void DrawIndexedTriangleSet(IndexedTriangleSet& mesh, X3DNode* parent, HDC dc) override {
    RenderGeometry(mesh, parent, dc);
  }
  void DrawIndexedLineSet(IndexedLineSet& mesh, X3DNode* parent, HDC) override { OpenGL::DrawUnlitMesh(mesh, parent); }
  void DrawPointSet(PointSet& mesh, X3DNode* parent, HDC) override { OpenGL::DrawUnlitMesh(mesh, parent); }
  void ForgetMesh(X3DMeshGeometryNode& mesh) override { OpenGL::MeshCache().Forget(mesh); }

  void ApplyMaterial(Appearance& appearance, HDC) override { ApplyAppearanceMaterial(appearance); }
  uint32_t AcquireTexture(Appearance& appearance, HDC dc) override {
    return AcquireAppearanceTexture(appearance, dc);
  }

private:
  // ---- the two passes: opaque shapes, then the transparent ones ----
  bool InThisPass(Shape& shape) {
    if (OpenGL::IsTransparentShape(shape) == blendedPass) return true;
    if (!blendedPass) transparentWaiting = true;
    return false;
  }

  void DrawBlendedPass(Scene& scene, HDC dc) {
    if (!transparentWaiting) return;
    transparentWaiting = false;
    blendedPass = true;
    OpenGL::BeginBlendedShapes();
    RenderChildren(scene, dc);
    OpenGL::EndBlendedShapes();
    blendedPass = false;
  }

  bool blendedPass = false;         // the second walk, which draws only the transparent shapes
  bool transparentWaiting = false;  // the first walk passed a transparent shape over
};

}  // namespace

namespace OpenGL {

void InstallNodeDrawing() {
  static GlNodeDrawing drawing;  // its pass state lasts one scene walk, so one serves the process
  SceneGraph::InstallDrawing(&drawing);
}

}  // namespace OpenGL
