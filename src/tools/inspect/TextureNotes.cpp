#include "TextureNotes.h"

#include <map>
#include <string>
#include <vector>

#include "InspectText.h"
#include "Wexo_Wrapper/String.h"
#include "X3D/NodeChildren.h"
#include "X3D/X3DNodeSimple.h"
#include "wexo/bitmap.h"

namespace Inspect {

namespace {

// The image textures below node, in tree order.
void CollectTextures(X3DNode& node, std::vector<ImageTexture*>& textures) {
  SceneGraph::ForEachChild(node, [&textures](X3DNode& child) {
    if (auto* texture = dynamic_cast<ImageTexture*>(&child)) textures.push_back(texture);
    CollectTextures(child, textures);
  });
}

// The renderer passes such urls on unchanged, and only local files load.
bool IsRemote(const String& url) { return url.Contains(L"http") || url.Contains(L"www"); }

void DescribeTexture(std::ostream& out, const wchar_t* urlText, size_t uses, const String& modulePath) {
  const String url(urlText);
  out << "note: texture '" << EncodeUtf8(urlText) << "'";
  if (uses > 1) out << " (" << uses << " image textures)";
  out << ": ";
  if (IsRemote(url)) {
    out << "not a local file; the viewer reads textures only from files beside it.\n";
    return;
  }
  String path(modulePath);
  path += L"/";
  path += url;
  const std::string shownPath = EncodeUtf8(path.GetBuffer());
  if (!String::FileExists(path)) {
    out << "no file at '" << shownPath << "'.\n";
    return;
  }
  CBitmap_FileInfo info = {};
  if (!CBitmap_ReadImageFileInfo(path.GetBuffer(), &info)) {
    const wchar_t* reason = L"";
    const int error = CBitmap_GetLastLoadError(&reason);
    if (error == CBITMAP_ERROR_NOT_AN_IMAGE || error == CBITMAP_ERROR_BITMAP || error == CBITMAP_ERROR_UNREADABLE) {
      out << "'" << shownPath << "' is not a bitmap the viewer can read.\n";
    } else {
      out << "'" << shownPath << "' cannot be loaded: it " << EncodeUtf8(reason) << ".\n";
    }
  } else if (info.format == CBITMAP_FORMAT_PNG || info.format == CBITMAP_FORMAT_JPEG) {
    out << (info.format == CBITMAP_FORMAT_PNG ? "PNG" : "JPEG") << " image, " << info.width << " x " << info.height
        << " pixels, at '" << shownPath << "'.\n";
  } else if (info.bitCount != 24) {
    out << "'" << shownPath << "' has " << info.bitCount << " bits per pixel (" << info.width << " x " << info.height
        << " pixels); the viewer needs 24.\n";
  } else {
    out << "24-bit bitmap, " << info.width << " x " << info.height << " pixels, at '" << shownPath << "'.\n";
  }
}

}  // namespace

void PrintTextureNotes(std::ostream& out, X3DNode& root, const String& modulePath) {
  std::vector<ImageTexture*> textures;
  CollectTextures(root, textures);
  // One note per file, in the order of first use: large pages share a few pictures.
  std::vector<std::wstring> urls;
  std::map<std::wstring, size_t> uses;
  for (ImageTexture* texture : textures) {
    const wchar_t* url = texture->GetUrl();
    if (url == nullptr || url[0] == L'\0') continue;
    if (uses[url]++ == 0) urls.emplace_back(url);
  }
  for (const std::wstring& url : urls) DescribeTexture(out, url.c_str(), uses[url], modulePath);
}

}  // namespace Inspect
