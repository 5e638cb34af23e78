// The texture registry and image loading. Bitmaps, PNG and JPEG files come
// through the Windows subset (LoadImageW, GetDIBits) as bottom-up BGR rows,
// which is the row order GL textures use, so they upload without conversion.
#include "render/Textures.h"

#include <GL/gl.h>

#include <cwchar>
#include <functional>
#include <map>
#include <set>
#include <string_view>
#include <string>

#include "Wexo_Wrapper/PathEx.h"
#include "Wexo_Wrapper/String.h"
#include "Wexo_Wrapper/WexoAPI.h"
#include "wexo/bitmap.h"

namespace OpenGL {

namespace {

// Url as written in the page -> texture name (never 0). Lives for the process.
// The urls AddTexture could not load, until the registry is emptied.
std::set<std::wstring, std::less<>>& FailedUrls() {
  static std::set<std::wstring, std::less<>> failed;
  return failed;
}

std::map<std::wstring, uint32_t, std::less<>>& Registry() {
  static std::map<std::wstring, uint32_t, std::less<>> registry;
  return registry;
}

bool IsWebAddress(const wchar_t* url) {
  return std::wcsstr(url, L"http") != nullptr || std::wcsstr(url, L"https") != nullptr ||
         std::wcsstr(url, L"www") != nullptr;
}

std::wstring& PageFolder() {
  static std::wstring folder;
  return folder;
}

bool StartsWith(const wchar_t* text, const wchar_t* prefix) {
  return std::wcsncmp(text, prefix, std::wcslen(prefix)) == 0;
}

void FreePixelBlock(HGLOBAL& block) {
  if (block == nullptr) return;
  UnregisterGlobalFree(block, __FILE__, __LINE__);
  GlobalFree(block);
  block = nullptr;
}

using GenerateMipmapFn = void (*)(GLenum target);

// Why LoadImageW refused path. Refusals a bitmap reader always had keep their
// one error line, with the reason beside it as a warning; those of the newer
// checks (what is not a file, other formats, PNG and JPEG) name the file in the error.
void ReportLoadFailure(const wchar_t* path) {
  const wchar_t* reason = L"";
  const int error = CBitmap_GetLastLoadError(&reason);
  const bool bitmapRefusal =
      error == CBITMAP_ERROR_UNREADABLE || error == CBITMAP_ERROR_NOT_AN_IMAGE || error == CBITMAP_ERROR_BITMAP;
  String line(bitmapRefusal ? L"OpenGL::LoadFile() '" : L"OpenGL::LoadFile() Texture image file '");
  line += path;
  line += L"' ";
  line += reason;
  if (bitmapRefusal) {
    Console::WriteError(L"OpenGL::LoadFile() Failed to load texture image file!\n");
    line += L".\n";
    Console::WriteWarning(line.GetBuffer());
  } else {
    line += L"!\n";
    Console::WriteError(line.GetBuffer());
  }
}

}  // namespace

void SetPageFolder(const wchar_t* folder) { PageFolder() = folder != nullptr ? folder : L""; }

std::wstring ResolveTexturePath(const wchar_t* url) {
  if (IsWebAddress(url)) return url;
  if (StartsWith(url, L"file://")) return url + 7;  // file:///a/b names /a/b
  if (StartsWith(url, L"file:")) return url + 5;
  if (url[0] == L'/') return url;
  if (!PageFolder().empty()) {
    const std::wstring besidePage = PageFolder() + L"/" + url;
    if (String::FileExists(String(besidePage.c_str()))) return besidePage;
  }
  String path = PathEx::GetModulePath();
  path += L"/";
  path += url;
  return path.GetBuffer() != nullptr ? std::wstring(path.GetBuffer()) : std::wstring(url);
}

uint32_t FindTexture(const wchar_t* url) {
  if (url == nullptr) return 0;
  const auto& registry = Registry();
  const auto found = registry.find(url);
  return found == registry.end() ? 0 : found->second;
}

uint32_t AddTexture(const wchar_t* url, HDC dc) {
  if (url == nullptr) return 0;
  GLuint name = 0;
  glGenTextures(1, &name);
  if (name == 0) {
    Console::WriteError(L" OpenGL::AddTexture() Failed to acquire a new texture (name/id)!\n");
    return 0;
  }

  const std::wstring path = ResolveTexturePath(url);
  int32_t width = 0, height = 0;
  HGLOBAL pixels = nullptr;
  // Images up to the implementation's largest texture load; the reader bounds their memory.
  GLint maxSide = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
  const LONG previousMaxSide = CBitmap_SetMaxSide(maxSide);
  const bool loaded = LoadFile(path.c_str(), dc, width, height, pixels);
  CBitmap_SetMaxSide(previousMaxSide);
  if (!loaded) {
    Console::WriteError(L" OpenGL::AddTexture() Failed to assign bitmap to new texture (name/id)!\n");
    FreePixelBlock(pixels);  // a block left by a failed load is ours to free
    glDeleteTextures(1, &name);
    FailedUrls().insert(url);
    return 0;
  }

  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, name);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);  // bitmap rows are padded to 4 bytes
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, width, height, 0, GL_BGR, GL_UNSIGNED_BYTE, pixels);

  // GL 1.1 headers do not declare it: the entry point comes from the context's loader.
  auto generateMipmap = reinterpret_cast<GenerateMipmapFn>(wglGetProcAddress("glGenerateMipmap"));
  if (generateMipmap != nullptr) {
    generateMipmap(GL_TEXTURE_2D);
  } else {
    Console::WriteWarning(L" OpenGL::AddTexture() No 'glGenerateMipmap' entry point, texture has no mipmaps.\n");
  }

  FreePixelBlock(pixels);
  glBindTexture(GL_TEXTURE_2D, 0);
  glDisable(GL_TEXTURE_2D);

  Registry()[url] = name;
  return name;
}

bool LoadFile(const wchar_t* path, HDC dc, int32_t& width, int32_t& height, HGLOBAL& pixels) {
  if (path == nullptr || std::wcslen(path) <= 4) {
    Console::WriteError(L"OpenGL::LoadFile() Invalid file name!\n");
    return false;
  }
  if (dc == nullptr) {
    Console::WriteError(L"OpenGL::LoadFile() Invalid DC handle of the OpenGL window!\n");
    return false;
  }
  HANDLE bitmap = LoadImageW(nullptr, path, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION | LR_LOADFROMFILE);
  if (bitmap == nullptr) {
    ReportLoadFailure(path);
    return false;
  }

  bool result = false;
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biBitCount = 0;
  HBITMAP handle = static_cast<HBITMAP>(bitmap);
  if (GetDIBits(dc, handle, 0, 0, nullptr, &info, DIB_RGB_COLORS) == 0) {
    Console::WriteError(L" OpenGL::LoadFile() Failed to access texture image (device independent) header data!\n");
  } else {
    width = info.bmiHeader.biWidth;
    height = info.bmiHeader.biHeight;
    if (info.bmiHeader.biBitCount != 24) {
      Console::WriteError(L" OpenGL::LoadFile() Texture image file has wrong bit count (not 24bpp)!\n");
    } else {
      info.bmiHeader.biCompression = BI_RGB;
      FreePixelBlock(pixels);
      const size_t rowBytes = (static_cast<size_t>(width) * 3 + 3) / 4 * 4;
      pixels = GlobalAlloc(GPTR, rowBytes * static_cast<size_t>(height));
      if (pixels != nullptr) RegisterGlobalAlloc(pixels, __FILE__, __LINE__);
      if (pixels != nullptr &&
          GetDIBits(dc, handle, 0, static_cast<UINT>(height), pixels, &info, DIB_RGB_COLORS) != 0) {
        result = true;
      } else {
        Console::WriteError(L" OpenGL::LoadFile() Failed to access texture image (device independent) pixel bytes!\n");
        FreePixelBlock(pixels);  // nothing useful in it; no caller has to remember it
      }
    }
  }
  DeleteObject(bitmap);
  return result;
}

bool HasTextureFailed(const wchar_t* url) {
  const auto& failed = FailedUrls();
  return url != nullptr && failed.find(std::wstring_view(url)) != failed.end();
}

void DeleteAllTextures() {
  FailedUrls().clear();
  auto& registry = Registry();
  for (const auto& entry : registry) {
    const GLuint name = entry.second;
    glDeleteTextures(1, &name);
  }
  registry.clear();
}

size_t GetTextureCount() { return Registry().size(); }

}  // namespace OpenGL
