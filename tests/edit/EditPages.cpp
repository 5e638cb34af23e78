/*
 * Builds page bytes for the tests and turns bytes back into scenes they can examine. A generated
 * page starts as wide text from one template, gets its line ends changed if asked, and is then
 * encoded behind the byte-order mark its encoding needs; the declared name, the mark and the
 * encoded bytes have to agree for the page to be readable. The full list of pages joins these with
 * the fixture files on disk. Reading makes a fresh scene on each call, so a test can edit one
 * without touching another.
 */
#include "EditPages.h"

#include <filesystem>
#include <sstream>

#include "ConsoleCapture.h"
#include "FieldEditing.h"
#include "PageFiles.h"
#include "SceneTreePrinter.h"
#include "X3D/NodeChildren.h"
#include "edit/PageEncoding.h"

namespace {

std::wstring Template(wchar_t sample, const char* declaredName) {
  std::wstring page = L"<?xml version=\"1.0\" encoding=\"";
  // Widens the name one char at a time, which is right for ASCII names such as those in the table
  // below.
  page += std::wstring(declaredName, declaredName + std::char_traits<char>::length(declaredName));
  page += L"\"?>\n<!DOCTYPE html>\n<html>\n  <head>\n    <title>Sample ";
  page += sample;
  page += L"</title>\n    <style>x3d { border: 1px solid; }</style>\n"
          L"    <script type='text/javascript'>var a = 1 &amp;&amp; 2;</script>\n"
          L"  </head>\n  <body>\n    <!-- a comment with ";
  page += sample;
  // The uneven spaces, the mixed quotes and the space before > all matter to tests that compare
  // bytes: a writer that tidied a tag instead of patching it would be noticed.
  page += L" -->\n    <x3d width='400px'   height=\"300px\">\n      <scene>\n"
          L"        <transform DEF='left'  translation=\"-1 0 0\">\n"
          L"          <shape>\n            <appearance>\n"
          L"              <material diffuseColor='1 0 0'/>\n"
          L"            </appearance>\n            <box></box>\n          </shape>\n        </transform>\n"
          L"        <transform translation='2 0 0' scale=\"1 1 1\">\n          <shape>\n"
          L"            <appearance><material   specularColor=\"0 0 1\" diffuseColor = \"0 1 0\" ></material>"
          L"<imageTexture url='tiles&amp;more.png'/></appearance>\n"
          L"            <sphere/>\n          </shape>\n        </transform>\n      </scene>\n    </x3d>\n"
          L"  </body>\n</html>\n";
  return page;
}

struct GeneratedKind {
  Xml::Encoding::EncodingId id;
  const char* declaredName;
  wchar_t sample;
};

// Each sample exists in its row's encoding, so it is stored as itself and not as a reference.
// U+1F600 lies above U+FFFF and takes a surrogate pair in UTF-16, the bytes D8 3D DE 00 in
// big-endian order. The two byte orders of UTF-16 and of UTF-32 share a declared name, and the
// byte-order mark tells them apart.
const GeneratedKind kGenerated[] = {
    {Xml::Encoding::EncodingUtf8, "UTF-8", L'\u00E9'},
    {Xml::Encoding::EncodingUtf16LE, "UTF-16", L'\u2603'},
    {Xml::Encoding::EncodingUtf16BE, "UTF-16", L'\U0001F600'},
    {Xml::Encoding::EncodingUtf32LE, "UTF-32", L'\u00E9'},
    {Xml::Encoding::EncodingUtf32BE, "UTF-32", L'\u2603'},
    {Xml::Encoding::EncodingIso8859_1, "ISO-8859-1", L'\u00E9'},
    {Xml::Encoding::EncodingIso8859_5, "ISO-8859-5", L'\u0416'},
    {Xml::Encoding::EncodingIso8859_7, "ISO-8859-7", L'\u03A9'},
    {Xml::Encoding::EncodingWindows1252, "windows-1252", L'\u20AC'},
    {Xml::Encoding::EncodingTis620, "TIS-620", L'\u0E01'},
};

// The length is handed back separately because the UTF-32 marks contain zero bytes: taken as a C
// string, the big-endian one would have length 0.
const char* BomOf(Xml::Encoding::EncodingId id, size_t& length) {
  length = 0;
  switch (id) {
    case Xml::Encoding::EncodingUtf16LE: length = 2; return "\xFF\xFE";
    case Xml::Encoding::EncodingUtf16BE: length = 2; return "\xFE\xFF";
    case Xml::Encoding::EncodingUtf32LE: length = 4; return "\xFF\xFE\0\0";
    case Xml::Encoding::EncodingUtf32BE: length = 4; return "\0\0\xFE\xFF";
    default: return "";
  }
}

// Takes the files directly in the folder whose extension, dot included, matches. The order of a
// directory listing is not specified, so nothing may rely on a page's position in the list.
void AddFiles(std::vector<PageCase>& pages, const std::string& folder, const char* extension) {
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != extension) continue;
    pages.push_back({entry.path().filename().string(), ReadFileBytes(entry.path().string())});
  }
}

}  // namespace

std::string GeneratedPage(Xml::Encoding::EncodingId encoding, wchar_t sample, bool crlf) {
  const char* name = "UTF-8";
  // An encoding without a row in the table is declared as UTF-8.
  for (const GeneratedKind& kind : kGenerated) {
    if (kind.id == encoding) name = kind.declaredName;
  }
  std::wstring text = Template(sample, name);
  // Done on the wide text, before encoding, so that the added CR gets the same width and byte
  // order as every other character.
  if (crlf) {
    std::wstring withCr;
    for (wchar_t c : text) withCr += c == L'\n' ? std::wstring(L"\r\n") : std::wstring(1, c);
    text = withCr;
  }
  size_t bomLength = 0;
  const char* bom = BomOf(encoding, bomLength);
  return std::string(bom, bomLength) + Edit::PageEncoding(encoding).EncodeText(text);
}

std::vector<PageCase> AllTestPages() {
  std::vector<PageCase> pages;
  pages.push_back({"start page", ReadFileBytes(VISTREL_SOURCE_DIR "/Resources/sample_01.htm")});
  AddFiles(pages, VISTREL_SOURCE_DIR "/tests/x3d/data", ".htm");
  AddFiles(pages, VISTREL_SOURCE_DIR "/tests/xml/data", ".xml");
  for (const GeneratedKind& kind : kGenerated) {
    for (bool crlf : {false, true}) {
      // The id at the end separates cases that share a declared name, such as the two byte orders
      // of UTF-16.
      pages.push_back({std::string("generated ") + kind.declaredName + (crlf ? " CR LF" : "") + " #" +
                           std::to_string(static_cast<int>(kind.id)),
                       GeneratedPage(kind.id, kind.sample, crlf)});
    }
  }
  return pages;
}

ReadPage ReadFromBytes(const std::string& bytes) {
  ReadPage page;
  // In place before the scene is made and read, so that lines printed while reading are caught.
  ConsoleCapture capture;
  // The scene comes from VISTREL_NEW, so the pointer needs a deleter that calls VISTREL_DELETE;
  // the default one would use plain delete.
  page.scene = std::unique_ptr<Scene, void (*)(Scene*)>(VISTREL_NEW(Scene), [](Scene* s) { VISTREL_DELETE(s); });
  page.read = EditTool::ReadScene(bytes, "page.htm", *page.scene);
  page.console = capture.Texts();
  return page;
}

std::string TreeText(X3DNode& root) {
  std::ostringstream out;
  Inspect::PrintSceneTree(out, root);
  return out.str();
}

// Depth first, testing a node before its children. The callback returns true once something is
// found, and the walk has to end there: a later child without a match would set found back to
// null.
X3DNode* FirstNodeOfType(X3DNode& root, const char* typeName) {
  if (std::string(root.GetTypeName()) == typeName) return &root;
  X3DNode* found = nullptr;
  SceneGraph::ForEachChild(root, [&](X3DNode& child) {
    found = FirstNodeOfType(child, typeName);
    return found != nullptr;
  });
  return found;
}
