// LoadImageW, GetDIBits and DeleteObject over the BMP reader, and the header
// query for tools. Bitmaps are files only: no resources, no scaling.
#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "gdi/BmpFile.h"
#include "gdi/DibBitmap.h"
#include "gdi/WidePath.h"
#include "wexo/bitmap.h"
#include "wexo/windows_subset.h"

using wexo::DibBitmap;
namespace bmp = wexo::bmp;

HANDLE LoadImageW(HINSTANCE hInst, LPCWSTR name, UINT type, int cx, int cy, UINT fuLoad) {
  if (hInst != nullptr || name == nullptr || type != IMAGE_BITMAP || cx != 0 || cy != 0 ||
      (fuLoad & LR_LOADFROMFILE) == 0) {
    return nullptr;
  }
  // A bitmap at the size limit needs most of a gigabyte; without it the load fails, nothing more.
  try {
    bmp::BmpHeader header;
    std::vector<uint8_t> rows;
    if (bmp::ReadFile(wexo::WidePathToUtf8(name), header, &rows) != bmp::BmpStatus::Ok) return nullptr;
    DibBitmap* bitmap = new DibBitmap(header, std::move(rows));
    return static_cast<wexo::GdiObject*>(bitmap);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

int GetDIBits(HDC hdc, HBITMAP hbm, UINT start, UINT cLines, void* lpvBits, BITMAPINFO* lpbmi, UINT usage) {
  const DibBitmap* bitmap = DibBitmap::FromHandle(hbm);
  if (hdc == nullptr || bitmap == nullptr || lpbmi == nullptr || usage != DIB_RGB_COLORS ||
      lpbmi->bmiHeader.biSize < sizeof(BITMAPINFOHEADER)) {
    return 0;
  }
  const bmp::BmpHeader& header = bitmap->Header();
  BITMAPINFOHEADER& info = lpbmi->bmiHeader;

  if (lpvBits == nullptr) {
    // Header query: describe the bitmap as the bottom-up DIB it is handed out as.
    info.biWidth = header.width;
    info.biHeight = header.height;
    info.biPlanes = 1;
    info.biBitCount = header.bitCount;
    info.biCompression = BI_RGB;
    info.biSizeImage = static_cast<DWORD>(header.rowBytes * static_cast<uint64_t>(header.height));
    info.biXPelsPerMeter = 0;
    info.biYPelsPerMeter = 0;
    info.biClrUsed = 0;
    info.biClrImportant = 0;
    return 1;
  }

  // Pixels are only delivered in the file's own 24-bit layout.
  if (!bitmap->HasPixels() || info.biBitCount != 24 || info.biCompression != BI_RGB || info.biWidth != header.width) {
    return 0;
  }
  const uint64_t rows = static_cast<uint64_t>(header.height);
  if (start >= rows) return 0;
  const uint64_t count = std::min<uint64_t>(cLines, rows - start);
  auto* out = static_cast<uint8_t*>(lpvBits);
  const size_t rowBytes = static_cast<size_t>(header.rowBytes);
  for (uint64_t i = 0; i < count; ++i) {
    std::memcpy(out + i * rowBytes, bitmap->Row(static_cast<int32_t>(start + i)), rowBytes);
  }
  info.biHeight = header.height;
  info.biSizeImage = static_cast<DWORD>(header.rowBytes * rows);
  return static_cast<int>(count);
}

BOOL DeleteObject(HGDIOBJ ho) {
  wexo::GdiObject* object = wexo::GdiObject::FromHandle(ho);
  if (object == nullptr) return FALSE;
  delete object;
  return TRUE;
}

BOOL CBitmap_ReadFileInfo(const wchar_t* path, LONG* width, LONG* height, WORD* bitCount) {
  if (path == nullptr) return FALSE;
  bmp::BmpHeader header;
  if (bmp::ReadFile(wexo::WidePathToUtf8(path), header, nullptr) != bmp::BmpStatus::Ok) return FALSE;
  if (width != nullptr) *width = header.width;
  if (height != nullptr) *height = header.height;
  if (bitCount != nullptr) *bitCount = header.bitCount;
  return TRUE;
}
