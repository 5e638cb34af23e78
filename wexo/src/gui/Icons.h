// Icons and icon bitmaps: HICON objects, the multi-image icon file object and
// the colour and mask bitmaps made from ICO bytes (GDI objects, so
// DeleteObject frees them).
#pragma once

#include <cstdint>
#include <vector>

#include <wx/bitmap.h>
#include <wx/image.h>

#include "gdi/GdiObject.h"
#include "wexo/gui.h"

namespace wexo::gui {

// Behind an HICON. Holds the pixels; bitmaps for widgets are made when needed.
class IconObject {
public:
  explicit IconObject(wxImage image);
  ~IconObject();
  IconObject(const IconObject&) = delete;
  IconObject& operator=(const IconObject&) = delete;

  static IconObject* FromHandle(const void* handle);
  HICON Handle() { return reinterpret_cast<HICON>(this); }
  const wxImage& Image() const { return _image; }

private:
  wxImage _image;
};

// Behind an HBITMAP from CIcon_LoadIconBitmapsFromBytes.
class ImageBitmap final : public GdiObject {
public:
  explicit ImageBitmap(wxImage image) : _image(std::move(image)) {}
  static ImageBitmap* FromHandle(const void* handle) {
    return dynamic_cast<ImageBitmap*>(GdiObject::FromHandle(handle));
  }
  HBITMAP Handle() { return reinterpret_cast<HBITMAP>(static_cast<GdiObject*>(this)); }
  const wxImage& Image() const { return _image; }

private:
  wxImage _image;
};

// Every image of ICO bytes, with transparency as alpha. Empty for bad bytes.
std::vector<wxImage> DecodeIcoImages(const BYTE* bytes, size_t byteCount);
// The image of that size, or the first one scaled to it. Not ok for an empty list.
wxImage PickImage(const std::vector<wxImage>& images, int width, int height);
// The colour image with the mask applied (white mask pixels are transparent).
wxImage CombineColourAndMask(const ImageBitmap* colour, const ImageBitmap* mask, int width, int height);
// A stable identity of an image's pixels, for tests.
std::uint64_t ImageIdentity(const wxImage& image);

}  // namespace wexo::gui
