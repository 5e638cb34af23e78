// LoadImageW, GetDIBits and DeleteObject over the image readers (BMP, PNG,
// JPEG), the header query for tools, the last failure and the size limit.
// Images are files only: no resources, no scaling.
#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "gdi/DibBitmap.h"
#include "gdi/ImageFile.h"
#include "gdi/WidePath.h"
#include "wexo/utf8.h"
#include "wexo/bitmap.h"
#include "wexo/windows_subset.h"

using wexo::DibBitmap;
namespace bmp = wexo::bmp;

namespace {

// Read once at the start of each load, so a change through CBitmap_SetMaxSide counts from the next
// load on, in every thread.
std::atomic<int32_t> gMaxSide{wexo::kDefaultMaxImageSide};

struct LastFailure {
  int error = CBITMAP_ERROR_NONE;
  std::wstring text;
};

// Each thread has its own record, so a load on one thread cannot overwrite the failure another is
// about to ask for.
LastFailure& LastLoadFailure() {
  thread_local LastFailure failure;
  return failure;
}

// The outcome is stored on success too, so a good load replaces the failure left by an earlier
// one.
wexo::ImageReadResult ReadAndRemember(const wchar_t* path, bool withPixels) {
  wexo::ImageLimits limits;
  limits.maxSide = gMaxSide.load();
  wexo::ImageReadResult result = wexo::ReadImageFile(wexo::WidePathToUtf8(path), limits, withPixels);
  LastFailure& failure = LastLoadFailure();
  failure.error = result.error;
  failure.text = wexo::utf8::Decode(result.reason.data(), result.reason.size());
  return result;
}

void RememberFailure(int error, const wchar_t* text) {
  LastLoadFailure().error = error;
  LastLoadFailure().text = text;
}

}  // namespace

HANDLE LoadImageW(HINSTANCE hInst, LPCWSTR name, UINT type, int cx, int cy, UINT fuLoad) {
  // Calls refused here never reach the reader and leave the remembered failure as it was.
  if (hInst != nullptr || name == nullptr || type != IMAGE_BITMAP || cx != 0 || cy != 0 ||
      (fuLoad & LR_LOADFROMFILE) == 0) {
    return nullptr;
  }
  // An image at the size limit needs up to a gigabyte; without it the load fails, nothing more.
  try {
    wexo::ImageReadResult result = ReadAndRemember(name, true);
    if (result.error != CBITMAP_ERROR_NONE) return nullptr;
    DibBitmap* bitmap = new DibBitmap(result.header, std::move(result.rows));
    // The handle is made from the GdiObject base pointer, the type DeleteObject gets back from it
    // and deletes through.
    return static_cast<wexo::GdiObject*>(bitmap);
  } catch (const std::bad_alloc&) {
    // Memory can run out after ReadAndRemember has already stored a success, as when the DibBitmap
    // is allocated, so the record has to be written again here.
    RememberFailure(CBITMAP_ERROR_UNREADABLE, L"cannot be loaded (out of memory)");
    return nullptr;
  }
}

int GetDIBits(HDC hdc, HBITMAP hbm, UINT start, UINT cLines, void* lpvBits, BITMAPINFO* lpbmi, UINT usage) {
  const DibBitmap* bitmap = DibBitmap::FromHandle(hbm);
  // A smaller biSize would mean that the caller's structure lacks some of the fields written
  // below.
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
  // Cannot wrap, as start is below rows here. With 10 rows, start 8 and cLines 5, rows 8 and 9 are
  // copied and 2 is returned.
  const uint64_t count = std::min<uint64_t>(cLines, rows - start);
  auto* out = static_cast<uint8_t*>(lpvBits);
  const size_t rowBytes = static_cast<size_t>(header.rowBytes);
  for (uint64_t i = 0; i < count; ++i) {
    // Row start lands at the beginning of the buffer, so the caller needs room only for the rows
    // asked for.
    std::memcpy(out + i * rowBytes, bitmap->Row(static_cast<int32_t>(start + i)), rowBytes);
  }
  // Both fields describe the whole bitmap, even when fewer rows were copied; the positive height
  // marks the rows as bottom-up.
  info.biHeight = header.height;
  info.biSizeImage = static_cast<DWORD>(header.rowBytes * rows);
  return static_cast<int>(count);
}

// Ends the object's life: the handle, and any row pointer got from the bitmap, must not be used
// afterwards.
BOOL DeleteObject(HGDIOBJ ho) {
  wexo::GdiObject* object = wexo::GdiObject::FromHandle(ho);
  if (object == nullptr) return FALSE;
  delete object;
  return TRUE;
}

// Reads without asking for pixels. A null info just tests whether the file is acceptable; on
// failure info is left untouched.
BOOL CBitmap_ReadImageFileInfo(const wchar_t* path, CBitmap_FileInfo* info) {
  if (path == nullptr) {
    RememberFailure(CBITMAP_ERROR_UNREADABLE, L"has no name");
    return FALSE;
  }
  const wexo::ImageReadResult result = ReadAndRemember(path, false);
  if (result.error != CBITMAP_ERROR_NONE) return FALSE;
  if (info != nullptr) {
    info->format = result.format;
    info->width = result.header.width;
    info->height = result.header.height;
    info->bitCount = result.header.bitCount;
  }
  return TRUE;
}

// Each output may be null, and none is written on failure.
BOOL CBitmap_ReadFileInfo(const wchar_t* path, LONG* width, LONG* height, WORD* bitCount) {
  CBitmap_FileInfo info = {};
  if (!CBitmap_ReadImageFileInfo(path, &info)) return FALSE;
  if (width != nullptr) *width = info.width;
  if (height != nullptr) *height = info.height;
  if (bitCount != nullptr) *bitCount = info.bitCount;
  return TRUE;
}

// The text belongs to this thread's record: the pointer holds only until the next load or file
// query on the same thread, so copy it to keep it.
int CBitmap_GetLastLoadError(const wchar_t** text) {
  const LastFailure& failure = LastLoadFailure();
  if (text != nullptr) *text = failure.text.c_str();
  return failure.error;
}

// Returns the previous limit, so a caller can put it back later. Anything below 1 restores the
// default.
LONG CBitmap_SetMaxSide(LONG maxSide) {
  return gMaxSide.exchange(maxSide < 1 ? wexo::kDefaultMaxImageSide : static_cast<int32_t>(maxSide));
}
