/*
 * Turns ICO bytes into images with alpha and hands them out behind opaque handles. Bytes from
 * memory or from a file go through DecodeIcoImages; the result is either kept whole as a
 * multi-image icon, or one picked image becomes an HICON or a pair of colour and mask bitmaps.
 * Icon handles are object addresses that are looked up in a Registry before use. The caller owns
 * each object it gets and must free it with the call for its kind: CIcon_Destruct for the
 * multi-image icon, DestroyIcon for an HICON.
 */
#include "gui/Icons.h"

#include <cwchar>
#include <fstream>
#include <iterator>
#include <string>

#include <wx/imagbmp.h>
#include <wx/mstream.h>

#include "gui/Registry.h"
#include "gui/WindowImp.h"
#include "wexo/core.h"
#include "wexo/utf8.h"

namespace wexo::gui {

IconObject::IconObject(wxImage image) : _image(std::move(image)) { Registry<IconObject>::Add(this); }

IconObject::~IconObject() { Registry<IconObject>::Remove(this); }

IconObject* IconObject::FromHandle(const void* handle) { return Registry<IconObject>::Find(handle); }

std::vector<wxImage> DecodeIcoImages(const BYTE* bytes, size_t byteCount) {
  std::vector<wxImage> images;
  // An icon directory is 6 bytes, each entry 16 more.
  if (bytes == nullptr || byteCount < 22) return images;
  wxICOHandler handler;
  // Counting reads from the stream, so each image below gets a fresh stream that starts at the
  // directory again.
  wxMemoryInputStream probe(bytes, byteCount);
  int count = handler.GetImageCount(probe);
  for (int i = 0; i < count; ++i) {
    wxMemoryInputStream stream(bytes, byteCount);
    wxImage image;
    // An image that fails to load is skipped, not fatal. Positions in the result can therefore
    // differ from those in the ICO directory.
    if (!handler.LoadFile(&image, stream, false, i) || !image.IsOk()) continue;
    // InitAlpha turns an existing mask into alpha; without a mask it makes the image fully opaque.
    // Later code can then call GetAlpha on every decoded image.
    if (image.HasMask() && !image.HasAlpha()) image.InitAlpha();
    if (!image.HasAlpha()) image.InitAlpha();
    images.push_back(image);
  }
  return images;
}

wxImage PickImage(const std::vector<wxImage>& images, int width, int height) {
  if (images.empty()) return wxImage();
  for (const wxImage& image : images) {
    if (image.GetWidth() == width && image.GetHeight() == height) return image;
  }
  // A zero or negative size means "as it is": the first image is returned unscaled. Otherwise it
  // is stretched to exactly the wanted size, without keeping its proportions.
  if (width <= 0 || height <= 0) return images.front();
  return images.front().Scale(width, height, wxIMAGE_QUALITY_HIGH);
}

wxImage CombineColourAndMask(const ImageBitmap* colour, const ImageBitmap* mask, int width, int height) {
  wxImage result;
  if (colour != nullptr && colour->Image().IsOk()) {
    result = colour->Image().Copy();
  } else {
    // Without a usable colour image the result is a fully transparent one of the wanted size.
    result = wxImage(width, height, true);
    result.InitAlpha();
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) result.SetAlpha(x, y, 0);
    return result;
  }
  // Scaling comes before the mask test, so the mask is compared with the final size. A mask of
  // another size is left out and the colour image keeps its own alpha.
  if (result.GetWidth() != width || result.GetHeight() != height) result.Rescale(width, height);
  if (!result.HasAlpha()) result.InitAlpha();
  if (mask != nullptr && mask->Image().IsOk() && mask->Image().GetWidth() == result.GetWidth() &&
      mask->Image().GetHeight() == result.GetHeight()) {
    const wxImage& m = mask->Image();
    for (int y = 0; y < result.GetHeight(); ++y) {
      for (int x = 0; x < result.GetWidth(); ++x) {
        // Red alone decides, which is enough for masks whose three channels are equal, as
        // CIcon_LoadIconBitmapsFromBytes makes them.
        if (m.GetRed(x, y) > 127) result.SetAlpha(x, y, 0);
      }
    }
  }
  return result;
}

std::uint64_t ImageIdentity(const wxImage& image) {
  if (!image.IsOk()) return 0;
  // FNV-1a over size, colours and alpha.
  std::uint64_t h = 1469598103934665603ULL;
  auto mix = [&h](unsigned char b) {
    h ^= b;
    h *= 1099511628211ULL;
  };
  const int w = image.GetWidth();
  const int ht = image.GetHeight();
  // Width and height go in byte by byte, lowest first, so a 16x32 and a 32x16 image with the same
  // pixel bytes feed the hash differently.
  for (int shift = 0; shift < 32; shift += 8) {
    mix(static_cast<unsigned char>(w >> shift));
    mix(static_cast<unsigned char>(ht >> shift));
  }
  const unsigned char* rgb = image.GetData();
  for (long i = 0; i < static_cast<long>(w) * ht * 3; ++i) mix(rgb[i]);
  if (image.HasAlpha()) {
    const unsigned char* a = image.GetAlpha();
    for (long i = 0; i < static_cast<long>(w) * ht; ++i) mix(a[i]);
  }
  // 0 is kept for "no valid image", so a hash that happens to be 0 is moved to 1.
  return h == 0 ? 1 : h;
}

namespace {

struct IconFileImp {
  std::vector<wxImage> images;
};

// As every path wexo opens: a U+DC80…U+DCFF character is the byte it was read from.
std::string NarrowPath(const wchar_t* path) { return utf8::Encode(path, std::wcslen(path)); }

}  // namespace

}  // namespace wexo::gui

using wexo::gui::IconObject;
using wexo::gui::ImageBitmap;
using wexo::gui::Registry;

PWEXO_ICON CIcon_ConstructFromFile(LPCWSTR path) {
  if (path == nullptr) return nullptr;
  std::ifstream file(wexo::gui::NarrowPath(path), std::ios::binary);
  if (!file) return nullptr;
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  std::vector<BYTE> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::vector<wxImage> images = wexo::gui::DecodeIcoImages(bytes.data(), bytes.size());
  if (images.empty()) return nullptr;
  auto* icon = new wexo::gui::IconFileImp{std::move(images)};
  Registry<wexo::gui::IconFileImp>::Add(icon);
  return reinterpret_cast<PWEXO_ICON>(icon);
}

BOOL CIcon_Destruct(PWEXO_ICON pIcon) {
  auto* icon = Registry<wexo::gui::IconFileImp>::Find(pIcon);
  if (icon == nullptr) return FALSE;
  // Taken out of the registry before the delete, so the freed address no longer counts as an icon.
  Registry<wexo::gui::IconFileImp>::Remove(icon);
  delete icon;
  return TRUE;
}

// The low word is the width and the high word the height: 0x00200010 asks for 16 wide and 32 high.
// Only an exact match counts; the index found fits CIcon_GetImageAsDDBIcon.
int CIcon_FindImageIndex(PWEXO_ICON pIcon, DWORD packedSize) {
  auto* icon = Registry<wexo::gui::IconFileImp>::Find(pIcon);
  if (icon == nullptr) return -1;
  const int width = static_cast<int>(packedSize & 0xFFFF);
  const int height = static_cast<int>((packedSize >> 16) & 0xFFFF);
  for (size_t i = 0; i < icon->images.size(); ++i) {
    if (icon->images[i].GetWidth() == width && icon->images[i].GetHeight() == height) return static_cast<int>(i);
  }
  return -1;
}

HICON CIcon_GetImageAsDDBIcon(PWEXO_ICON pIcon, int index) {
  auto* icon = Registry<wexo::gui::IconFileImp>::Find(pIcon);
  if (icon == nullptr || index < 0 || static_cast<size_t>(index) >= icon->images.size()) return nullptr;
  // The HICON holds its own wxImage, so it outlives CIcon_Destruct of the icon it came from.
  return (new IconObject(icon->images[static_cast<size_t>(index)]))->Handle();
}

HICON CIcon_LoadDDBIconFromBytes(const BYTE* bytes, DWORD byteCount, int width, int height, UINT /*flags*/) {
  wxImage image = wexo::gui::PickImage(wexo::gui::DecodeIcoImages(bytes, byteCount), width, height);
  if (!image.IsOk()) return nullptr;
  return (new IconObject(image))->Handle();
}

BOOL CIcon_LoadIconBitmapsFromBytes(const BYTE* bytes, DWORD byteCount, int width, int height, BOOL /*flag1*/,
                                    BOOL /*flag2*/, BOOL /*flag3*/, HBITMAP* phColor, HBITMAP* phMask) {
  // Cleared first, so every failure below leaves null handles and not stale ones.
  if (phColor != nullptr) *phColor = nullptr;
  if (phMask != nullptr) *phMask = nullptr;
  wxImage image = wexo::gui::PickImage(wexo::gui::DecodeIcoImages(bytes, byteCount), width, height);
  // The colour output is required, the mask output optional.
  if (!image.IsOk() || phColor == nullptr) return FALSE;
  wxImage mask(image.GetWidth(), image.GetHeight(), false);
  for (int y = 0; y < image.GetHeight(); ++y) {
    for (int x = 0; x < image.GetWidth(); ++x) {
      // The mask is hard-edged: alpha 127 becomes white, 128 black. The colour bitmap still
      // carries the full alpha.
      const unsigned char v = image.GetAlpha(x, y) < 128 ? 255 : 0;  // white = transparent
      mask.SetRGB(x, y, v, v, v);
    }
  }
  *phColor = (new ImageBitmap(image))->Handle();
  if (phMask != nullptr) *phMask = (new ImageBitmap(mask))->Handle();
  return TRUE;
}

BOOL DestroyIcon(HICON hIcon) {
  IconObject* icon = IconObject::FromHandle(hIcon);
  if (icon == nullptr) return FALSE;
  delete icon;
  return TRUE;
}
