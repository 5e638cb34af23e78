// The concrete scene nodes: the World (lights and view state), the grouping
// nodes, shapes with their appearance parts, and the four primitive solids.
//
// Render, Appearance::ApplyMaterial and Appearance::AcquireTexture forward to
// the drawing the renderer installs (X3D/NodeDrawing.h); without one they do
// nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "X3D/X3DNodeAbstracts.h"

class LightSource : public X3DChildNode {
public:
  static constexpr const char* TypeName = "LightSource";
  LightSource(float x, float y, float z, float ambientR, float ambientG, float ambientB, float diffuseR,
              float diffuseG, float diffuseB, float specularR, float specularG, float specularB);
  ~LightSource() override;

  SFVec3f GetLightSourcePosition() const;  // (-4, 4, -3) when absent
  SFColor GetAmbientLightColor() const;    // (0.2, 0.2, 0.2) when absent
  SFColor GetDiffuseLightColor() const;    // (1, 1, 1) when absent
  SFColor GetSpecularLightColor() const;   // (1, 1, 1) when absent

protected:
  void RegisterProperties(const SFVec3f& position, const SFColor& ambient, const SFColor& diffuse,
                          const SFColor& specular);
};

// The view state beside the scene: light sources, zoom and the view flags.
// Starts with one default light, zoom 1, orthographic, lighting on, and
// projectionChanged raised so the first frame sets up the projection.
class World : public X3DNode {
public:
  static constexpr const char* TypeName = "World";
  World();
  ~World() override;  // deletes the light sources first to last

  WorldData* GetData() override;

  void AddLightSource(LightSource* light);  // takes ownership; null is ignored
  const std::vector<LightSource*>& GetLightSources();
  int GetLightSourceCount();
  // An index out of range gives the first light; with no light at all it
  // throws std::invalid_argument.
  LightSource* GetLightSource(int nIndex);

  bool IsOrthographic() const { return orthographic; }
  void SetOrthographic(bool value);  // raises projectionChanged on a change
  bool IsLightingEnabled() const { return lightingEnabled; }
  void SetLightingEnabled(bool value);  // raises projectionChanged on a change
  bool IsProjectionChanged() const { return projectionChanged; }
  void SetProjectionChanged(bool value) { projectionChanged = value; }

  float GetZoom() const;    // "Zoom", 0 when absent
  float SetZoom(float z);   // answers the previous zoom (0 when there was none)

  // "Headlight": a light at the camera along the view. Off and without a row
  // until a page's navigation settings ask for it; SetHeadlight adds the row,
  // DropHeadlight takes it away again.
  bool GetHeadlight() const;
  void SetHeadlight(bool on);
  void DropHeadlight();

protected:
  void RegisterProperties();  // "Zoom" 1 (no descriptor), "AmbientModel"

private:
  bool orthographic = true;
  bool projectionChanged = true;
  bool lightingEnabled = true;
};

class Scene : public X3DGroupingNode {
public:
  static constexpr const char* TypeName = "Scene";
  Scene();
  ~Scene() override;
  void Render(X3DNode* parent, HDC dc) override;
};

// Its children's coordinates are placed by T · C · R · SR · S · −SR · −C:
// translation, center, rotation, scale orientation, scale (X3D/TransformMatrix.h).
class Transform : public X3DTransformNode {
public:
  static constexpr const char* TypeName = "Transform";
  Transform(float sx, float sy, float sz, float tx, float ty, float tz);
  ~Transform() override;
  void Render(X3DNode* parent, HDC dc) override;

  SFVec3f GetScale() const;                // (1, 1, 1) when absent
  SFVec3f GetTranslation() const;          // (0, 0, 0) when absent
  SFRotation GetRotation() const;          // (0, 0, 1, 0) when absent
  SFVec3f GetCenter() const;               // (0, 0, 0) when absent
  SFRotation GetScaleOrientation() const;  // (0, 0, 1, 0) when absent
  void SetScale(float x, float y, float z);
  void SetTranslation(float x, float y, float z);

protected:
  void RegisterProperties(const SFVec3f& scale, const SFVec3f& translation);
};

class Shape : public X3DShapeNode {
public:
  static constexpr const char* TypeName = "Shape";
  Shape();
  void Render(X3DNode* parent, HDC dc) override;
};

class Appearance : public X3DAppearanceNode {
public:
  static constexpr const char* TypeName = "Appearance";
  Appearance();
  ~Appearance() override;  // deletes the material, then the texture

  AppearanceData* GetData() override;

  X3DMaterialNode* GetMaterial();
  ImageTexture* GetTexture();
  // Store the new link and hand the previous one (no longer owned) back.
  X3DMaterialNode* SetMaterial(X3DMaterialNode* material);
  ImageTexture* SetTexture(ImageTexture* texture);

  // Drawing steps of the installed drawing.
  void ApplyMaterial(HDC dc);
  uint32_t AcquireTexture(HDC dc);  // an OpenGL texture name, 0 for none or without a drawing
};

class Material : public X3DMaterialNode {
public:
  static constexpr const char* TypeName = "Material";
  Material(float r, float g, float b);  // the initial "DiffuseColor"
  ~Material() override;

  float GetAmbientIntensity() const;  // 0 when absent
  SFColor GetDiffuseColor() const;    // (0.3, 0.6, 0.3) when absent
  SFColor GetEmissiveColor() const;   // (0.3, 0.6, 0.3) when absent
  float GetShininess() const;         // 0 when absent
  SFColor GetSpecularColor() const;   // (0.3, 0.6, 0.3) when absent
  float GetTransparency() const;      // 0 when absent

  // Answer the previous colour, or (0.3, 0.6, 0.3) when the property was absent
  // (it is then added without a descriptor).
  SFColor SetDiffuseColor(float r, float g, float b);
  SFColor SetSpecularColor(float r, float g, float b);

protected:
  void RegisterProperties(const SFColor& diffuse);
};

class Texture : public X3DTextureNode {
public:
  static constexpr const char* TypeName = "Texture";
  Texture(bool repeatS, bool repeatT, const wchar_t* url, bool hideChildren);
  ~Texture() override;

  // The stored "Url" text, or null when absent, released or not a text.
  const wchar_t* GetUrl() const;

protected:
  void RegisterProperties(bool repeatS, bool repeatT, const wchar_t* url, bool hideChildren);
};

class ImageTexture : public Texture {
public:
  static constexpr const char* TypeName = "ImageTexture";
  explicit ImageTexture(const wchar_t* url);  // repeats on, children shown
};

class Box : public X3DSpatialGeometryNode {
public:
  static constexpr const char* TypeName = "Box";
  Box();  // "Size" (2, 2, 2), "Solid"
  ~Box() override;
  void Render(X3DNode* parent, HDC dc) override;
};

// Apex at +height / 2, base at -height / 2.
class Cone : public X3DSpatialGeometryNode {
public:
  static constexpr const char* TypeName = "Cone";
  Cone();  // "BottomRadius" 1, "Height" 2, "Side" and "Bottom" true, "Solid"
  ~Cone() override;
  void Render(X3DNode* parent, HDC dc) override;

  SFVec3f GetSize() const override;  // (2 bottom radius, height, 2 bottom radius)
  float GetBottomRadius() const;     // 1 when absent
  float GetHeight() const;           // 2 when absent
  bool HasSide() const;              // true when absent
  bool HasBottom() const;            // true when absent

protected:
  void RegisterProperties();
};

class Cylinder : public X3DSpatialGeometryNode {
public:
  static constexpr const char* TypeName = "Cylinder";
  Cylinder();  // "Radius" 1, "Height" 2, "Side", "Top" and "Bottom" true, "Solid"
  ~Cylinder() override;
  void Render(X3DNode* parent, HDC dc) override;

  SFVec3f GetSize() const override;  // (2 radius, height, 2 radius)
  float GetRadius() const;           // 1 when absent
  float GetHeight() const;           // 2 when absent
  bool HasSide() const;              // true when absent
  bool HasTop() const;               // true when absent
  bool HasBottom() const;            // true when absent

protected:
  void RegisterProperties();
};

class Sphere : public X3DSpatialGeometryNode {
public:
  static constexpr const char* TypeName = "Sphere";
  Sphere();  // "Radius" 1, "Solid"
  ~Sphere() override;
  void Render(X3DNode* parent, HDC dc) override;

  SFVec3f GetSize() const override;  // 2 radius on every axis
  float GetRadius() const;           // 1 when absent

protected:
  void RegisterProperties();
};
