#include "X3D/PropertyValue.h"

#include <cfloat>
#include <cmath>

#include "wexo/core.h"

namespace {

// The value of a bound that is neither end of the float range.
bool InnerLimit(BoundCode code, float& limit) {
  switch (code) {
    case BoundCode::Zero: limit = 0.0f; return true;
    case BoundCode::One: limit = 1.0f; return true;
    case BoundCode::AboveZero: limit = FLT_MIN; return true;  // read as "greater than 0"
    case BoundCode::BelowPi: limit = std::nextafter(3.14159265358979323846f, 0.0f); return true;
    case BoundCode::HalfPi: limit = 1.57079632679489661923f; return true;
    default: return false;
  }
}

}  // namespace

float LowerLimitOf(BoundCode code) {
  float limit = 0.0f;
  return InnerLimit(code, limit) ? limit : -FLT_MAX;
}

float UpperLimitOf(BoundCode code) {
  float limit = 0.0f;
  return InnerLimit(code, limit) ? limit : FLT_MAX;
}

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
