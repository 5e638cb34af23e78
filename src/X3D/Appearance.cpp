// The Shape and its Appearance, which owns a material and a texture.
#include "X3D/X3DNodeSimple.h"

Shape::Shape() {
  typeName = TypeName;
  GetData();
  X3DBoundedObject::RegisterProperties();
}

Appearance::Appearance() {
  typeName = TypeName;
  GetData();  // an appearance registers no property of its own
}

Appearance::~Appearance() {
  if (data != nullptr) {
    DeleteChildren();
    auto* record = static_cast<AppearanceData*>(data);
    record->material = nullptr;
    record->texture = nullptr;
  }
  DestroyData();
}

AppearanceData* Appearance::GetData() { return EnsureData<AppearanceData>(__FILE__, __LINE__); }

X3DMaterialNode* Appearance::GetMaterial() { return GetData()->material; }
ImageTexture* Appearance::GetTexture() { return GetData()->texture; }

X3DMaterialNode* Appearance::SetMaterial(X3DMaterialNode* material) {
  X3DMaterialNode* previous = GetData()->material;
  GetData()->material = material;
  return previous;
}

ImageTexture* Appearance::SetTexture(ImageTexture* texture) {
  ImageTexture* previous = GetData()->texture;
  GetData()->texture = texture;
  return previous;
}
