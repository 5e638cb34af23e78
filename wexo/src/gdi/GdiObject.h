// Every GDI handle wexo hands out (bitmaps, and whatever else DeleteObject
// accepts) points to a GdiObject. The registry lets DeleteObject refuse
// handles it never issued instead of freeing foreign memory.
//
// Shared by both halves of wexo: the core deletes through it, the GUI half's
// icon bitmaps derive from it, so the class is exported from libwexo_core.so.
#pragma once

#include "wexo/export.h"

namespace wexo {

class WEXO_API GdiObject {
public:
  GdiObject();
  virtual ~GdiObject();
  GdiObject(const GdiObject&) = delete;
  GdiObject& operator=(const GdiObject&) = delete;

  // The object behind a handle, or null when wexo did not issue it (or it is gone).
  static GdiObject* FromHandle(const void* handle);
};

}  // namespace wexo
