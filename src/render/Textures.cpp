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
#include <vector>

#include "Wexo_Wrapper/PathEx.h"
#include "Wexo_Wrapper/String.h"
#include "Wexo_Wrapper/WexoAPI.h"
#include "X3D/TextureFile.h"
#include "X3D/UrlList.h"
#include "wexo/bitmap.h"

namespace OpenGL {

namespace {

// Three tables that live for the process, emptied together by DeleteAllTextures:
// the url attributes AddTexture could not load; the texture of each url
// attribute that loaded, as written (a frame looks it up without allocating);
// and the textures themselves, one per file, under its absolute normal path,
// so that one image named in several ways is loaded once.
std::set<std::wstring, std::less<>>& FailedUrls() {
  static std::set<std::wstring, std::less<>> failed;
  return failed;
}

std::map<std::wstring, uint32_t, std::less<>>& TexturesOfUrls() {
  static std::map<std::wstring, uint32_t, std::less<>> textures;
  return textures;
}

std::map<std::wstring, uint32_t, std::less<>>& Registry() {
  static std::map<std::wstring, uint32_t, std::less<>> registry;
  return registry;
}

std::wstring& PageFolder() {
  static std::wstring folder;
  return folder;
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

// Why a url gave no file to load: another scheme, or a file: url without a path.
void ReportNotLocal(const std::wstring& url) {
  String line(L"OpenGL::AddTexture() Texture url '");
  line += url.c_str();
  line += X3D::IsLocalFileUrl(url) ? L"' names no file.\n"
                                    : L"' is not a local file; textures are read only from files.\n";
  Console::WriteWarning(line.GetBuffer());
}

void ReportNoneLoaded(const std::vector<std::wstring>& urls) {
  String line(L"OpenGL::AddTexture() None of the texture urls ");
  for (size_t i = 0; i < urls.size(); ++i) {
    line += i == 0 ? L"'" : L", '";
    line += urls[i].c_str();
    line += L"'";
  }
  line += L" could be loaded.\n";
  Console::WriteError(line.GetBuffer());
}

// What LoadAndRegister answers when GL gives no texture name at all: no later entry can do better.
constexpr uint32_t kNoName = UINT32_MAX;

// Loads the image at path into a new texture and registers it under path. 0 when the
// file does not load (LoadFile said why); kNoName when GL has no texture name to give.
uint32_t LoadAndRegister(const std::wstring& path, HDC dc) {
  GLuint name = 0;
  glGenTextures(1, &name);
  if (name == 0) {
    Console::WriteError(L" OpenGL::AddTexture() Failed to acquire a new texture (name/id)!\n");
    return kNoName;
  }

  int32_t width = 0, height = 0;
  HGLOBAL pixels = nullptr;
  // Images up to the implementation's largest texture load; the reader bounds their memory.
  GLint maxSide = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
  const LONG previousMaxSide = CBitmap_SetMaxSide(maxSide);
  const bool loaded = LoadFile(path.c_str(), dc, width, height, pixels);
  CBitmap_SetMaxSide(previousMaxSide);
  if (!loaded) {
    FreePixelBlock(pixels);  // a block left by a failed load is ours to free
    glDeleteTextures(1, &name);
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

  Registry()[path] = name;
  return name;
}

}  // namespace

void SetPageFolder(const wchar_t* folder) { PageFolder() = folder != nullptr ? folder : L""; }

std::wstring ResolveTexturePath(const wchar_t* url) {
  if (url == nullptr) return std::wstring();
  const String module = PathEx::GetModulePath();
  return X3D::ResolveTextureFile(url, PageFolder(), module.GetBuffer() != nullptr ? module.GetBuffer() : L"");
}

uint32_t FindTexture(const wchar_t* url) {
  if (url == nullptr) return 0;
  const auto& textures = TexturesOfUrls();
  const auto found = textures.find(url);
  return found == textures.end() ? 0 : found->second;
}

uint32_t AddTexture(const wchar_t* url, HDC dc) {
  if (url == nullptr) return 0;
  const std::vector<std::wstring> entries = X3D::SplitUrlList(url);
  // The first entry that loads is the texture; a file already loaded under another name is shared.
  for (const std::wstring& entry : entries) {
    const std::wstring path = ResolveTexturePath(entry.c_str());
    if (path.empty()) {
      ReportNotLocal(entry);
      continue;
    }
    const auto known = Registry().find(path);
    const uint32_t name = known != Registry().end() ? known->second : LoadAndRegister(path, dc);
    if (name == kNoName) return 0;
    if (name != 0) {
      TexturesOfUrls()[url] = name;
      return name;
    }
  }
  if (!entries.empty()) {
    if (entries.size() > 1) ReportNoneLoaded(entries);
    Console::WriteError(L" OpenGL::AddTexture() Failed to assign bitmap to new texture (name/id)!\n");
  }
  FailedUrls().insert(url);
  return 0;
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
  TexturesOfUrls().clear();
  auto& registry = Registry();
  for (const auto& entry : registry) {
    const GLuint name = entry.second;
    glDeleteTextures(1, &name);
  }
  registry.clear();
}

size_t GetTextureCount() { return Registry().size(); }

}  // namespace OpenGL
