// Every GDI handle wexo hands out (bitmaps, and whatever else DeleteObject
// accepts) points to a GdiObject. The registry lets DeleteObject refuse
// handles it never issued instead of freeing foreign memory.
#pragma once

namespace wexo {

class GdiObject {
public:
  GdiObject();
  virtual ~GdiObject();
  GdiObject(const GdiObject&) = delete;
  GdiObject& operator=(const GdiObject&) = delete;

  // The object behind a handle, or null when wexo did not issue it (or it is gone).
  static GdiObject* FromHandle(const void* handle);
};

}  // namespace wexo
