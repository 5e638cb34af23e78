// The texture nodes: Texture keeps the values, ImageTexture is the one the
// pages name.
#include "X3D/PropertyCatalog.h"
#include "X3D/X3DNodeSimple.h"

Texture::Texture(bool repeatS, bool repeatT, const wchar_t* url, bool hideChildren) {
  typeName = TypeName;
  GetData();
  RegisterProperties(repeatS, repeatT, url, hideChildren);
}

Texture::~Texture() { DestroyData(); }

void Texture::RegisterProperties(bool repeatS, bool repeatT, const wchar_t* url, bool hideChildren) {
  X3DTextureNode::RegisterProperties();
  SetBoolProperty(PropertyCatalog::RepeatS(), repeatS);
  AddDescriptor(PropertyCatalog::RepeatS(), PropertyKind::Bool, BoundCode::None, BoundCode::None);
  SetBoolProperty(PropertyCatalog::RepeatT(), repeatT);
  AddDescriptor(PropertyCatalog::RepeatT(), PropertyKind::Bool, BoundCode::None, BoundCode::None);
  SetTextProperty(PropertyCatalog::Url(), url);
  AddDescriptor(PropertyCatalog::Url(), PropertyKind::Text, BoundCode::None, BoundCode::None);
  SetBoolProperty(PropertyCatalog::HideChildren(), hideChildren);  // stored, not shown
}

const wchar_t* Texture::GetUrl() const {
  const PropertyValue* value = FindProperty(PropertyCatalog::Url());
  // Only a text kind carries a pointer; anything else would be a stray word.
  return value != nullptr && value->IsText() ? value->w1.text : nullptr;
}

ImageTexture::ImageTexture(const wchar_t* url) : Texture(true, true, url, false) { typeName = TypeName; }
