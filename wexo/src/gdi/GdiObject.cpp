#include "gdi/GdiObject.h"

#include <unordered_set>

namespace wexo {

namespace {
// Live objects by address. Only the GUI thread creates and deletes them.
std::unordered_set<const void*>& LiveObjects() {
  static std::unordered_set<const void*>* live = new std::unordered_set<const void*>();  // outlives static teardown
  return *live;
}
}  // namespace

GdiObject::GdiObject() { LiveObjects().insert(this); }

GdiObject::~GdiObject() { LiveObjects().erase(this); }

GdiObject* GdiObject::FromHandle(const void* handle) {
  if (handle == nullptr) return nullptr;
  if (LiveObjects().count(handle) == 0) return nullptr;
  return static_cast<GdiObject*>(const_cast<void*>(handle));
}

}  // namespace wexo
