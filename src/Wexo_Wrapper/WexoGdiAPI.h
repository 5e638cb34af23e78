// Facade over wexo's icons: a multi-image icon file and icons from ICO bytes.
#pragma once

#include <cstdint>

#include "wexo/gui.h"

class Icon {
public:
  explicit Icon(PWEXO_ICON pIconImp);  // owning
  ~Icon();
  Icon(const Icon&) = delete;
  Icon& operator=(const Icon&) = delete;

  // All images of a .ico file (made with VISTREL_NEW); null when it cannot be loaded.
  static Icon* ConstructUniqueFromFile(const wchar_t* path);

  // The image of the packed size (WEXO_PACK_SIZE(w, h)), -1 when there is none.
  int FindImageIndex(DWORD packedSize) const;
  // A new icon (DestroyIcon frees it), null for a bad index.
  HICON GetImageAsDDBIcon(int index) const;

  static HICON LoadDDBIconFromBytes(const BYTE* bytes, DWORD byteCount, int width, int height, UINT flags);
  // Colour and mask bitmaps (DeleteObject frees them).
  static bool LoadIconBitmapsFromBytes(const BYTE* bytes, DWORD byteCount, int width, int height, bool flag1,
                                       bool flag2, bool flag3, HBITMAP* phColor, HBITMAP* phMask);

private:
  PWEXO_ICON _pIconImp;
};
