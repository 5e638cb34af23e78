/*
 * Reports for each distinct url attribute in a scene whether its picture can be loaded.
 * PrintTextureNotes collects the textures, merges equal attributes and calls DescribeTexture for
 * each; that splits the attribute into urls and has DescribeUrl resolve and examine them one by
 * one. DescribeUrl both writes the verdict and returns it, and DescribeTexture uses the returned
 * value to find the first url that loads. Image files are inspected through their file
 * information.
 */
#include "TextureNotes.h"

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "InspectText.h"
#include "Wexo_Wrapper/String.h"
#include "X3D/NodeChildren.h"
#include "X3D/TextureFile.h"
#include "X3D/UrlList.h"
#include "X3D/X3DNodeSimple.h"
#include "wexo/bitmap.h"

namespace Inspect {

namespace {

// The image textures below node, in tree order.
void CollectTextures(X3DNode& node, std::vector<ImageTexture*>& textures) {
  // A texture is added before its own children are visited, which gives tree order. The node
  // passed in is not tested itself, only what lies below it.
  SceneGraph::ForEachChild(node, [&textures](X3DNode& child) {
    if (auto* texture = dynamic_cast<ImageTexture*>(&child)) textures.push_back(texture);
    CollectTextures(child, textures);
  });
}

// Says what becomes of one url entry, after "note: …: "; true when the viewer can load it.
bool DescribeUrl(std::ostream& out, const std::wstring& url, const std::wstring& pageFolder,
                 const std::wstring& modulePath) {
  const std::wstring resolved = X3D::ResolveTextureFile(url, pageFolder, modulePath);
  // An empty result means there is no path to look at; the kind of url then decides which
  // explanation fits.
  if (resolved.empty()) {
    out << (X3D::IsLocalFileUrl(url) ? "names no file.\n"
                                      : "not a local file; the viewer reads textures only from files.\n");
    return false;
  }
  const String path(resolved.c_str());
  const std::string shownPath = EncodeUtf8(path.GetBuffer());
  if (!String::FileExists(path)) {
    out << "no file at '" << shownPath << "'.\n";
    return false;
  }
  CBitmap_FileInfo info = {};
  if (!CBitmap_ReadImageFileInfo(path.GetBuffer(), &info)) {
    const wchar_t* reason = L"";
    const int error = CBitmap_GetLastLoadError(&reason);
    // These three codes share one general sentence. For other errors the loader's reason is used,
    // and it has to read on from "it".
    if (error == CBITMAP_ERROR_NOT_AN_IMAGE || error == CBITMAP_ERROR_BITMAP || error == CBITMAP_ERROR_UNREADABLE) {
      out << "'" << shownPath << "' is not a bitmap the viewer can read.\n";
    } else {
      out << "'" << shownPath << "' cannot be loaded: it " << EncodeUtf8(reason) << ".\n";
    }
    return false;
  }
  // Returns before the bit-depth test, which concerns bitmaps only: a PNG is accepted whatever its
  // bitCount, while a 32-bit bitmap is refused below.
  if (info.format == CBITMAP_FORMAT_PNG || info.format == CBITMAP_FORMAT_JPEG) {
    out << (info.format == CBITMAP_FORMAT_PNG ? "PNG" : "JPEG") << " image, " << info.width << " x " << info.height
        << " pixels, at '" << shownPath << "'.\n";
    return true;
  }
  if (info.bitCount != 24) {
    out << "'" << shownPath << "' has " << info.bitCount << " bits per pixel (" << info.width << " x " << info.height
        << " pixels); the viewer needs 24.\n";
    return false;
  }
  out << "24-bit bitmap, " << info.width << " x " << info.height << " pixels, at '" << shownPath << "'.\n";
  return true;
}

// One note for a url attribute; a list of several urls gets a line for each
// entry after it, and its head line says which entry the viewer uses.
void DescribeTexture(std::ostream& out, const wchar_t* urlText, size_t uses, const std::wstring& pageFolder,
                     const std::wstring& modulePath) {
  // Leaves the line open after the colon; each path below has to finish it with a newline.
  out << "note: texture '" << EncodeUtf8(urlText) << "'";
  if (uses > 1) out << " (" << uses << " image textures)";
  out << ": ";
  const std::vector<std::wstring> urls = X3D::SplitUrlList(urlText);
  if (urls.empty()) {
    out << "names no url.\n";
    return;
  }
  if (urls.size() == 1) {
    // With a single url the verdict completes the head line itself, and the result is not needed
    // because there is nothing to choose between.
    DescribeUrl(out, urls.front(), pageFolder, modulePath);
    return;
  }
  // The head line names the url in use, which is known only after the entries have been examined,
  // so their lines are held back here and written after it.
  std::ostringstream entries;
  const std::wstring* used = nullptr;
  for (const std::wstring& url : urls) {
    entries << "note:   url '" << EncodeUtf8(url.c_str()) << "': ";
    // DescribeUrl must stay on the left of &&: it writes the entry's line, and with the operands
    // swapped the entries after the first usable one would have no text. If the first of two urls
    // is missing and the second loads, used points to the second.
    if (DescribeUrl(entries, url, pageFolder, modulePath) && used == nullptr) used = &url;
  }
  out << urls.size() << " urls; ";
  if (used != nullptr) {
    out << "the viewer uses '" << EncodeUtf8(used->c_str()) << "', the first that loads.\n";
  } else {
    out << "none of them loads.\n";
  }
  out << entries.str();
}

}  // namespace

void PrintTextureNotes(std::ostream& out, X3DNode& root, const String& pageFolder, const String& modulePath) {
  std::vector<ImageTexture*> textures;
  CollectTextures(root, textures);
  // One note per url attribute, in the order of first use: large pages share a few pictures.
  std::vector<std::wstring> urls;
  std::map<std::wstring, size_t> uses;
  for (ImageTexture* texture : textures) {
    const wchar_t* url = texture->GetUrl();
    // Textures without a url get no note and are not counted.
    if (url == nullptr || url[0] == L'\0') continue;
    // The map creates a count of 0 on first sight, so a url joins the list once. For a.png, b.png,
    // a.png the list is a.png, b.png with counts 2 and 1. The vector is needed because the map
    // sorts its keys and loses the order of first use.
    if (uses[url]++ == 0) urls.emplace_back(url);
  }
  // A wstring must not be built from a null pointer, so a missing folder or module path becomes an
  // empty string.
  const std::wstring page = pageFolder.GetBuffer() != nullptr ? pageFolder.GetBuffer() : L"";
  const std::wstring module = modulePath.GetBuffer() != nullptr ? modulePath.GetBuffer() : L"";
  for (const std::wstring& url : urls) DescribeTexture(out, url.c_str(), uses[url], page, module);
}

}  // namespace Inspect
