#include "X3D/PropertyValue.h"

#include "wexo/core.h"

void ReleasePropertyText(PropertyValue& value) {
  if (!value.IsText()) return;
  if (value.w1.text != nullptr) {
    // Unregister before freeing, so the tracker never holds a freed address.
    UnregisterGlobalFree(value.w1.text, __FILE__, __LINE__);
    GlobalFree(value.w1.text);
  }
  value.w1.text = nullptr;
}

void AssignPropertyText(PropertyValue& value, const wchar_t* text) {
  ReleasePropertyText(value);
  PropertyValue fresh{};
  fresh.kind = PropertyKind::Text;
  fresh.w1.text = CString_Copy(text);
  if (fresh.w1.text != nullptr) RegisterGlobalAlloc(fresh.w1.text, __FILE__, __LINE__);
  value = fresh;
}
